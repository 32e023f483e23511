#pragma once
// 2D physics over Box2D. Objects carry a Rigidbody2D (dynamic unless set otherwise) and box colliders.
// Positions sync from the transform to the body before each step and back after it. Bodies at rest
// sleep, jammed ones too. A body that is not simulated, an inactive object or a disabled collider
// takes part in neither contacts nor queries.
// World gravity is zero: the table is seen from above.
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace lk {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;
    LK_CLONEABLE(Rigidbody2D)

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType t);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  ///< degrees per second
    void SetAngularVelocity(float w);
    void AddForce(Vec2 f, ForceMode mode = ForceMode::Force);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    float mass() const;
    void SetMass(float m);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);
    /// False while the body sleeps: at rest and left out of the steps until a push, a velocity, a
    /// move of its transform by code or a touch by an awake body wakes it.
    bool IsAwake() const;

    void OnAttached() override;
    void OnDetached() override;
    void* body_ = nullptr;  ///< b2Body*, engine side

private:
    BodyType bodyType_ = BodyType::Dynamic;
    bool simulated_ = true, freezeRotation_ = true;
    float linearDrag_ = 0, angularDrag_ = 0.05f, mass_ = 1;
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D&);
    ~Collider2D() override;
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    Rigidbody2D* attachedRigidbody() const;
    /// World-space bounds of the collider.
    virtual Rect bounds() const = 0;
    void OnAttached() override;
    void OnDetached() override;
    void OnEnabledChanged() override;
    void* fixture_ = nullptr;  ///< b2Fixture*, engine side
    void* ownBody_ = nullptr;  ///< static b2Body* when the object has no Rigidbody2D

protected:
    Vec2 offset_{};
    bool isTrigger_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    LK_CLONEABLE(BoxCollider2D)
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    Rect bounds() const override;

private:
    Vec2 size_{1, 1};
};

struct Collision2D {
    GameObject* gameObject = nullptr;   ///< the other object
    Collider2D* collider = nullptr;     ///< the other collider
    Collider2D* otherCollider = nullptr;///< this object's collider
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
constexpr int AllLayers = -1;
/// direction (0,0) tests the origin point only (a zero-length ray).
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = AllLayers);
Collider2D* OverlapPoint(Vec2 p, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapPointAll(Vec2 p, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask = AllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
/// Collision matrix by layer.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
}  // namespace Physics2D

}  // namespace lk
