/*
 * Keeps an object's components and active state in step with the scene. Attach enters behaviours
 * and animators in the scene's lists and the destructor withdraws them, while SetActive reconciles
 * only when the effective state changes.
 */
#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"
#include "platform/Scene.hpp"
#include "platform/detail/Lifecycle.hpp"

namespace lk {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), transform_(this), name_(std::move(name)) {}

GameObject::~GameObject() {
    for (auto& c : components_)
        if (c->isBehaviour_) scene_->ListBehaviour(static_cast<Behaviour&>(*c), false);
    if (listedAnimators_) {
        animators_ = 0;
        scene_->Relist(*this);
    }
    // Components go before the object's token dies, last added first.
    while (!components_.empty()) {
        components_.back()->OnDetached();
        components_.pop_back();
    }
}

bool GameObject::WorkOutActive() const {
    const Transform* up = transform_.parent();
    // Active means that the object's own flag and those of its ancestors are set. The result is
    // stored with the hierarchy version it was worked out under.
    activeInHierarchy_ = active_ && (!up || up->gameObject()->activeInHierarchy());
    activeVersion_ = detail::g_hierarchyVersion;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    detail::HierarchyChanged();
    // Switching on a child under an inactive parent changes active_ but not the effective state,
    // so nothing is reconciled.
    if (was != activeInHierarchy()) detail::Reconcile(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    detail::PhysicsRefresh(*this);
}

void GameObject::Counted(Component& c, int d) {
    if (c.isBehaviour_) scene_->ListBehaviour(static_cast<Behaviour&>(c), d > 0);
    animators_ = static_cast<uint16_t>(animators_ + (c.isAnimator_ ? d : 0));
    if ((animators_ > 0) != listedAnimators_) scene_->Relist(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner comes first, so OnAttached and the reconciling below find it in place.
    raw->owner_ = this;
    Counted(*raw, 1);
    components_.push_back(std::move(c));
    raw->OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) detail::ReconcileBehaviour(*b);
}

}  // namespace lk
