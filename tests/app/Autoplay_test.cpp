/*
 * Lets the autoplay bot play up to two years on a fresh harness, once with crafting and once
 * without, then checks its exit code, its ending, its printed summary and the table's invariant.
 */
#include "app/Autoplay.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.hpp"
#include "support/GameHarness.hpp"

TEST(Autoplay, PlaysYearsThroughTheInputPathKeepingTheTableSound) {
    for (bool craft : {true, false}) {
        GameHarness h;
        ASSERT_TRUE(h.ok()) << h.errorText();
        std::ostringstream out;
        Autoplay::Options o;
        o.maxYears = 2;
        o.craft = craft;
        Autoplay bot(h.driver(), out, o);
        EXPECT_EQ(bot.Play(), 0) << out.str();
        EXPECT_FALSE(bot.result().ending.empty());
        EXPECT_NE(bot.result().ending, "stuck") << out.str();
        EXPECT_EQ(h.CheckInvariant(), "") << out.str();
        EXPECT_NE(out.str().find("summary: "), std::string::npos) << out.str();
        // A game that ends early may never reach year 2, so that line is required only of a
        // surviving one.
        if (bot.result().ending == "alive") {
            EXPECT_NE(out.str().find("year 2:"), std::string::npos) << out.str();
        }
        // It bought the first pack with its own stones and opened it.
        EXPECT_GT(bot.result().maxHumanId, 0) << out.str();
    }
}
