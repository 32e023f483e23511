// The reward controller answers on a thread of its own while the game runs; every answer must reach
// the game on its main loop, inside a frame, once. Meant for the ThreadSanitizer build (make tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.hpp"
#include "services/AndroidTest.hpp"
#include "services/EventManager.hpp"
#include "support/GameHarness.hpp"

TEST(RewardThread, AnswersFromAnotherThreadRunOnTheMainLoop) {
    GameHarness::Options o;
    o.dataDir = LINGKA_SOURCE_ASSETS "/data";
    GameHarness h(o);
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    AndroidTest* bridge = AndroidTest::Instance();
    EventManager* bus = EventManager::Instance();
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(bridge->rewardControll);

    // A step no screen listens to, counted where it is dispatched.
    const std::thread::id mainThread = std::this_thread::get_id();
    int dispatched = 0, offMain = 0;
    bool inFrame = false;
    int outsideFrame = 0;
    bus->RemoveEvent(EventEnum::ChestOver);
    bus->RegisterEvent(EventEnum::ChestOver, [&] {
        ++dispatched;
        if (std::this_thread::get_id() != mainThread || !lk::MainThreadQueue::IsMainThread()) ++offMain;
        if (!inFrame) ++outsideFrame;
    });
    bridge->Step = EventEnum::ChestOver;

    constexpr int kAnswers = 400;
    std::atomic<int> sent{0};
    std::shared_ptr<IRewardListener> listener = bridge->rewardControll;
    std::thread controller([listener, &sent] {
        for (int i = 0; i < kAnswers; ++i) {
            if (i % 4 == 3) listener->fail();  // a failure shows a tip, dispatches nothing
            else listener->success();
            sent.fetch_add(1, std::memory_order_release);
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // spread over many frames
        }
    });
    // The game plays on meanwhile.
    int frames = 0, framesWhileAnswering = 0;
    while ((sent.load(std::memory_order_acquire) < kAnswers || frames < 30) && frames < 100000) {
        inFrame = true;
        std::string ignored;
        h.Command(frames % 40 == 0 ? "drag 0,0 2,1" : "frames 1", &ignored);
        inFrame = false;
        ++frames;
        if (sent.load(std::memory_order_acquire) < kAnswers) ++framesWhileAnswering;
    }
    controller.join();
    inFrame = true;
    h.Frames(2);  // whatever was posted last
    inFrame = false;

    EXPECT_GT(framesWhileAnswering, 1) << "the answers all came between two frames";
    EXPECT_EQ(dispatched, kAnswers - kAnswers / 4);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(outsideFrame, 0);
    EXPECT_EQ(h.CheckInvariant(), "");
}
