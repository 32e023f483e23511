/*
 * Plays one named state at a time and writes its frame, scale and alpha to the object's
 * components. StepAnimators drives it: Advance adds the elapsed time, applies the new look, and
 * only then reports the end of a pass. The state is looked up by name on each use, so while
 * current_ matches no entry Advance does nothing.
 */
#include "platform/Animator.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/detail/Lifecycle.hpp"
#include "platform/detail/TimeState.hpp"

namespace lk {
namespace {
const Animator::State* FindState(const std::vector<Animator::State>& states, const std::string& name) {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}
}  // namespace

void Animator::Play(const std::string& state) {
    // An unknown name leaves the current state running.
    if (!FindState(states, state)) {
        Log("Animator::Play: no state " + state + " on " + (gameObject() ? gameObject()->name() : std::string("?")));
        return;
    }
    current_ = state;
    // Playing the state that is already current restarts it, and its first frame shows at once
    // rather than on the next step.
    elapsed_ = 0;
    ApplyFrame();
}

const Animator::State* Animator::current() const { return FindState(states, current_); }

float Animator::normalizedTime() const {
    const State* s = FindState(states, current_);
    if (!s) return 0;
    // A state without length counts as finished, which also avoids dividing by zero.
    return s->length > 0 ? elapsed_ / s->length : 1.f;
}

void Animator::Advance(float gameDt, float realDt) {
    const State* s = FindState(states, current_);
    if (!s) return;
    float before = normalizedTime();
    elapsed_ += (realTime ? realDt : gameDt) * speed;
    float after = normalizedTime();
    ApplyFrame();
    // One end event per pass: at 1 for a single play, at every whole number while looping.
    if (onStateEnd) {
        // Compares progress before and after the step: a loop going from 0.9 to 1.1 has ended a
        // pass. A long step from 0.9 to 3.1 still reports only once.
        bool ended = s->loop ? std::floor(after) > std::floor(before) : (before < 1 && after >= 1);
        if (ended) {
            // Called through a copy, so the handler can replace or clear onStateEnd while it runs.
            auto fn = onStateEnd;
            fn(current_);
        }
    }
}

void Animator::ApplyFrame() {
    const State* s = FindState(states, current_);
    if (!s || !gameObject()) return;
    float t = normalizedTime();
    // A loop uses only the fraction of the current pass; a single play stops at 1 and holds its
    // final look.
    float phase = s->loop ? t - std::floor(t) : std::min(t, 1.f);
    if (!s->frames.empty()) {
        int n = static_cast<int>(s->frames.size());
        // Phase 1 would index one past the end: with 4 frames it gives 4, cut back to 3.
        int i = std::min(static_cast<int>(phase * n), n - 1);
        if (s->loop) i = static_cast<int>(std::floor(t * n)) % n;
        if (auto* img = gameObject()->GetComponent<Image>()) img->sprite = s->frames[i];
        if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = s->frames[i];
    }
    // When both ends are 1 the scale is left alone, so a value set elsewhere survives; alpha below
    // works the same way.
    if (s->scaleFrom != 1 || s->scaleTo != 1) {
        float k = s->scaleFrom + (s->scaleTo - s->scaleFrom) * phase;
        gameObject()->transform().SetLocalScale({k, k, 1});
    }
    if (s->alphaFrom != 1 || s->alphaTo != 1) {
        float a = std::clamp(s->alphaFrom + (s->alphaTo - s->alphaFrom) * phase, 0.f, 1.f);
        auto alpha = static_cast<uint8_t>(std::lround(a * 255));
        if (auto* g = gameObject()->GetComponent<Graphic>()) g->color.a = alpha;
        if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->color.a = alpha;
    }
}

namespace detail {
void StepAnimators(Scene& scene) {
    float game = Clock().delta, real = Clock().unscaledDelta;
    for (auto* a : scene.ActiveAnimators()) {
        Ref<Animator> alive(a);  // an end event may destroy others
        if (alive && a->enabled() && !a->IsDestroying()) a->Advance(game, real);
    }
}
}  // namespace detail
}  // namespace lk
