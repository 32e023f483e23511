/*
 * Checks what one Engine::Step does: run posted work, deliver platform events, do fixed steps,
 * updates, invokes and coroutines, then call the frame-end listeners. Small behaviours append
 * words to a log owned by the test, and the exact sequence is compared. They use the log pointer
 * without a null check, so it must be set before the first step. The clock and the current engine
 * are shared by the whole process, so tests also check what creating or destroying an engine does
 * to them.
 */
#include "platform/Engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/MainThreadQueue.hpp"
#include "platform/Time.hpp"

using namespace lk;

namespace {
struct Order : Behaviour {
    LK_CLONEABLE(Order)
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override {
        log->push_back("update");
        // Without the flag every Update would start one more endless Loop and queue one more
        // invoke.
        if (!started) {
            started = true;
            StartCoroutine(Loop());
            Invoke([this] { log->push_back("invoke"); }, 0);
        }
    }
    Routine Loop() {
        for (;;) {
            // Waits before it logs, so the first "routine" belongs to the frame after the one that
            // started it.
            co_await NextFrame{};
            log->push_back("routine");
        }
    }
    bool started = false;
};
}  // namespace

TEST(Engine, TimeAdvancesScaledAndReal) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    // 60 frames of 1/60 s are 1 s of real time but 0.5 s of game time, and each deltaTime is 1/60
    // * 0.5 = 1/120.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 1.f / 120, 1e-6);
    EXPECT_EQ(Time::frameCount(), 60);
}

TEST(Engine, NewEngineRestartsTheClock) {
    {
        Engine a;
        a.Step(1);
    }
    // The step above has moved the shared clock on, so creating this engine must set it back to
    // zero.
    Engine b;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(Engine, FrameOrder) {
    Engine engine;
    std::vector<std::string> log;
    engine.scene().CreateObject("o")->AddComponent<Order>()->log = &log;
    std::vector<std::string> ends;
    engine.AddFrameEndListener([&] { log.push_back("end"); });
    engine.Step(0.02f);  // exactly one physics step
    engine.Step(0.02f);
    // An invoke with delay 0 still runs in the frame that asked for it, while the coroutine first
    // resumes in the next.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "invoke", "end", "fixed", "update", "routine", "end"}));
}

TEST(Engine, FixedStepsAreCappedPerFrame) {
    Engine engine;
    std::vector<std::string> log;
    engine.scene().CreateObject("o")->AddComponent<Order>()->log = &log;
    engine.Step(1.0f);  // would be 50 steps
    // 1 / 0.02 gives 50 steps, but a frame runs at most 8, which bounds the work after a long
    // stall.
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 8);
}

TEST(Engine, MainThreadQueueDrainsAtFrameStart) {
    Engine engine;
    int ran = 0;
    std::thread t([&] { MainThreadQueue::Post([&] { ++ran; }); });
    // After the join the post has surely happened, so a count of 0 shows that posting alone runs
    // nothing.
    t.join();
    EXPECT_EQ(ran, 0);
    engine.Step(1.f / 60);
    EXPECT_EQ(ran, 1);
}

namespace {
// Lets a test script the events: it fills next, and the following Step polls them. Rendering and
// sound are passed on to a headless platform.
class EventPlatform : public IPlatform {
public:
    std::vector<AppEvent> next;
    std::unique_ptr<IPlatform> inner = MakeHeadlessPlatform();
    // Leaves an empty list behind, so an event is delivered once and not again on every later
    // frame.
    std::vector<AppEvent> PollEvents() override { return std::exchange(next, {}); }
    IRenderer& renderer() override { return inner->renderer(); }
    IAudioBackend& audio() override { return inner->audio(); }
    double Now() override { return 0; }
    bool headless() const override { return true; }
};

struct Lifecycle : Behaviour {
    LK_CLONEABLE(Lifecycle)
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
};
}  // namespace

TEST(Engine, AppEventsReachBehavioursAndListeners) {
    auto platform = std::make_unique<EventPlatform>();
    // Taken before the move, because the engine owns the platform afterwards; the pointer is good
    // only while the engine lives.
    EventPlatform* p = platform.get();
    std::vector<std::string> log;
    Engine engine(std::move(platform));
    engine.scene().CreateObject("o")->AddComponent<Lifecycle>()->log = &log;
    engine.AddPauseListener([&](bool away) { log.push_back(away ? "away" : "back"); });
    p->next = {AppEvent::Background, AppEvent::Foreground, AppEvent::FocusLost, AppEvent::FocusGained};
    engine.Step(1.f / 60);
    // For each event the behaviour hears first and the listener second. Background and lost focus
    // both reach the listener as "away", so it cannot tell them apart.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "away", "resume", "back", "blur", "away", "focus", "back"}));
    EXPECT_FALSE(engine.quitRequested());
    p->next = {AppEvent::Quit};
    engine.Step(1.f / 60);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Engine, CurrentIsTheNewestLiveEngine) {
    Engine a;
    EXPECT_EQ(&Engine::Current(), &a);
    {
        Engine b;
        EXPECT_EQ(&Engine::Current(), &b);
    }
    // When the inner engine is destroyed, the older one becomes current again.
    EXPECT_EQ(&Engine::Current(), &a);
    EXPECT_TRUE(a.headless());
}
