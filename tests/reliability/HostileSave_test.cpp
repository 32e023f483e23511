// A stored record written by no game of ours: refused and kept aside, or repaired so the game that
// continues it has a whole table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "support/GameHarness.hpp"

namespace {

// A well-formed card entry. The broken records embed it so that each is refused for its own defect
// and not for the card inside it.
const char* kCard = R"({"x":1.0,"y":1.0,"z":0.0,"ID":30101,"MaxHp":0,"Hp":0,"MaxAttack":2,"Attack":2})";

// Splices raw JSON into an otherwise complete record. groups is an array of stacks, each an array
// of cards; rest goes in just before the closing brace, so it must begin with a comma. It may also
// repeat a field: the "huge number" case ends up with good3 in the text twice.
std::string Record(const std::string& groups, const std::string& rest = "") {
    return std::string(R"({"good3":10,"basicEntityInfos":)") + groups + R"(,"year":1,"yearTime":60,"nowYearAllTime":60)" +
           rest + "}";
}

GameHarness::Options RealTables() {
    GameHarness::Options o;
    o.dataDir = LINGKA_SOURCE_ASSETS "/data";
    return o;
}

// The game as the app starts it on a store holding text.
void StartOn(GameHarness& h, const std::string& text) {
    auto& kv = lk::KeyValueStore::Get();
    // The store outlives a restart, so a copy set aside by the previous case would otherwise still
    // be there and decide the next case's check.
    kv.DeleteKey(DataManager::kBadUserKey);
    // Must be in the store before Restart, since the start-up is what reads it and judges it.
    kv.SetString(DataManager::kUserKey, text);
    h.Restart();
    h.Frames(1);
}

}  // namespace

TEST(HostileSave, RefusedTextIsKeptAsideAndOnlyANewGameOffered) {
    // Each text carries one kind of damage, from a wrong type to a valid JSON value of the wrong
    // shape. "cut short" keeps 60 characters: 31 of leading fields, two brackets and 27 of the
    // card, so it breaks off inside the "ID" key.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"wrong type", Record("[]", R"(,"nowTaskid":"101")")},
        {"huge number", Record("[]", R"(,"good3":123456789012345678901234567890)")},
        {"deep nesting", Record(std::string(200, '[') + std::string(200, ']'))},
        {"unknown item", Record(R"([[{"x":0.0,"y":0.0,"z":0.0,"ID":999999}]])")},
        {"unknown pack", Record("[]", R"(,"bagInfos":[{"x":0.0,"y":0.0,"z":0.0,"ID":424242}])")},
        {"cut short", Record("[[" + std::string(kCard)).substr(0, 60)},
        {"not an object", "[1,2,3]"},
        {"a card that is a number", Record("[[7]]")},
        {"more cards than a table holds", [] {
             std::string groups = "[";
             // The bound is inclusive on purpose: it writes kMaxStoredCards + 1 groups of one card
             // each, the smallest count that is over the limit.
             for (size_t i = 0; i <= DataManager::kMaxStoredCards; ++i)
                 groups += (i ? ",[" : "[") + std::string(kCard) + "]";
             return Record(groups + "]");
         }()},
    };
    GameHarness h(RealTables());
    ASSERT_TRUE(h.ok()) << h.errorText();
    for (const auto& [name, text] : cases) {
        StartOn(h, text);
        auto& kv = lk::KeyValueStore::Get();
        // Both store checks run before NewGame, so they see what the start alone did to the two
        // keys.
        EXPECT_EQ(kv.GetString(DataManager::kBadUserKey), text) << name;
        EXPECT_EQ(kv.GetString(DataManager::kUserKey), text) << name << ": the record itself is left alone";
        EXPECT_FALSE(h.Continue()) << name;
        EXPECT_TRUE(h.NewGame()) << name;
        EXPECT_EQ(h.CheckInvariant(), "") << name;
    }
}

TEST(HostileSave, StrangeButReadableRecordsContinueOnAWholeTable) {
    const std::string card(kCard);
    const std::string far = R"({"x":1e30,"y":-4000.0,"z":-1e20,"ID":10102,"MaxHp":5,"Hp":5,"MaxAttack":0,"Attack":0})";
    // Both coordinates are valid JSON doubles but exceed the largest float, about 3.4e38, so they
    // cannot simply be narrowed; the 1e30 in the entry above still fits.
    const std::string huge = R"({"x":1e300,"y":1e39,"z":0.0,"ID":1001,"MaxHp":0,"Hp":0,"MaxAttack":0,"Attack":0})";
    const std::string producer = R"({"x":-2.0,"y":0.0,"z":0.0,"ID":1101,"MaxHp":0,"Hp":0,"MaxAttack":0,"Attack":0})";
    // Hp below zero and Attack at the int maximum: the numbers are readable, so the record has to
    // be continued and not refused.
    const std::string enemy = R"({"x":2.0,"y":-1.0,"z":0.0,"ID":60103,"MaxHp":5,"Hp":-3,"MaxAttack":9,"Attack":2147483647})";
    std::string many = "[";
    for (int i = 0; i < 30; ++i) many += (i ? "," : "") + card;
    many += "]";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"far off the table", Record("[[" + far + "],[" + huge + "]]")},
        {"empty groups", Record("[[],[" + card + "],[]]")},
        {"a stack no recipe would make", Record("[[" + enemy + "," + card + "," + far + "]]")},
        {"a producer under others", Record("[[" + card + "," + producer + "]]")},
        {"a producer's stack", Record("[[" + producer + "," + card + "," + card + "]]")},
        {"thirty in one stack", Record("[" + many + "]")},
        {"packs far off", Record("[[" + card + "]]", R"(,"bagInfos":[{"x":-1e9,"y":1e9,"z":0.0,"ID":101}])")},
    };
    GameHarness h(RealTables());
    ASSERT_TRUE(h.ok()) << h.errorText();
    const lk::Camera& cam = lk::Camera::main();
    // Half the visible world in each direction. The product with halfH is taken first, which keeps
    // the division in floating point even if the screen sizes are integers.
    const float halfH = cam.orthographicSize, halfW = halfH * lk::kScreenWidth / lk::kScreenHeight;
    for (const auto& [name, text] : cases) {
        StartOn(h, text);
        // No copy set aside means the text was accepted, so the Continue below runs on the
        // repaired record and not on a fallback.
        EXPECT_FALSE(lk::KeyValueStore::Get().HasKey(DataManager::kBadUserKey)) << name;
        ASSERT_TRUE(h.Continue()) << name;
        h.Frames(90);
        EXPECT_EQ(h.CheckInvariant(), "") << name;
        auto dump = h.Dump();
        // Without this an empty table would pass, because the position loop would have nothing to
        // look at.
        EXPECT_FALSE(dump["cards"].empty()) << name;
        for (const auto& c : dump["cards"]) {
            // Only loose cards and the first card of a stack are measured. In the stack of thirty,
            // index 0 must be on screen while the cards hanging from it are not checked.
            if (!c["stack"].is_null() && c["index"] != 0) continue;  // hangs from the card above it
            float x = c["x"], y = c["y"];
            EXPECT_LE(std::fabs(x - cam.position.x), halfW) << name << ": card " << c["id"] << " at x " << x;
            EXPECT_LE(std::fabs(y - cam.position.y), halfH) << name << ": card " << c["id"] << " at y " << y;
        }
        for (const auto& p : dump["packs"]) {
            float x = p["x"], y = p["y"];
            EXPECT_LE(std::fabs(x), halfW) << name;
            EXPECT_LE(std::fabs(y), halfH) << name;
        }
        // Played on, the table stays whole.
        h.Seconds(3);
        EXPECT_EQ(h.CheckInvariant(), "") << name;
    }
}

// Numbers at the int limit used to overflow at the first sale or year change (undefined behaviour,
// a halt under the sanitizers).
TEST(HostileSave, CountersAtTheIntLimitAreBroughtDownSoPlayCannotOverflow) {
    const std::string big = "2147483647";
    // yearTime is 2 so that the year ends within seconds of play, and the card to be sold stands
    // in a group of its own. Attack takes the other extreme, the lowest int.
    const std::string text =
        R"({"good3":)" + big + R"(,"basicEntityInfos":[[{"x":1.0,"y":1.0,"z":0.0,"ID":30101,"MaxHp":0,"Hp":0,)" +
        R"("MaxAttack":2,"Attack":2}],[{"x":-2.0,"y":1.0,"z":0.0,"ID":10102,"MaxHp":)" + big + R"(,"Hp":)" + big +
        R"(,"MaxAttack":0,"Attack":-2147483648}]],"year":)" + big + R"(,"MaxhumanID":10102,"yearTime":2,)" +
        R"("nowYearAllTime":)" + big + R"(,"nowTaskid":)" + big + R"(,"isfirst":false,"bagtimes":{"101":)" + big + "}}";
    GameHarness h(RealTables());
    ASSERT_TRUE(h.ok()) << h.errorText();
    StartOn(h, text);
    ASSERT_TRUE(h.Continue());
    // Taken straight after Continue, before any further time is run, so it shows what loading made
    // of the numbers.
    auto user = h.Dump()["user"];
    for (const char* field : {"good3", "year", "nowYearAllTime", "nowTaskid"})
        EXPECT_LE(user[field].get<long long>(), DataManager::kMaxStoredCount) << field;
    EXPECT_LE(user["bagtimes"]["101"].get<long long>(), DataManager::kMaxStoredCount);
    std::string why;
    h.Seconds(1.5f);
    ASSERT_TRUE(h.Command("drag card:30101 sale", &why)) << why;
    h.Seconds(4);  // past the year's end
    EXPECT_EQ(h.CheckInvariant(), "");
    // The lower bound shows the stones were capped near the limit and not reset to a small number,
    // even after the sale and the year change.
    EXPECT_GT(h.Dump()["user"]["good3"].get<long long>(), DataManager::kMaxStoredCount - 10);
}
