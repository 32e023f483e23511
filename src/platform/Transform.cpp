/*
 * Keeps the parent and child links between transforms and converts between local and world space.
 * Only local position, scale and angle are stored; world values are worked out on each call by
 * going up the parent chain. SetParent refuses loops, which would make those walks endless, and
 * wakes or hides the moved tree when its active state changes.
 */
#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/detail/Lifecycle.hpp"

namespace lk {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale can't be undone, so that axis becomes 0 instead of infinity.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

// Scale, then rotate, then move, then hand the result to the parent. With scale 2, angle 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 q = localPosition_ + Rotate(scaled, localAngle_);
    return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes the outermost parent first, then this transform's own steps in reverse order.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 r = Rotate(p - localPosition_, -localAngle_);
    return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

float Transform::angle() const { return parent_ ? parent_->angle() + localAngle_ : localAngle_; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log("Transform::SetParent: " + owner_->name() + " cannot go under its own descendant");
        return;
    }
    // Read before the links change, as these values all depend on the old parent.
    bool wasActive = owner_->activeInHierarchy();
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    float worldAngle = angle();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    detail::HierarchyChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
        localAngle_ = worldAngle - (parent_ ? parent_->angle() : 0.f);
        SetPosition(worldPos);
    }
    if (wasActive != owner_->activeInHierarchy()) detail::Reconcile(*owner_);
}

// Takes the first live child matching each part and does not backtrack: with two children named a,
// the path a/b fails if only the second holds b.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* ch : at->children_)
            if (ch->owner_->name() == part && !ch->owner_->IsDestroying()) {
                next = ch;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// Depth first: a match deep under the first child wins over a direct child further on.
Transform* Transform::FindDeep(const std::string& name) const {
    for (auto* ch : children_) {
        if (ch->owner_->IsDestroying()) continue;
        if (ch->owner_->name() == name) return ch;
        if (auto* t = ch->FindDeep(name)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index applies after removal: in {A, B, C}, moving A to 1 gives {B, A, C}.
void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    // The size is one too many once this transform is taken out; the clamp brings it back to the
    // end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace lk
