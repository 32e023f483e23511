#include "platform/Behaviour.hpp"

namespace lk {
Behaviour::Behaviour(const Behaviour& o) : Component(o) {}
Behaviour::~Behaviour() = default;
RoutineHandle Behaviour::StartCoroutine(Routine) { return {}; }
void Behaviour::StopCoroutine(const RoutineHandle&) {}
void Behaviour::StopAllCoroutines() {}
InvokeHandle Behaviour::Invoke(std::function<void()>, float) { return {}; }
InvokeHandle Behaviour::InvokeRepeating(std::function<void()>, float, float) { return {}; }
void Behaviour::CancelInvoke(InvokeHandle) {}
void Behaviour::CancelInvoke() {}
bool Behaviour::IsInvoking() const { return false; }
}  // namespace lk
