#include "platform/Physics.hpp"

namespace lk {
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Component(o) {}
Rigidbody2D::~Rigidbody2D() = default;
void Rigidbody2D::SetBodyType(BodyType t) { bodyType_ = t; }
Vec2 Rigidbody2D::velocity() const { return pendingVelocity_; }
void Rigidbody2D::SetVelocity(Vec2 v) { pendingVelocity_ = v; }
float Rigidbody2D::angularVelocity() const { return pendingAngular_; }
void Rigidbody2D::SetAngularVelocity(float w) { pendingAngular_ = w; }
void Rigidbody2D::AddForce(Vec2, ForceMode) {}
void Rigidbody2D::SetSimulated(bool on) { simulated_ = on; }
void Rigidbody2D::SetLinearDrag(float d) { linearDrag_ = d; }
void Rigidbody2D::SetAngularDrag(float d) { angularDrag_ = d; }
float Rigidbody2D::mass() const { return mass_; }
void Rigidbody2D::SetMass(float m) { mass_ = m; }
void Rigidbody2D::SetFreezeRotation(bool f) { freezeRotation_ = f; }
void Rigidbody2D::OnAttached() {}
void Rigidbody2D::OnDetached() {}
Collider2D::Collider2D(const Collider2D& o) : Component(o), offset_(o.offset_), isTrigger_(o.isTrigger_) {}
Collider2D::~Collider2D() = default;
void Collider2D::SetOffset(Vec2 o) { offset_ = o; }
void Collider2D::SetIsTrigger(bool t) { isTrigger_ = t; }
Rigidbody2D* Collider2D::attachedRigidbody() const { return nullptr; }
void Collider2D::OnAttached() {}
void Collider2D::OnDetached() {}
void Collider2D::OnEnabledChanged() {}
void BoxCollider2D::SetSize(Vec2 s) { size_ = s; }
Rect BoxCollider2D::bounds() const { return {}; }
namespace Physics2D {
RaycastHit2D Raycast(Vec2, Vec2, float, int) { return {}; }
Collider2D* OverlapPoint(Vec2, int) { return nullptr; }
std::vector<Collider2D*> OverlapPointAll(Vec2, int) { return {}; }
std::vector<Collider2D*> OverlapBoxAll(Vec2, Vec2, float, int) { return {}; }
std::vector<Collider2D*> OverlapCircleAll(Vec2, float, int) { return {}; }
void IgnoreLayerCollision(int, int, bool) {}
bool GetIgnoreLayerCollision(int, int) { return false; }
}  // namespace Physics2D
}  // namespace lk
namespace lk::detail {
void PhysicsRefresh(GameObject&) {}
void PhysicsStep(float) {}
void PhysicsClear() {}
}  // namespace lk::detail
