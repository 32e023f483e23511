#pragma once
// The scene owns every object. Nothing outside it holds an owning pointer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.hpp"

namespace lk {

class Animator;
class Behaviour;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active object at the origin, under parent (nullptr: a root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Deep copy of a template and everything below it, under parent, keeping the template's local
    /// position. Components are copied with Clone(), then RemapRefs() runs on each, then behaviours
    /// of the active part of the copy wake (Awake).
    GameObject* Instantiate(const GameObject& tmpl, Transform* parent);
    /// Destroys the object and everything below it at the end of the frame (OnDestroy runs then).
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    /// Runs the deferred destruction now (the engine calls it at the end of each frame).
    void FlushDestroyed();

    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// First object (in creation order) with this exact name; inactive ones included.
    GameObject* FindByName(std::string_view name) const;
    /// Every live object in creation order.
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> Roots() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* go : AllObjects())
            if (includeInactive || go->activeInHierarchy())
                for (auto* c : go->GetComponents<T>()) out.push_back(c);
        return out;
    }
    size_t ObjectCount() const;

    // Engine internals.
    void NotifyActivated(GameObject& go);  ///< wakes behaviours that became active
    std::vector<Behaviour*> ActiveBehaviours() const;
    /// Animators of active objects, in object order (what FindObjectsOfType<Animator> gives).
    std::vector<Animator*> ActiveAnimators() const;

private:
    friend class GameObject;
    /// Puts a behaviour on the list the frame loop walks, or takes it off.
    void ListBehaviour(Behaviour& b, bool on);
    /// Puts the object on (or takes it off) the list of objects with animators.
    void Relist(GameObject& go);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Physics layer names, 0..31. The game defines them at start; layer 0 is "Default".
namespace Layers {
void Define(int index, const std::string& name);
/// -1 when the name is unknown.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
int GetMask(std::initializer_list<std::string> names);
}  // namespace Layers

}  // namespace lk
