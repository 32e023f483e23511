#include "platform/Object.hpp"

namespace lk {
Vec3 Transform::position() const { return localPosition_; }
void Transform::SetPosition(Vec3 world) { localPosition_ = world; }
Vec3 Transform::lossyScale() const { return localScale_; }
float Transform::angle() const { return localAngle_; }
Vec3 Transform::TransformPoint(Vec3 local) const { return local; }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return world; }
void Transform::SetParent(Transform* parent, bool) { parent_ = parent; }
Transform* Transform::Find(const std::string&) const { return nullptr; }
Transform* Transform::FindDeep(const std::string&) const { return nullptr; }
int Transform::GetSiblingIndex() const { return 0; }
void Transform::SetSiblingIndex(int) {}
void Transform::SetAsLastSibling() {}
bool Transform::IsChildOf(const Transform*) const { return false; }
}  // namespace lk
