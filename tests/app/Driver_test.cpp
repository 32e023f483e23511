/*
 * Drives a whole game through GameHarness and checks the driver's commands, targets, pointer input
 * and dumps, along with saving and restarting. Tests that need a running game call StartGame
 * first; the others stay on the title screen. App events are only queued, so a frame has to run
 * before their effect can be checked.
 */
#include "app/Driver.hpp"

#include <gtest/gtest.h>

#include "app/ScriptedPlatform.hpp"
#include "data/DataManager.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Time.hpp"
#include "support/GameHarness.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Starts a game on the fixture tables and lets the loading bar run out.
void StartGame(GameHarness& h) {
    // ASSERT macros may only be used in functions returning void, so this helper reports failure
    // through them and not through a result.
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(1.5f);
}

}  // namespace

TEST(Driver, WaitRunsSixtyFramesASecond) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    // Both clocks are compared by difference, so the test does not depend on where they started.
    int f0 = lk::Time::frameCount();
    float t0 = lk::Time::time();
    std::string error;
    ASSERT_TRUE(h.Command("wait 2", &error)) << error;
    // Two seconds at sixty frames each make 120; the time itself may be off by one frame.
    EXPECT_EQ(lk::Time::frameCount() - f0, 120);
    EXPECT_NEAR(lk::Time::time() - t0, 2.f, kFrame);
}

TEST(Driver, PointerReachesInputAtTheWorldPoint) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    h.Press({2.5f, -1.25f});
    EXPECT_TRUE(lk::Input::GetMouseButton(0));
    // Converts the screen position back through the camera, so the press must survive the trip
    // from world to screen and back.
    lk::Vec3 w = lk::Camera::main().ScreenToWorldPoint(lk::Vec3(lk::Input::mousePosition()));
    EXPECT_NEAR(w.x, 2.5f, 1e-3);
    EXPECT_NEAR(w.y, -1.25f, 1e-3);
    h.Move({-3.f, 0.5f});
    w = lk::Camera::main().ScreenToWorldPoint(lk::Vec3(lk::Input::mousePosition()));
    EXPECT_NEAR(w.x, -3.f, 1e-3);
    // Moving must not let go of the button; that takes a separate release.
    EXPECT_TRUE(lk::Input::GetMouseButton(0));
    h.Release();
    EXPECT_FALSE(lk::Input::GetMouseButton(0));
}

TEST(Driver, RejectsTargetsThatNameNothing) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    // Mixes well-formed targets that match nothing, such as pack:0 before any game has begun, with
    // malformed numbers, missing halves and unknown words. Each must give both no point and a
    // reason.
    for (const char* t : {"card:99999", "uid:999999999", "pack:0", "1,", ",2", "1;2", "nan,1", "card:", "pack:-1",
                          "thing:3", "somewhere"}) {
        std::string error;
        EXPECT_FALSE(h.driver().ResolveTarget(t, &error).has_value()) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
    // A valid pair shows that the refusals above are not simply a refusal of everything.
    auto p = h.driver().ResolveTarget("1.5,-2");
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 1.5f, 1e-6);
    EXPECT_NEAR(p->y, -2.f, 1e-6);
}

TEST(Driver, SpawnPlacesACardThatTargetsFind) {
    GameHarness h;
    StartGame(h);
    std::string error;
    ASSERT_TRUE(h.Command("spawn 20001 1,-1", &error)) << error;
    auto dump = h.Dump();
    ASSERT_EQ(dump["cards"].size(), 1u) << dump.dump();
    EXPECT_EQ(dump["cards"][0]["id"], 20001);
    auto p = h.driver().ResolveTarget("card:20001");
    ASSERT_TRUE(p.has_value());
    // The resolved target must agree with the position reported in the dump.
    EXPECT_NEAR(p->x, dump["cards"][0]["x"].get<float>(), 1e-4);
    EXPECT_EQ(dump["invariant"], true);
    // An item id without a table row must make the command fail.
    EXPECT_FALSE(h.Command("spawn 424242 0,0", &error));
}

TEST(Driver, DumpDescribesTheTitleScreen) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    h.Frames(1);
    auto d = h.Dump();
    for (const char* key : {"frame", "time", "timeScale", "screens", "texts", "buttons", "cards", "stacks", "packs",
                            "user", "stored", "prefs", "sounds", "log", "invariant"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["screens"]["LoginView"], true);
    // Nothing has been saved yet, so the stored record is null rather than an empty object.
    EXPECT_EQ(d["stored"], nullptr);
    EXPECT_EQ(d["prefs"]["music"], 1);
    bool startOffered = false;
    for (auto& b : d["buttons"]) startOffered = startOffered || b == "LoginView.gameStart";
    EXPECT_TRUE(startOffered) << d["buttons"].dump();
    // Sounds and log lines are reported once.
    EXPECT_TRUE(h.Dump()["sounds"].empty());
}

TEST(Driver, ContinueIsAnErrorWhenNotOffered) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    std::string error;
    EXPECT_FALSE(h.Command("continue", &error));
    // The error has to name the button that is missing.
    EXPECT_NE(error.find("gameagain"), std::string::npos) << error;
}

TEST(Driver, GoingToTheBackgroundSavesTheRunningGame) {
    GameHarness h;
    StartGame(h);
    std::string error;
    ASSERT_TRUE(h.Command("spawn 20001 0,0", &error)) << error;
    // Removes any record written earlier, so the one found below can only come from going to the
    // background.
    lk::KeyValueStore::Get().DeleteKey(DataManager::kUserKey);
    h.platform().QueueAppEvent(lk::AppEvent::Background);
    h.Frames(1);
    auto stored = h.Dump()["stored"];
    ASSERT_TRUE(stored.is_object()) << stored.dump();
    // One spawned card must give exactly one group in the save.
    EXPECT_EQ(stored["basicEntityInfos"].size(), 1u) << stored.dump();
}

TEST(Driver, BackgroundOnTheTitleScreenWritesNothing) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    h.platform().QueueAppEvent(lk::AppEvent::Background);
    h.Frames(1);
    // With no game running, a write here would leave a save that the player never started.
    EXPECT_FALSE(lk::KeyValueStore::Get().HasKey(DataManager::kUserKey));
}

TEST(Driver, RestartKeepsTheStoreAndOffersContinue) {
    GameHarness h;
    StartGame(h);
    std::string error;
    ASSERT_TRUE(h.Command("spawn 20001 0,0", &error)) << error;
    // The save has to be written before the restart, as the card comes back only through the
    // store.
    h.platform().QueueAppEvent(lk::AppEvent::Background);
    h.Frames(1);
    h.Restart();
    ASSERT_TRUE(h.ok()) << h.errorText();
    h.Frames(1);
    ASSERT_TRUE(h.Continue());
    h.Seconds(1.5f);
    auto d = h.Dump();
    // Exactly one card must return, neither lost nor doubled by loading.
    ASSERT_EQ(d["cards"].size(), 1u) << d.dump();
    EXPECT_EQ(d["cards"][0]["id"], 20001);
}
