/*
 * Gives each object its id and life token, and finds template objects' counterparts for clone
 * remapping.
 */
#include "platform/Object.hpp"

namespace lk {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextId++) { life_->self = this; }
Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() {
    // Handles co-own the token, so they can still read this flag after the object is gone.
    life_->alive = false;
    life_->self = nullptr;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    OnEnabledChanged();
}

Transform* CloneMap::Remap(Transform* t) const {
    if (!t) return nullptr;
    // A Transform is not an Object, so its owner is looked up instead.
    if (auto* go = Find(t->gameObject())) return &static_cast<GameObject*>(go)->transform();
    return t;
}
void CloneMap::Add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
Object* CloneMap::Find(const Object* from) const {
    for (auto& [a, b] : pairs_)
        if (a == from) return b;
    return nullptr;
}

}  // namespace lk
