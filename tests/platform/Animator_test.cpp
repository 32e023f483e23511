/*
 * Plays a one-second state and follows it through engine steps, reading progress from
 * normalizedTime and the visible effect from the object's scale and image alpha. MakeAnimator adds
 * the image and a single state named play, and the caller picks looping and which clock drives it.
 */
#include "platform/Animator.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Time.hpp"

using namespace lk;

namespace {
Animator* MakeAnimator(Engine& e, bool loop, bool realTime) {
    auto* go = e.scene().CreateObject("fx");
    go->AddComponent<Image>();
    auto* a = go->AddComponent<Animator>();
    a->realTime = realTime;
    // Scale goes from 1 to 2 and alpha from 1 to 0, so halfway through the scale is 1.5 and the
    // alpha about 128 of 255.
    a->states.push_back({"play", 1.f, loop, {}, 1, 2, 1, 0, ""});
    return a;
}
}  // namespace

TEST(Animator, NormalizedTimePassesOneAtTheEndAndFiresOnce) {
    Engine engine;
    Animator* a = MakeAnimator(engine, false, false);
    std::vector<std::string> ends;
    a->onStateEnd = [&](const std::string& s) { ends.push_back(s); };
    a->Play("play");
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3);
    EXPECT_NEAR(a->gameObject()->transform().localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(a->gameObject()->GetComponent<Image>()->color.a, 128, 1);
    // 90 frames make 1.5 s in all, past the one-second length. The scale must hold at its end
    // value and the callback must not fire again on the later frames.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    EXPECT_GE(a->normalizedTime(), 1.f);
    EXPECT_NEAR(a->gameObject()->transform().localScale().x, 2.f, 1e-5);
    EXPECT_EQ(ends, std::vector<std::string>{"play"});
}

TEST(Animator, RealTimeModeRunsWhileGameTimeIsFrozen) {
    for (bool realTime : {false, true}) {
        Engine engine;
        Animator* a = MakeAnimator(engine, true, realTime);
        int ends = 0;
        a->onStateEnd = [&](const std::string&) { ++ends; };
        a->Play("play");
        Time::SetTimeScale(0);
        for (int i = 0; i < 150; ++i) engine.Step(1.f / 60);
        // 150 frames are 2.5 s, so a looping state has ended two full passes. normalizedTime
        // counts on to 2.5 instead of wrapping back to 0.5; on frozen game time both stay at 0.
        EXPECT_EQ(ends, realTime ? 2 : 0);
        EXPECT_NEAR(a->normalizedTime(), realTime ? 2.5f : 0.f, 1e-3);
    }
}

TEST(Animator, UnknownStateIsIgnored) {
    Engine engine;
    Animator* a = MakeAnimator(engine, false, false);
    // The name is not in states, so no state becomes current and the time stays at 0.
    a->Play("nope");
    EXPECT_EQ(a->currentState(), "");
    EXPECT_EQ(a->normalizedTime(), 0.f);
}
