#include "platform/Animator.hpp"

namespace lk {
void Animator::Play(const std::string& state) { current_ = state; elapsed_ = 0; }
float Animator::normalizedTime() const { return 0; }
void Animator::Advance(float, float) {}
void Animator::ApplyFrame() {}
}  // namespace lk
