#include "platform/Animator.hpp"

namespace lk {
void Animator::Play(const std::string& state) { current_ = state; elapsed_ = 0; }
float Animator::normalizedTime() const { return 0; }
void Animator::Advance(float, float) {}
void Animator::ApplyFrame() {}
}  // namespace lk
#include "platform/Scene.hpp"
#include "platform/detail/Lifecycle.hpp"
namespace lk::detail {
void StepAnimators(Scene&) {}
}  // namespace lk::detail
