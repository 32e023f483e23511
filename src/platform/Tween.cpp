/*
 * Keeps every tween and sequence in one owning list and moves the top-level ones on once per
 * frame. StepTweens passes each a game or real delta, Advance turns elapsed time into a fraction
 * of the current loop, Eased shapes it and Apply writes the value to the target. A sequence is
 * itself a tween: its Apply turns the fraction back into seconds and drives its items, so the step
 * leaves nested tweens alone. Ending a tween only sets killed_; the memory goes at the end of
 * StepTweens, after the frame's handlers have run.
 */
#include "platform/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/Render.hpp"
#include "platform/detail/Lifecycle.hpp"
#include "platform/detail/TimeState.hpp"

// Written by hand: the tween sequences (append/join/insert, callbacks at times, loops) are small
// and no packaged library offers them.
namespace lk {
namespace {

// The list holds pointers, so a Tween* stays valid when a handler adds tweens and the vector
// grows.
std::vector<std::unique_ptr<Tween>>& All() {
    static std::vector<std::unique_ptr<Tween>> list;
    return list;
}

template <class T>
T* Register(std::unique_ptr<T> t) {
    T* raw = t.get();
    All().push_back(std::move(t));
    return raw;
}

// Progress is clamped on the way in, but the result may leave 0..1: at t = 0.5 OutBack gives about
// 1.088 and InBack about -0.088. Setters that can't take such values must clamp for themselves.
float Eased(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    }
    return t;
}

/// A tween bound to one object's life.
class TargetTween : public Tween {
public:
    explicit TargetTween(GameObject* go) : target_(go) {}
    // Alive is tested before the dereference; an object already being destroyed counts as gone
    // too.
    bool TargetGone() const override { return !target_.Alive() || target_->IsDestroying(); }
    GameObject* Target() const { return target_.Get(); }

private:
    Ref<GameObject> target_;
};

class MoveTween : public TargetTween {
public:
    MoveTween(Transform& t, Vec3 to, bool local) : TargetTween(t.gameObject()), t_(&t), to_(to), local_(local) {}
    // The start is read when the tween first runs, not when it is made, so a move appended after
    // another starts where that one ended. There is no check here: Advance, Kill and
    // Sequence::Apply each test TargetGone before calling Begin.
    void Begin() override { from_ = local_ ? t_->localPosition() : t_->position(); }
    void Apply(float e) override {
        if (TargetGone()) return;
        Vec3 p = Vec3::Lerp(from_, to_, e);
        if (local_) t_->SetLocalPosition(p);
        else t_->SetPosition(p);
    }

private:
    Transform* t_;
    Vec3 from_{}, to_;
    bool local_;
};

class ScaleTween : public TargetTween {
public:
    ScaleTween(Transform& t, Vec3 to) : TargetTween(t.gameObject()), t_(&t), to_(to) {}
    void Begin() override { from_ = t_->localScale(); }
    void Apply(float e) override {
        if (!TargetGone()) t_->SetLocalScale(Vec3::Lerp(from_, to_, e));
    }

private:
    Transform* t_;
    Vec3 from_{}, to_;
};

class FillTween : public TargetTween {
public:
    FillTween(Image& img, float to) : TargetTween(img.gameObject()), img_(&img), to_(to) {}
    // The image component can go while its object lives on, so both are checked.
    bool TargetGone() const override { return !img_.Alive() || TargetTween::TargetGone(); }
    void Begin() override { from_ = img_->fillAmount; }
    void Apply(float e) override {
        if (!TargetGone()) img_->fillAmount = from_ + (to_ - from_) * e;
    }

private:
    Ref<Image> img_;
    float from_ = 0, to_;
};

class FadeTween : public TargetTween {
public:
    FadeTween(Graphic& g, float to) : TargetTween(g.gameObject()), g_(&g), to_(to) {}
    bool TargetGone() const override { return !g_.Alive() || TargetTween::TargetGone(); }
    void Begin() override { from_ = g_->color.a / 255.f; }
    void Apply(float e) override {
        if (TargetGone()) return;
        // Without the clamp a Back ease would wrap the byte: 1.088 * 255 rounds to 277, which is
        // stored as 21.
        float a = std::clamp(from_ + (to_ - from_) * e, 0.f, 1.f);
        g_->color.a = static_cast<uint8_t>(std::lround(a * 255));
    }

private:
    Ref<Graphic> g_;
    float from_ = 1, to_;
};

class ValueTween : public Tween {
public:
    // bound_ remembers that an owner was given. Without it a tween made with no owner would look
    // like one whose owner has died, and would be killed on its first step.
    ValueTween(float from, float to, std::function<void(float)> set, GameObject* owner)
        : from_(from), to_(to), set_(std::move(set)), owner_(owner), bound_(owner != nullptr) {}
    bool TargetGone() const override { return bound_ && (!owner_.Alive() || owner_->IsDestroying()); }
    void Apply(float e) override {
        if (set_ && !TargetGone()) set_(from_ + (to_ - from_) * e);
    }
    GameObject* Owner() const { return owner_.Get(); }

private:
    float from_, to_;
    std::function<void(float)> set_;
    Ref<GameObject> owner_;
    bool bound_;
};

// Frame times summed in float fall a hair short of round numbers; ends count as reached within this.
constexpr float kSlack = 1e-5f;

// Endless loops count as one pass, since a sequence needs a finite length. Delay 0.5, duration 2
// and 3 loops give 6.5.
float FullLength(const Tween& t) { return t.delay_ + t.duration_ * std::max(1, t.loops_); }

// killed_ is set first, so a handler that kills this tween again returns at once and can't run
// itself twice. The handler is copied because it may replace onComplete_ while running.
void Complete(Tween& t) {
    t.killed_ = true;
    if (auto fn = t.onComplete_) fn();
}

GameObject* TargetOf(const Tween* t) {
    if (auto* tt = dynamic_cast<const TargetTween*>(t)) return tt->Target();
    if (auto* vt = dynamic_cast<const ValueTween*>(t)) return vt->Owner();
    return nullptr;
}

bool Targets(const Tween* t, const GameObject* root) {
    // One matching item at any depth is enough, so KillAll ends a whole sequence even if its other
    // items move other objects.
    if (auto* s = dynamic_cast<const Sequence*>(t)) {
        for (auto& it : s->items_)
            if (it.tween && Targets(it.tween, root)) return true;
        return false;
    }
    GameObject* go = TargetOf(t);
    return go && go->transform().IsChildOf(&root->transform());
}

// Moves a top-level tween on by dt seconds.
void Advance(Tween& t, float dt) {
    // A lost target ends the tween without running OnComplete.
    if (t.TargetGone()) {
        t.killed_ = true;
        return;
    }
    t.elapsed_ += dt;
    float local = t.elapsed_ - t.delay_;
    // Still inside the delay. Begin has not run yet, so the start values are those at the end of
    // the delay.
    if (local + kSlack < 0) return;
    local = std::max(local, 0.f);
    if (!t.begun_) {
        t.begun_ = true;
        t.Begin();
    }
    float d = t.duration_;
    // A zero length finishes on the first step after the delay, whatever the loop count, and must
    // not reach the division below.
    if (d <= 0) {
        t.Apply(Eased(t.ease_, 1));
        Complete(t);
        return;
    }
    // Endless tweens have a negative loops_ and never enter here. The exact end value is applied,
    // as the last frame rarely lands on it.
    if (t.loops_ > 0 && local + kSlack >= d * t.loops_) {
        t.Apply(Eased(t.ease_, 1));
        Complete(t);
        return;
    }
    // With duration 2 and local 5, n is 2 and the fraction is (5 - 4) / 2 = 0.5, halfway through
    // the third loop.
    int n = static_cast<int>(std::floor(local / d));
    t.loopDone_ = n;
    t.Apply(Eased(t.ease_, (local - n * d) / d));
}

}  // namespace

// --- Tween ---------------------------------------------------------------------------------------

Tween::~Tween() = default;
Tween& Tween::SetEase(Ease e) {
    ease_ = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    delay_ = std::max(0.f, s);
    return *this;
}
Tween& Tween::SetUpdate(bool rt) {
    realTime_ = rt;
    return *this;
}
Tween& Tween::SetLoops(int l) {
    // Zero becomes one pass; a negative count is kept and means endless.
    loops_ = l == 0 ? 1 : l;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

// Completing works inside the delay as well: Begin runs first so that Apply has start values. On a
// sequence, Apply(1) runs through the items not yet finished and fires their callbacks on the way.
void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !TargetGone()) {
        if (!begun_) {
            begun_ = true;
            Begin();
        }
        Apply(dynamic_cast<Sequence*>(this) ? 1.f : Eased(ease_, 1));
        Complete(*this);
        return;
    }
    killed_ = true;
}

// True from creation, through any delay, until killed_ is set.
bool Tween::IsPlaying() const { return !killed_; }
float Tween::Duration() const { return duration_; }

// --- Sequence ------------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween* t) {
    if (!t) return *this;
    // Noted before Insert moves the end, so that Join can find it. Appending 2 s, then 1 s, then
    // joining 3 s gives starts 0, 2 and 2 and a length of 5.
    lastAppendAt_ = duration_;
    return Insert(duration_, t);
}

Sequence& Sequence::Join(Tween* t) { return Insert(lastAppendAt_, t); }

// The item's length is read once, here: a delay or loop count set on it afterwards does not
// lengthen the sequence. inSequence_ takes the tween out of StepTweens' own stepping, which would
// otherwise move it twice.
Sequence& Sequence::Insert(float at, Tween* t) {
    if (!t || t == this) return *this;
    t->inSequence_ = true;
    at = std::max(0.f, at);
    items_.push_back({at, t, nullptr});
    duration_ = std::max(duration_, at + FullLength(*t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastAppendAt_ stays put, so a Join after an interval still starts with the last appended
    // tween.
    duration_ += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.f, at);
    items_.push_back({at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return *this;
}

void Sequence::Apply(float t01) {
    float time = t01 * duration_;
    // Only fired is reset. Nested tweens keep begun_, so each new loop replays from the start
    // values captured in the first one.
    if (time < lastTime_)
        for (auto& it : items_) it.fired = false;  // a new loop
    lastTime_ = time;
    // Items run by start time, and those with equal starts in the order they were added. Items
    // that a callback adds are not in this list and wait for the next Apply.
    std::vector<size_t> order(items_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items_[a].at < items_[b].at; });
    for (size_t k = 0; k < order.size() && !killed_; ++k) {
        // a callback may add items; index afresh
        Item& it = items_[order[k]];
        if (!it.tween) {
            if (time + kSlack >= it.at && !it.fired) {
                // Marked and copied before the call: the callback may grow items_, which would
                // move the stored function and leave `it` dangling.
                it.fired = true;
                auto fn = it.callback;
                if (fn) fn();
            }
            continue;
        }
        Tween& t = *it.tween;
        if (t.killed_ && !it.fired) continue;
        float local = time - it.at - t.delay_;
        if (local + kSlack < 0) continue;
        local = std::max(local, 0.f);
        // The sequence as a whole was checked before Apply; this catches a target lost to a
        // callback earlier in the same pass.
        if (t.TargetGone()) continue;
        if (!t.begun_) {
            t.begun_ = true;
            t.Begin();
        }
        float d = t.duration_;
        int loops = std::max(1, t.loops_);
        if (d <= 0 || local + kSlack >= d * loops) {
            // The end value is written once per loop of the sequence. Later frames leave the
            // target alone, so a following item can drive the same property.
            if (!it.fired) {
                it.fired = true;
                t.Apply(Eased(t.ease_, 1));
                if (auto fn = t.onComplete_) fn();
            }
            continue;
        }
        int n = static_cast<int>(std::floor(local / d));
        t.Apply(Eased(t.ease_, (local - n * d) / d));
    }
}

// One lost target stops the whole sequence. Items killed on their own are ignored, but finished
// ones still count, as finishing inside a sequence does not set killed_.
bool Sequence::TargetGone() const {
    for (auto& it : items_)
        if (it.tween && !it.tween->killed_ && it.tween->TargetGone()) return true;
    return false;
}

// --- factories -----------------------------------------------------------------------------------

namespace Tweens {
namespace {
template <class T>
Tween* Make(std::unique_ptr<T> t, float duration) {
    // A negative duration becomes zero, which finishes on the first step.
    t->duration_ = std::max(0.f, duration);
    return Register(std::move(t));
}
}  // namespace

Tween* DOMove(Transform& t, Vec3 to, float duration) { return Make(std::make_unique<MoveTween>(t, to, false), duration); }
Tween* DOLocalMove(Transform& t, Vec3 to, float duration) {
    return Make(std::make_unique<MoveTween>(t, to, true), duration);
}
Tween* DOScale(Transform& t, Vec3 to, float duration) { return Make(std::make_unique<ScaleTween>(t, to), duration); }
Tween* DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }
Tween* DOFillAmount(Image& img, float to, float duration) { return Make(std::make_unique<FillTween>(img, to), duration); }
Tween* DOFade(Graphic& g, float alpha01, float duration) { return Make(std::make_unique<FadeTween>(g, alpha01), duration); }
Tween* DOValue(float from, float to, float duration, std::function<void(float)> set, GameObject* owner) {
    return Make(std::make_unique<ValueTween>(from, to, std::move(set), owner), duration);
}
// A new sequence has length zero and would complete on the next step, so it has to be filled
// before then.
Sequence* NewSequence() { return Register(std::make_unique<Sequence>()); }

void KillAll(GameObject* target, bool complete) {
    if (!target) return;
    auto& all = All();
    // Completion handlers may add tweens, so the size is read afresh on each turn. Nothing is
    // erased here; nested tweens are reached through their sequence.
    for (size_t i = 0; i < all.size(); ++i) {
        Tween* t = all[i].get();
        if (!t->killed_ && !t->inSequence_ && Targets(t, target)) t->Kill(complete);
    }
}

int ActiveCount() {
    int n = 0;
    for (auto& t : All())
        if (!t->killed_ && !t->inSequence_) ++n;
    return n;
}
}  // namespace Tweens

namespace detail {

void StepTweens() {
    auto& all = All();
    float game = Clock().delta, real = Clock().unscaledDelta;
    size_t n = all.size();  // tweens made during this step start next frame
    for (size_t i = 0; i < n; ++i) {
        Tween* t = all[i].get();
        if (t->killed_ || t->inSequence_) continue;
        Advance(*t, t->realTime_ ? real : game);
    }
    // A tween inside a live sequence stays until the sequence goes.
    std::vector<const Tween*> held;
    for (auto& t : all)
        if (auto* s = dynamic_cast<Sequence*>(t.get()); s && !s->killed_)
            for (auto& it : s->items_)
                if (it.tween) held.push_back(it.tween);
    // Sorted for the binary search below. Items hold plain pointers that Sequence::Apply follows,
    // so even a killed tween must stay while its sequence lives. When an outer sequence ends, an
    // inner one goes in this step and the inner one's items in the next.
    std::sort(held.begin(), held.end());
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const std::unique_ptr<Tween>& t) {
                                 if (!t->killed_ && !t->inSequence_) return false;
                                 if (std::binary_search(held.begin(), held.end(), t.get())) return false;
                                 // a nested tween whose sequence is gone, or a killed one
                                 return t->killed_ || t->inSequence_;
                             }),
              all.end());
}

void ClearTweens() {
    // The tweens are destroyed on return, when the shared list is already empty, so anything their
    // destructors register lands in the new list. No completion handlers run.
    auto doomed = std::move(All());
    All().clear();
}

}  // namespace detail
}  // namespace lk
