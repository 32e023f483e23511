// New game, play, leave, ten times: nothing may pile up. Under LeakSanitizer (the asan build) memory
// no longer reachable counts; in every build the scene must come back to the same objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINGKA_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LINGKA_LSAN 1
#endif
#ifdef LINGKA_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// A short game: the first pack bought and opened, its cards pushed about and stacked, a year passed.
void Play(GameHarness& h) {
    for (const char* line : {"buy 0", "wait 2", "tap pack:0", "wait 3", "drag card:10102 card:1001", "wait 4",
                             "drag card:30102 2,-1", "buy 0", "wait 2", "tap pack:0", "wait 70"}) {
        std::string why;
        h.Command(line, &why);  // a card gone by now (eaten, crafted away) is fine
    }
}
}  // namespace

TEST(Leaks, TenGamesLeaveNothingBehind) {
    GameHarness::Options o;
    o.dataDir = LINGKA_SOURCE_ASSETS "/data";
    GameHarness h(o);
    ASSERT_TRUE(h.ok()) << h.errorText();
    std::vector<size_t> objects;
    for (int game = 0; game < 10; ++game) {
        ASSERT_TRUE(h.NewGame()) << "game " << game;
        h.Seconds(1.5f);
        Play(h);
        EXPECT_FALSE(h.Dump()["cards"].empty()) << "game " << game << " put no card on the table";
        EXPECT_EQ(h.CheckInvariant(), "") << "game " << game;
        std::string why;
        ASSERT_TRUE(h.Command("button GameView.stopBtn", &why)) << why;
        ASSERT_TRUE(h.Command("button PauseView.endBtn", &why)) << why;
        h.Seconds(1);
        auto dump = h.Dump();
        EXPECT_TRUE(dump["cards"].empty()) << "game " << game;
        EXPECT_TRUE(dump["screens"]["LoginView"].get<bool>()) << "game " << game;
        objects.push_back(h.scene().AllObjects().size());
    }
    // The first game may build what later ones reuse; from then on, the same.
    for (size_t i = 2; i < objects.size(); ++i) EXPECT_EQ(objects[i], objects[1]) << "after game " << i;
#ifdef LINGKA_LSAN
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found memory no longer reachable";
#endif
}
