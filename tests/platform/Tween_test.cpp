/*
 * Drives tweens and sequences through whole engine frames and checks the values they write, when
 * their callbacks run and when they stop being active. A tween is created against a target,
 * configured by chained calls, and then advances only as the engine steps. Completion, an explicit
 * kill and the destruction of its target each end it, with different effects on the final value
 * and the completion callback. Expected values come from counting frames at 60 per second.
 */
#include "platform/Tween.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Render.hpp"
#include "platform/Time.hpp"

using namespace lk;

namespace {
// One step is a 60th of a second, so 30 frames are half a second in the tests below.
constexpr float kFrame = 1.f / 60;
void StepFrames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Step(kFrame);
}
}  // namespace

TEST(Tween, MovesLinearlyAndCompletesOnce) {
    Engine engine;
    auto* go = engine.scene().CreateObject("go");
    int done = 0;
    Tweens::DOMove(go->transform(), {6, 0, 0}, 1.f)->OnComplete([&] { ++done; });
    StepFrames(engine, 30);
    EXPECT_NEAR(go->transform().position().x, 3.f, 0.05f);
    // Together 70 frames, ten past the end, so a completion callback that ran again or a value
    // that overshot would show.
    StepFrames(engine, 40);
    EXPECT_NEAR(go->transform().position().x, 6.f, 1e-5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, EasesHitTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack, Ease::InBack}) {
        Engine engine;
        auto* go = engine.scene().CreateObject("go");
        Tweens::DOLocalMove(go->transform(), {1, 0, 0}, 0.5f)->SetEase(e);
        engine.Step(kFrame);
        // After one of 30 frames the value must still be near its start. The absolute value is
        // taken because a back ease can first move away from the target, below zero.
        EXPECT_LT(std::fabs(go->transform().localPosition().x), 0.5f) << static_cast<int>(e);
        StepFrames(engine, 40);
        EXPECT_NEAR(go->transform().localPosition().x, 1.f, 1e-5) << static_cast<int>(e);
    }
}

TEST(Tween, GameTimeTweenHoldsAtTimeScaleZeroRealTimeOneRuns) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    Tweens::DOScale(a->transform(), 2.f, 0.5f);
    // SetUpdate(true) puts this tween on real time, so it runs while the other is held by the zero
    // time scale.
    Tweens::DOScale(b->transform(), 2.f, 0.5f)->SetUpdate(true);
    Time::SetTimeScale(0);
    StepFrames(engine, 60);
    EXPECT_NEAR(a->transform().localScale().x, 1.f, 1e-5);
    EXPECT_NEAR(b->transform().localScale().x, 2.f, 1e-5);
}

TEST(Tween, DelayLoopsAndKill) {
    Engine engine;
    auto* go = engine.scene().CreateObject("go");
    Tween* t = &Tweens::DOLocalMove(go->transform(), {1, 0, 0}, 0.5f)->SetDelay(0.5f).SetLoops(2);
    TweenRef ref(t);
    StepFrames(engine, 29);
    // The delay lasts 30 frames, so after 29 nothing has moved.
    EXPECT_NEAR(go->transform().localPosition().x, 0.f, 1e-5);
    StepFrames(engine, 45);  // 0.25 s into the second loop
    // Of 74 frames, 30 go to the delay and 30 to the first loop. The 14 left put x near 0.47,
    // inside the tolerance.
    EXPECT_NEAR(go->transform().localPosition().x, 0.5f, 0.05f);
    int completed = 0;
    t->OnComplete([&] { ++completed; });
    // Kill(true) jumps to the end value and runs the completion callback at once, without waiting
    // for a step.
    t->Kill(true);
    EXPECT_NEAR(go->transform().localPosition().x, 1.f, 1e-5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsPlaying());
    engine.Step(kFrame);
    // After the next step the reference reports the tween gone. Use a TweenRef, not the raw
    // pointer, to ask about a tween across frames.
    EXPECT_FALSE(ref.Alive());
}

TEST(Tween, KilledWithItsTargetWithoutCompleting) {
    Engine engine;
    auto* parent = engine.scene().CreateObject("p");
    auto* child = engine.scene().CreateObject("c", &parent->transform());
    auto* img = child->AddComponent<Image>();
    img->fillAmount = 0;
    int done = 0;
    TweenRef t(&Tweens::DOFillAmount(*img, 1, 1)->OnComplete([&] { ++done; }));
    StepFrames(engine, 10);
    // The tween's target is a component on the child, yet destroying the parent ends it. The 100
    // further frames would have been enough to finish a one-second tween, so done staying 0 shows
    // it was dropped, not completed.
    engine.scene().Destroy(parent);
    StepFrames(engine, 100);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.Alive());
}

TEST(Tween, KillAllTakesTweensBelowTheTarget) {
    Engine engine;
    auto* parent = engine.scene().CreateObject("p");
    auto* child = engine.scene().CreateObject("c", &parent->transform());
    auto* other = engine.scene().CreateObject("o");
    Tweens::DOScale(child->transform(), 3.f, 1);
    Tweens::DOScale(other->transform(), 3.f, 1);
    // Reaches the child's tween through the parent and, with true, puts it at its end value
    // immediately. The unrelated object's tween remains the one still active.
    Tweens::KillAll(parent, true);
    EXPECT_NEAR(child->transform().localScale().x, 3.f, 1e-5);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(Tween, SequenceOrdersAppendJoinInsertIntervalAndCallbacks) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    std::vector<std::string> log;
    Sequence* s = Tweens::NewSequence();
    // Join starts b's move together with a's, so both fill 0 to 0.5 s. The first callback falls at
    // 0.5 s, the interval extends the sequence to 1 s, and the second callback falls there.
    // InsertCallback takes an absolute time, so 0.25 s fires first although it was added last, and
    // it adds no length.
    s->Append(Tweens::DOLocalMove(a->transform(), {1, 0, 0}, 0.5f))
        .Join(Tweens::DOLocalMove(b->transform(), {0, 1, 0}, 0.5f))
        .AppendCallback([&] { log.push_back("after move " + std::to_string(Time::frameCount())); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval " + std::to_string(Time::frameCount())); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter " + std::to_string(Time::frameCount())); });
    s->OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(s->Duration(), 1.f, 1e-6);
    StepFrames(engine, 15);
    EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform().localPosition().y, 0.5f, 0.02f);
    StepFrames(engine, 70);
    EXPECT_NEAR(a->transform().localPosition().x, 1.f, 1e-5);
    // Times 0.25, 0.5 and 1 s land on frames 15, 30 and 60; the sequence's own completion comes
    // after the callback at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter 15", "after move 30", "after interval 60", "done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, SequenceOnRealTimeAndKilledWhenATargetGoes) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    Sequence* s = Tweens::NewSequence();
    int fired = 0;
    s->Append(Tweens::DOScale(a->transform(), 2.f, 0.5f)).AppendCallback([&] { ++fired; });
    s->SetUpdate(true);
    Time::SetTimeScale(0);
    // One frame more than the 30 the tween needs, so the callback at its end has been reached.
    StepFrames(engine, 31);
    EXPECT_EQ(fired, 1);

    auto* b = engine.scene().CreateObject("b");
    SequenceRef s2(Tweens::NewSequence());
    s2->Append(Tweens::DOScale(b->transform(), 2.f, 0.5f)).AppendCallback([&] { ++fired; });
    s2->SetUpdate(true);
    // Destroying the target of one member ends the whole sequence, so the callback queued after it
    // does not run and fired stays at 1.
    engine.scene().Destroy(b);
    StepFrames(engine, 60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s2.Alive());
}

TEST(Tween, ValueTweenBoundToOwner) {
    Engine engine;
    auto* owner = engine.scene().CreateObject("o");
    float v = -1;
    // A value tween has no object of its own to follow, so the owner passed here bounds its life.
    Tweens::DOValue(0, 10, 1, [&](float x) { v = x; }, owner);
    StepFrames(engine, 30);
    EXPECT_NEAR(v, 5, 0.2f);
    engine.scene().Destroy(owner);
    StepFrames(engine, 60);
    // Left running, v would have reached 10; staying below 6 shows the setter was no longer called
    // after the owner was destroyed.
    EXPECT_LT(v, 6);
}
