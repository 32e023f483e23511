/*
 * Follows a reward request from LoadReward to the event it ends in: the bridge gives a listener to
 * a controller, the answer comes in through that listener, and the event goes out on the bus in a
 * later engine step. BridgeFixture uses a fake controller to choose when and on which thread the
 * answer comes. StandInFixture builds the services with the desktop controller and watches its
 * overlay in real time, where the reward mode decides the answer.
 */
#include "services/AndroidTest.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "services/DesktopRewardController.hpp"
#include "services/EventManager.hpp"
#include "services/RewardVideoView.hpp"
#include "services/ServicesSetup.hpp"

namespace {
constexpr float kFrame = 1.f / 60;

// Keeps the listener so the test answers when and from where it likes.
struct FakeController : IRewardController {
    int inits = 0, loads = 0;
    std::shared_ptr<IRewardListener> listener;
    void init() override { ++inits; }
    void loadReward(std::shared_ptr<IRewardListener> l) override {
        ++loads;
        listener = std::move(l);
    }
};

struct BridgeFixture : ::testing::Test {
    lk::Engine engine;
    EventManager* bus = nullptr;
    AndroidTest* bridge = nullptr;
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    int cardEnd = 0, humanEnd = 0;

    void SetUp() override {
        bus = engine.scene().CreateObject("EventManager")->AddComponent<EventManager>();
        // Wakes the bus by hand only if adding the component has not already made it the instance.
        if (EventManager::Instance() != bus) bus->Awake();
        bus->RegisterEvent(EventEnum::cardEnd, [this] { ++cardEnd; });
        bus->RegisterEvent(EventEnum::humanEnd, [this] { ++humanEnd; });
        lk::GameObject* go = engine.scene().CreateObject("AndroidTest");
        // The object stays inactive until the fake is set. Otherwise OnEnable could run before the
        // bridge has this controller.
        go->SetActive(false);
        bridge = go->AddComponent<AndroidTest>();
        bridge->SetController(controller);
        go->SetActive(true);
        if (AndroidTest::Instance() != bridge) bridge->OnEnable();
    }
};
}  // namespace

TEST_F(BridgeFixture, InitialisesTheControllerOnceWithOneListener) {
    EXPECT_EQ(controller->inits, 1);
    bridge->LoadReward(EventEnum::cardEnd);
    auto first = controller->listener;
    bridge->LoadReward(EventEnum::humanEnd);
    EXPECT_EQ(controller->loads, 2);
    // Comparing the pointers shows that one listener serves both requests, so it must not keep the
    // event of a single request as its own.
    EXPECT_EQ(controller->listener, first);
}

// The Android side answers on its own thread: the game sees the answer only on its main loop.
TEST_F(BridgeFixture, AnswerFromAnotherThreadIsDispatchedOnTheMainLoop) {
    bridge->LoadReward(EventEnum::cardEnd);
    // The lambda copies the shared pointer, so the thread holds its own share of the listener. The
    // join comes before the checks, so a count of 0 proves that success() alone dispatches
    // nothing.
    std::thread ui([l = controller->listener] { l->success(); });
    ui.join();
    EXPECT_EQ(cardEnd, 0);
    engine.Step(kFrame);
    EXPECT_EQ(cardEnd, 1);
    EXPECT_EQ(humanEnd, 0);
}

// Only one event is remembered. The second request overwrites cardEnd with humanEnd, so a single
// success raises humanEnd to 1 and leaves cardEnd at 0. The later failure is stepped too, and
// humanEnd stays at 1.
TEST_F(BridgeFixture, LaterRequestReplacesTheStepAndFailureDispatchesNothing) {
    bridge->LoadReward(EventEnum::cardEnd);
    bridge->LoadReward(EventEnum::humanEnd);
    controller->listener->success();
    engine.Step(kFrame);
    EXPECT_EQ(cardEnd, 0);
    EXPECT_EQ(humanEnd, 1);
    controller->listener->fail();
    engine.Step(kFrame);
    EXPECT_EQ(humanEnd, 1);
}

namespace {
struct StandInFixture : ::testing::Test {
    std::unique_ptr<lk::Engine> engine;
    int answered = 0;

    void Build(RewardMode mode) {
        lk::Assets::SetRoot(LINGKA_SOURCE_ASSETS);
        // Destroys the old engine first. Assigning the new one directly would construct it while
        // the old scene and its singletons were still alive.
        engine.reset();
        engine = std::make_unique<lk::Engine>();
        ServicesOptions o;
        o.reward = mode;
        ASSERT_TRUE(SetupServices(engine->scene(), o));
        EventManager::Instance()->RegisterEvent(EventEnum::peifangjiesuo, [this] { ++answered; });
    }
    // Turns seconds into whole frames, rounded to the nearest: 0.1 s gives 6. Without the added
    // half, a quotient just below 6 would be cut to 5.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine->Step(kFrame);
    }
    bool OverlayShown() const {
        auto* v = RewardVideoView::Instance();
        return v && v->gameObject()->activeInHierarchy();
    }
};
}  // namespace

TEST_F(StandInFixture, PlaysAFewSecondsOfRealTimeThenAnswersAsTheModeSays) {
    struct Case {
        RewardMode mode;
        int answers;
    };
    for (Case c : {Case{RewardMode::Succeed, 1}, Case{RewardMode::Fail, 0}}) {
        answered = 0;
        Build(c.mode);
        AndroidTest::Instance()->LoadReward(EventEnum::peifangjiesuo);
        Run(0.1f);
        EXPECT_TRUE(OverlayShown());
        EXPECT_TRUE(HasPendingReward());
        // Together with the 0.1 s above, this stops 0.4 s before the end of the video. The next
        // run of 1 s passes the end by 0.6 s.
        Run(RewardVideoView::kVideoSeconds - 0.5f);
        EXPECT_EQ(answered, 0);
        Run(1.f);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(HasPendingReward());
        EXPECT_EQ(answered, c.answers);
    }
}

TEST_F(StandInFixture, AskModeWaitsForItsButtons) {
    Build(RewardMode::Ask);
    AndroidTest::Instance()->LoadReward(EventEnum::peifangjiesuo);
    // One second past the video's length the overlay is still up, so in this mode time alone gives
    // no answer.
    Run(RewardVideoView::kVideoSeconds + 1.f);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(answered, 0);
    lk::GameObject* btn = engine->scene().FindByName("RewardVideoView.successBtn");
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->activeInHierarchy());
    btn->GetComponent<lk::Button>()->Click();
    Run(0.05f);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(StandInFixture, DriverAnswersAPendingRequestAtOnce) {
    Build(RewardMode::Fail);
    // With no request pending there is nothing to answer, and the call returns false.
    EXPECT_FALSE(AnswerPendingReward(true));
    AndroidTest::Instance()->LoadReward(EventEnum::peifangjiesuo);
    // The answer given here wins over the mode, which is Fail. The overlay closes within the call,
    // but the event still needs the engine step below.
    EXPECT_TRUE(AnswerPendingReward(true));
    EXPECT_FALSE(OverlayShown());
    engine->Step(kFrame);
    EXPECT_EQ(answered, 1);
}
