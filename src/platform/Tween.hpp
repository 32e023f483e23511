#pragma once
// Tweens and sequences. A tween starts playing when made, runs on game time unless switched to real
// time, and is killed with its target object. Handles are weak: a finished tween is simply gone.
#include <functional>
#include <memory>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace lk {

class Image;
class Graphic;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InBack };

class Tween : public Object {
public:
    ~Tween() override;
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    /// true: advance on real time (unaffected by the time scale).
    Tween& SetUpdate(bool realTime);
    /// -1 loops forever; restart from the beginning each time.
    Tween& SetLoops(int loops);
    Tween& OnComplete(std::function<void()> fn);
    /// Stops it; with complete=true it jumps to its end state and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsPlaying() const;
    float Duration() const;  ///< without delay and loops

    // Engine side.
    virtual void Apply(float t01) = 0;     ///< set the target at eased progress
    virtual void Begin() {}                ///< capture start values when it first runs
    virtual bool TargetGone() const { return false; }
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool realTime_ = false, begun_ = false, killed_ = false, inSequence_ = false;
    int loops_ = 1, loopDone_ = 0;
    std::function<void()> onComplete_;
};

class Sequence : public Tween {
public:
    Sequence& Append(Tween* t);
    Sequence& Join(Tween* t);  ///< starts with the last appended one
    Sequence& Insert(float at, Tween* t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    void Apply(float t01) override;
    bool TargetGone() const override;
    struct Item {
        float at;
        Tween* tween;  ///< owned by the tween manager; nullptr for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items_;
    float lastAppendAt_ = 0;
    float lastTime_ = -1;  ///< sequence time of the last Apply; going back means a new loop
};

using TweenRef = Ref<Tween>;
using SequenceRef = Ref<Sequence>;

namespace Tweens {
Tween* DOMove(Transform& t, Vec3 to, float duration);       ///< world position
Tween* DOLocalMove(Transform& t, Vec3 to, float duration);
Tween* DOScale(Transform& t, Vec3 to, float duration);
Tween* DOScale(Transform& t, float to, float duration);
Tween* DOFillAmount(Image& img, float to, float duration);
Tween* DOFade(Graphic& g, float alpha01, float duration);
/// Generic: calls set(v) with v going from `from` to `to`. Bound to owner's life when given.
Tween* DOValue(float from, float to, float duration, std::function<void(float)> set, GameObject* owner = nullptr);
Sequence* NewSequence();
/// Kills every tween that targets the object or something below it.
void KillAll(GameObject* target, bool complete = false);
int ActiveCount();
}  // namespace Tweens

}  // namespace lk
