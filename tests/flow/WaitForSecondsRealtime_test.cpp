/*
 * Awaits a half-second wait in a coroutine while game time is frozen and brackets its end by frame
 * counts: 24 frames of 1/60 s are 0.4 s, too early, and 36 are 0.6 s, past it.
 */
#include "flow/WaitForSecondsRealtime.hpp"

#include <gtest/gtest.h>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace {
struct Waiter : lk::Behaviour {
    LK_CLONEABLE(Waiter)
    bool done = false;
    lk::Routine Run() {
        co_await WaitForSecondsRealtime(0.5f).Until();
        done = true;
    }
};

TEST(WaitForSecondsRealtime, RunsOutOnRealTimeWhileGameTimeIsFrozen) {
    lk::Engine engine;
    auto* w = engine.scene().CreateObject("w")->AddComponent<Waiter>();
    lk::Time::SetTimeScale(0);
    // Polled by hand without a coroutine, it must run out just as the awaited one does.
    WaitForSecondsRealtime probe(0.5f);
    EXPECT_TRUE(probe.keepWaiting());
    w->StartCoroutine(w->Run());
    for (int i = 0; i < 24; ++i) engine.Step(1.f / 60);
    EXPECT_FALSE(w->done);
    for (int i = 0; i < 12; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(w->done);
    EXPECT_FALSE(probe.keepWaiting());
    lk::Time::SetTimeScale(1);
}
}  // namespace
