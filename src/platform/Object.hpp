#pragma once
// Objects, components and weak handles.
//
// Every GameObject and Component shares a small life token with the handles that name it, so a
// handle to something destroyed answers "gone" instead of dangling. Destroy is deferred to the end
// of the frame (IsDestroying() is true until then); the token dies when the object really goes.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Math.hpp"

namespace lk {

class GameObject;
class Transform;
class Scene;
class CloneMap;

namespace detail {
struct Life {
    bool alive = true;
    void* self = nullptr;  // the Object, for remapping clones
};
// Counts changes to what makes an object active in the hierarchy (an object switched on or off, a
// parent changed), so an object can keep its answer until the next change.
inline uint64_t g_hierarchyVersion = 1;
inline void HierarchyChanged() { ++g_hierarchyVersion; }
}  // namespace detail

/// Base of everything a handle can name.
class Object {
public:
    Object();
    Object(const Object&);             // a copy gets a fresh identity
    Object& operator=(const Object&);  // keeps its own identity
    virtual ~Object();
    /// Unique for the run, never reused; the dump's "uid".
    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

private:
    std::shared_ptr<detail::Life> life_;
    uint64_t id_;
};

/// Weak handle. Alive() is false once the target is destroyed; Get() then gives nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->LifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Token()) {}

    bool Alive() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return Alive(); }
    T* Get() const { return Alive() ? ptr_ : nullptr; }
    T* operator->() const {
        assert(Alive() && "following a handle to a destroyed object");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { ptr_ = nullptr; life_.reset(); }
    /// True when the handle was never set (or Reset), as opposed to set and then destroyed.
    bool IsUnset() const { return ptr_ == nullptr; }
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && life_ == o.life_; }
    bool operator==(const T* p) const { return Get() == p; }

    // For the engine's clone remapping only.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<detail::Life>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

/// A component on a GameObject. Plain components (renderers, colliders) and behaviours alike.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsDestroying() const { return destroying_; }
    bool isBehaviour() const { return isBehaviour_; }  ///< a Behaviour, known without a cast

    /// Copy of this component for a cloned object. Implement with LK_CLONEABLE(Type).
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// After a whole tree is cloned: point handles that named parts of the template at the clone's parts.
    virtual void RemapRefs(const CloneMap&) {}

    // Engine hooks; behaviours override the ones in Behaviour.
    virtual void OnAttached() {}
    virtual void OnEnabledChanged() {}
    virtual void OnDetached() {}

protected:
    // The frame loop walks every object each frame; these spare it asking each component its type.
    bool isBehaviour_ = false;
    bool isAnimator_ = false;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroying_ = false;
};

#define LK_CLONEABLE(Type) \
    std::unique_ptr<::lk::Component> Clone() const override { return std::make_unique<Type>(*this); }

/// Maps objects and components of a template to their counterparts in a clone.
class CloneMap {
public:
    /// Handles outside the cloned tree stay as they are.
    template <class T>
    void Remap(Ref<T>& r) const {
        if (auto* p = Find(r.Raw())) r = Ref<T>(static_cast<T*>(p));
    }
    template <class T>
    void Remap(T*& p) const {
        if (auto* q = Find(p)) p = static_cast<T*>(q);
    }
    Transform* Remap(Transform* t) const;
    void Add(const Object* from, Object* to);
    Object* Find(const Object* from) const;

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

/// Position, scale and z rotation (degrees) relative to the parent; the tree of objects.
/// Embedded in its GameObject (not a separate component).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float localAngle() const { return localAngle_; }
    void SetLocalAngle(float degrees) { localAngle_ = degrees; }

    Vec3 position() const;          ///< world position
    void SetPosition(Vec3 world);   ///< keeps the parent, adjusts the local position
    Vec3 lossyScale() const;        ///< world scale
    float angle() const;            ///< world z rotation in degrees
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// worldPositionStays: keep the world position (Unity semantics), else keep the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    /// Direct child by name, or a path "a/b/c". nullptr when missing.
    Transform* Find(const std::string& path) const;
    /// First descendant (depth first) with this name.
    Transform* FindDeep(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

private:
    friend class Scene;
    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localAngle_ = 0;
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  ///< also moves its colliders to the layer

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        // Asked for every behaviour several times a frame; the tree changes far less often.
        return activeVersion_ == detail::g_hierarchyVersion ? activeInHierarchy_ : WorkOutActive();
    }
    void SetActive(bool on);
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    /// Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : transform_.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    bool WorkOutActive() const;

    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    mutable bool activeInHierarchy_ = false;  // worked out for activeVersion_
    mutable uint64_t activeVersion_ = 0;
    bool destroying_ = false;
    // The scene keeps the behaviours, and the objects with animators, on lists of their own, so the
    // frame loop never walks the labels and images. d: +1 attached, -1 taken off.
    uint16_t animators_ = 0;
    bool listedAnimators_ = false;
    void Counted(Component& c, int d);
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace lk
