#include "platform/Object.hpp"

namespace lk {
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), transform_(this), name_(std::move(name)) {}
GameObject::~GameObject() = default;
bool GameObject::activeInHierarchy() const { return active_; }
void GameObject::SetActive(bool on) { active_ = on; }
void GameObject::SetLayer(int layer) { layer_ = layer; }
void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
}
}  // namespace lk
