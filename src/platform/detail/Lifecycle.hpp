#pragma once
// Hooks between the object model and the engine's systems (routines, physics, tweens).
// Engine internals; game code never includes this.
namespace lk {
class GameObject;
class Behaviour;
class Collider2D;
}  // namespace lk

namespace lk::detail {

/// Brings every behaviour of go and everything below it in line with its active/enabled state:
/// Awake once when first active in the hierarchy, OnEnable/OnDisable on changes.
void Reconcile(GameObject& go);
void ReconcileBehaviour(Behaviour& b);

// Routines and delayed calls (Routine.cpp, Behaviour.cpp).
void StopRoutinesOf(const Behaviour* owner);
void CancelInvokesOf(const Behaviour* owner);
void StepRoutines();
void StepInvokes();
void ClearScheduler();

// Physics (Physics.cpp): re-derive bodies and fixtures from the object's state.
void PhysicsRefresh(GameObject& go);
void PhysicsStep(float dt);
void PhysicsClear();

// Tweens and animators (Tween.cpp, Animator.cpp).
void StepTweens();
void ClearTweens();
void StepAnimators(class Scene& scene);

}  // namespace lk::detail
