/*
 * Parses one-line expectations and checks them against one fixed JSON dump. Holds runs both steps
 * for the table of cases, while the other tests call Parse and Check themselves to look at the
 * texts these hand back. A line goes through Parse first, which fills the Expectation or an error,
 * and then through Check, which gives the verdict and a reason.
 */
#include "app/Expectation.hpp"

#include <gtest/gtest.h>

namespace {

const nlohmann::json kDump = nlohmann::json::parse(R"({
  "time": 2.0002, "frame": 120,
  "screens": {"GameView": true, "LoginView": false},
  "texts": {"GameView.yearText": "第1年"},
  "cards": [
    {"uid": 5, "id": 101, "hp": 3, "layer": "parent", "stack": null},
    {"uid": 6, "id": 202, "hp": 0, "layer": "child", "stack": 5},
    {"uid": 7, "id": 101, "hp": 9, "layer": "gameCollider", "stack": null}
  ],
  "user": {"good3": 10, "peifang": [301, 302]},
  "stored": null
})");

bool Holds(const std::string& text) {
    Expectation e;
    std::string error, why;
    // EXPECT_TRUE does not leave the function, so Check still runs after a failed parse; the test
    // is already marked as failed by then, whatever Holds returns.
    EXPECT_TRUE(Expectation::Parse(text, e, error)) << text << ": " << error;
    return e.Check(kDump, why);
}

}  // namespace

TEST(Expectation, ChecksPathsOperatorsAndValues) {
    struct Case {
        const char* text;
        bool holds;
    };
    // For `near` the last number is the tolerance: time is 2.0002, so it lies 0.0002 from 2 and
    // passes with 0.017, but 0.0998 from 2.1 and fails.
    const Case cases[] = {
        {"/user/good3 == 10", true},
        {"/user/good3 == 10.0", true},
        {"user.good3 != 10", false},
        {"/cards/1/id == 202", true},
        {"cards.1.id == 202", true},
        {"cards[1].hp < 1", true},
        {"cards[id=101].hp == 3", true},
        {"cards[id=101][layer=gameCollider].uid == 7", true},
        {"cards[layer=child].stack == 5", true},
        {"#cards == 3", true},
        {"#cards[id=101] == 2", true},
        {"#cards[id=999] == 0", true},
        {"#user.peifang >= 2", true},
        {"user.peifang contains 302", true},
        {"user.peifang contains 303", false},
        {"screens contains GameView", true},
        {"screens.GameView == true", true},
        {"texts.GameView.yearText == \"第1年\"", false},  // the dot splits the widget name
        {"/texts/GameView.yearText contains 1年", true},
        {"texts[GameView.yearText] == 第1年", true},
        {"texts[\"GameView.yearText\"] == \"第1年\"", true},
        {"time near 2 0.017", true},
        {"time near 2.1 0.017", false},
        {"frame >= 120", true},
        {"frame > 120", false},
        {"stored == null", true},
        {"cards[id=999].hp != 1", true},   // absent is "not equal"
        {"cards[id=999].hp == 1", false},  // absent never equals
        {"cards[id=101].layer == parent", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Holds(c.text), c.holds) << c.text;
}

TEST(Expectation, ExplainsAFailureWithTheActualValue) {
    Expectation e;
    std::string error, why;
    ASSERT_TRUE(Expectation::Parse("/user/good3 == 11", e, error));
    EXPECT_FALSE(e.Check(kDump, why));
    // The line asks for 11, so "10" can only come from the value found in the dump, not from an
    // echo of the expectation.
    EXPECT_NE(why.find("10"), std::string::npos) << why;
}

TEST(Expectation, RejectsMalformedLines) {
    // `near` needs both a target and a tolerance, and the tolerance must be a number that is not
    // negative.
    for (const char* text : {"", "/user/good3", "/user/good3 ~ 3", "/user/good3 ==", "time near 2", "time near 2 x",
                             "time near 2 -1", "cards[1.hp == 2"}) {
        Expectation e;
        std::string error;
        EXPECT_FALSE(Expectation::Parse(text, e, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Expectation, OrdersOnlyComparableValues) {
    Expectation e;
    std::string error, why;
    // Parsing succeeds because the line is well formed; that `screens` is an object shows only
    // when Check meets the dump.
    ASSERT_TRUE(Expectation::Parse("screens > 3", e, error));
    EXPECT_FALSE(e.Check(kDump, why));
    EXPECT_NE(why.find("cannot order"), std::string::npos) << why;
}
