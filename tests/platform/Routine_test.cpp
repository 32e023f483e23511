/*
 * Drives coroutines and delayed calls with a fixed frame of 1/60 s and checks when they resume,
 * finish or die with their owner. Host supplies small routines that record their progress in
 * `steps` and `finished`. A test creates a Host in an engine, starts a routine on it, advances
 * frames and reads those fields; the returned RoutineHandle shows separately whether the routine
 * is still running.
 */
#include "platform/Routine.hpp"

#include <gtest/gtest.h>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/Time.hpp"

using namespace lk;

namespace {
constexpr float kFrame = 1.f / 60;

struct Host : Behaviour {
    LK_CLONEABLE(Host)
    int steps = 0;
    bool finished = false;

    Routine WaitGame(float s) {
        ++steps;
        co_await WaitForSeconds{s};
        ++steps;
        finished = true;
    }
    Routine WaitReal(float s) {
        ++steps;
        co_await WaitForSecondsRealtime{s};
        ++steps;
        finished = true;
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await NextFrame{};
        }
        finished = true;
    }
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        finished = true;
    }
    Routine Outer(RoutineHandle inner) {
        co_await inner;
        finished = true;
    }
    // Stopping doesn't unwind the function that is running: it goes on to the next co_await and
    // isn't resumed after that.
    Routine StopSelf() {
        ++steps;
        StopAllCoroutines();
        co_await NextFrame{};
        ++steps;  // never reached
    }
    // After the flush no member may be touched, since the Host is freed. The co_await is still
    // reached and has to cope with an owner that is gone.
    Routine DestroySelfNow() {
        ++steps;
        gameObject()->scene().Destroy(gameObject());
        gameObject()->scene().FlushDestroyed();  // frees this behaviour while its routine runs
        co_await NextFrame{};
    }
};

void StepFrames(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Step(kFrame);
}
}  // namespace

TEST(Routine, FirstStepRunsInsideStart) {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    RoutineHandle r = h->StartCoroutine(h->WaitGame(1));
    EXPECT_EQ(h->steps, 1);
    EXPECT_TRUE(r.Running());
}

TEST(Routine, GameTimeWaitHoldsWhileTimeScaleIsZeroRealTimeWaitDoesNot) {
    Engine engine;
    auto* game = engine.scene().CreateObject("g")->AddComponent<Host>();
    auto* real = engine.scene().CreateObject("r")->AddComponent<Host>();
    game->StartCoroutine(game->WaitGame(0.5f));
    real->StartCoroutine(real->WaitReal(0.5f));
    Time::SetTimeScale(0);
    StepFrames(engine, 120);
    EXPECT_FALSE(game->finished);
    EXPECT_TRUE(real->finished);
    Time::SetTimeScale(1);
    // The 120 paused frames must not count towards the wait. With time running again, 29 frames
    // give 0.483 s, still under 0.5, and two more give 0.517 s.
    StepFrames(engine, 29);
    EXPECT_FALSE(game->finished);
    StepFrames(engine, 2);
    EXPECT_TRUE(game->finished);
}

TEST(Routine, SecondsWaitEndsOnTime) {
    // One wait per row; the routine must end within one frame of its length.
    for (float s : {0.1f, 1.f, 2.f, 3.3f}) {
        Engine engine;
        auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
        h->StartCoroutine(h->WaitGame(s));
        int frames = 0;
        // The cap of 1000 frames, over 16 s, keeps a wait that never ends from hanging the test.
        while (!h->finished && frames < 1000) {
            engine.Step(kFrame);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, s, kFrame * 1.01f) << s;
    }
}

TEST(Routine, WaitNeverEndsInTheFrameItBegan) {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    h->StartCoroutine(h->WaitGame(0));
    EXPECT_FALSE(h->finished);
    engine.Step(kFrame);
    EXPECT_TRUE(h->finished);

    auto* f = engine.scene().CreateObject("f")->AddComponent<Host>();
    f->StartCoroutine(f->Frames(3));
    // The first pass of the loop ran inside StartCoroutine. Two frames bring steps to 3, and the
    // third frame just leaves the loop and sets finished.
    EXPECT_EQ(f->steps, 1);
    StepFrames(engine, 2);
    EXPECT_EQ(f->steps, 3);
    EXPECT_FALSE(f->finished);
    StepFrames(engine, 1);
    EXPECT_TRUE(f->finished);
}

TEST(Routine, WaitUntilAndAwaitingAnother) {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    bool flag = false;
    RoutineHandle inner = h->StartCoroutine(h->Until(&flag));
    auto* outer = engine.scene().CreateObject("o")->AddComponent<Host>();
    outer->StartCoroutine(outer->Outer(inner));
    StepFrames(engine, 5);
    EXPECT_FALSE(h->finished);
    EXPECT_FALSE(outer->finished);
    flag = true;
    // Two frames leave room for the outer routine to notice the end of the inner one a frame
    // later.
    StepFrames(engine, 2);
    EXPECT_TRUE(h->finished);
    EXPECT_TRUE(outer->finished);
    EXPECT_FALSE(inner.Running());
}

TEST(Routine, DiesWithItsOwner) {
    // Each row ends the owner a different way.
    enum class End { DestroyObject, DestroyBehaviour, Deactivate, StopCoroutine };
    for (End how : {End::DestroyObject, End::DestroyBehaviour, End::Deactivate, End::StopCoroutine}) {
        Engine engine;
        auto* go = engine.scene().CreateObject("h");
        auto* h = go->AddComponent<Host>();
        // With 100 frames to go, the routine can't end by itself during the five frames stepped
        // here, so a stopped handle is due to the ending under test.
        RoutineHandle r = h->StartCoroutine(h->Frames(100));
        StepFrames(engine, 2);
        int before = h->steps;
        switch (how) {
            case End::DestroyObject: engine.scene().Destroy(go); break;
            case End::DestroyBehaviour: engine.scene().Destroy(h); break;
            case End::Deactivate: go->SetActive(false); break;
            case End::StopCoroutine: h->StopCoroutine(r); break;
        }
        // The Ref is taken while h still exists. The frames that follow free it in the destroy
        // rows, so h is read only if the Ref is still alive.
        Ref<Host> alive(h);
        StepFrames(engine, 3);
        EXPECT_FALSE(r.Running()) << static_cast<int>(how);
        if (alive) {
            EXPECT_EQ(h->steps, before) << static_cast<int>(how);
        }
    }
}

TEST(Routine, StopFromInsideItselfAndOwnerFreedWhileRunning) {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    RoutineHandle r = h->StartCoroutine(h->StopSelf());
    EXPECT_FALSE(r.Running());
    StepFrames(engine, 3);
    EXPECT_EQ(h->steps, 1);

    auto* d = engine.scene().CreateObject("d")->AddComponent<Host>();
    RoutineHandle r2 = d->StartCoroutine(d->DestroySelfNow());
    EXPECT_FALSE(r2.Running());
    StepFrames(engine, 2);  // nothing left to resume; ASan would catch a frame used after free
}

TEST(Routine, DoesNotStartOnInactiveObject) {
    Engine engine;
    auto* go = engine.scene().CreateObject("h");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    RoutineHandle r = h->StartCoroutine(h->WaitGame(1));
    // Calling WaitGame only creates the routine; its body first runs when StartCoroutine takes it
    // on, which doesn't happen on an inactive object.
    EXPECT_EQ(h->steps, 0);
    EXPECT_FALSE(r.Running());
}

TEST(Invoke, DelayedRepeatingAndCancelOnGameTime) {
    Engine engine;
    auto* h = engine.scene().CreateObject("h")->AddComponent<Host>();
    int once = 0, repeat = 0, cancelled = 0;
    h->Invoke([&] { ++once; }, 0.5f);
    h->InvokeRepeating([&] { ++repeat; }, 0.f, 1.f);
    InvokeHandle c = h->Invoke([&] { ++cancelled; }, 0.2f);
    h->CancelInvoke(c);
    // The extra frame keeps the repeat due at 3 s from depending on how 180 additions of 1/60
    // round.
    StepFrames(engine, 60 * 3 + 1);  // 3 s and a frame
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 4);  // at 0, 1, 2, 3
    EXPECT_EQ(cancelled, 0);
    Time::SetTimeScale(0);
    StepFrames(engine, 200);
    EXPECT_EQ(repeat, 4);
    Time::SetTimeScale(1);
    h->CancelInvoke();
    EXPECT_FALSE(h->IsInvoking());
    // Two seconds would bring about two more repeats if the cancel had missed the call.
    StepFrames(engine, 120);
    EXPECT_EQ(repeat, 4);
}

TEST(Invoke, EndsWithOwner) {
    Engine engine;
    auto* go = engine.scene().CreateObject("h");
    auto* h = go->AddComponent<Host>();
    int n = 0;
    h->InvokeRepeating([&] { ++n; }, 0.1f, 0.1f);
    engine.scene().Destroy(go);
    // One second is long enough for about ten calls had the owner lived.
    StepFrames(engine, 60);
    EXPECT_EQ(n, 0);
}
