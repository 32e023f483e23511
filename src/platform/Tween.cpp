#include "platform/Tween.hpp"

namespace lk {
Tween::~Tween() = default;
Tween& Tween::SetEase(Ease e) { ease_ = e; return *this; }
Tween& Tween::SetDelay(float s) { delay_ = s; return *this; }
Tween& Tween::SetUpdate(bool rt) { realTime_ = rt; return *this; }
Tween& Tween::SetLoops(int l) { loops_ = l; return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
void Tween::Kill(bool) { killed_ = true; }
bool Tween::IsPlaying() const { return !killed_; }
float Tween::Duration() const { return duration_; }
Sequence& Sequence::Append(Tween*) { return *this; }
Sequence& Sequence::Join(Tween*) { return *this; }
Sequence& Sequence::Insert(float, Tween*) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::InsertCallback(float, std::function<void()>) { return *this; }
void Sequence::Apply(float) {}
bool Sequence::TargetGone() const { return false; }
namespace Tweens {
namespace {
class NullTween : public Tween { public: void Apply(float) override {} };
NullTween g_null;
}
Tween* DOMove(Transform&, Vec3, float) { return &g_null; }
Tween* DOLocalMove(Transform&, Vec3, float) { return &g_null; }
Tween* DOScale(Transform&, Vec3, float) { return &g_null; }
Tween* DOScale(Transform&, float, float) { return &g_null; }
Tween* DOFillAmount(Image&, float, float) { return &g_null; }
Tween* DOFade(Graphic&, float, float) { return &g_null; }
Tween* DOValue(float, float, float, std::function<void(float)>, GameObject*) { return &g_null; }
Sequence* NewSequence() { static Sequence s; return &s; }
void KillAll(GameObject*, bool) {}
int ActiveCount() { return 0; }
}  // namespace Tweens
}  // namespace lk
namespace lk::detail {
void StepTweens() {}
void ClearTweens() {}
}  // namespace lk::detail
