/*
 * Checks the JSON text of the save record in both directions: writing must give one exact byte
 * sequence, and reading must restore it or refuse malformed input with an error message. KnownUser
 * and kKnownText hold the same record, once as objects and once as text, so a change to either has
 * to be made in both. The later tests cover defaults, refused input, repaired input and single
 * records. The last one edits a single user step by step and compares each save with a text that
 * FreshText assembles from the separate card texts.
 */
#include "data/SaveText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The arguments follow the member order of BasicEntityInfo, with each maximum before its current
// value. In KnownUser the pair 5, 4 therefore comes out as MaxHp 5 and Hp 4.
BasicEntityInfoPtr Card(float x, float y, float z, int id, int maxHp, int hp, int maxAtk, int atk) {
    auto c = std::make_shared<BasicEntityInfo>();
    *c = BasicEntityInfo{x, y, z, id, maxHp, hp, maxAtk, atk};
    return c;
}

// Two loose cards and one stack of three (column order), a pack, and counters bought 102 first.
User KnownUser() {
    User u;
    u.good3 = 12;
    u.AddGroup(Card(2, -1.5f, 0, 10102, 5, 4, 2, 2));
    u.AddGroup(Card(-4, 2.25f, 0, 30101, 0, 0, 2, 2));
    auto stack = std::make_shared<EntityGroup>();
    // 0.1 has no exact float value and -3.5e-7 is small enough to be written with an exponent, so
    // this card covers both awkward number forms in the expected text.
    stack->push_back(Card(0.1f, 3, -3.5e-7f, 201, 0, 0, 0, 0));
    stack->push_back(Card(0.1f, 2.7f, 0, 10103, 8, 8, 3, 3));
    stack->push_back(Card(0.1f, 2.4f, 0, 20001, 0, 0, 1, 1));
    // The stack goes in as one ready group of three, while AddGroup above gives each loose card a
    // group of its own. That is why the text shows three inner arrays of lengths 1, 1 and 3.
    u.basicEntityInfos.push_back(stack);
    u.bagInfos.push_back(BagInfo{-4, 2.25f, 0, 101});
    u.year = 3;
    u.MaxhumanID = 10103;
    u.yearTime = 45;
    u.nowYearAllTime = 60;
    u.nowTaskid = 104;
    u.isfirst = false;
    u.overTaskid = {101, 102};
    u.getTaskid = {102};
    u.peifang = {301, 3001};
    // The larger key goes in first on purpose. A container sorted by key would write 101 before
    // 102 and fail the comparison.
    u.bagtimes["102"] = 1;
    u.bagtimes["101"] = 2;
    return u;
}

// Positions are floats printed with the digits of the double they widen to: 0.1f appears as
// 0.10000000149011612 and 2.7f as 2.700000047683716. Whole values keep a trailing ".0", while
// integer members have none.
const char* kKnownText =
    "{\"good1\":0,\"good2\":0,\"good3\":12,\"basicEntityInfos\":["
    "[{\"x\":2.0,\"y\":-1.5,\"z\":0.0,\"ID\":10102,\"MaxHp\":5,\"Hp\":4,\"MaxAttack\":2,\"Attack\":2}],"
    "[{\"x\":-4.0,\"y\":2.25,\"z\":0.0,\"ID\":30101,\"MaxHp\":0,\"Hp\":0,\"MaxAttack\":2,\"Attack\":2}],"
    "[{\"x\":0.10000000149011612,\"y\":3.0,\"z\":-3.4999999343199306e-07,\"ID\":201,\"MaxHp\":0,\"Hp\":0,"
    "\"MaxAttack\":0,\"Attack\":0},"
    "{\"x\":0.10000000149011612,\"y\":2.700000047683716,\"z\":0.0,\"ID\":10103,\"MaxHp\":8,\"Hp\":8,"
    "\"MaxAttack\":3,\"Attack\":3},"
    "{\"x\":0.10000000149011612,\"y\":2.4000000953674316,\"z\":0.0,\"ID\":20001,\"MaxHp\":0,\"Hp\":0,"
    "\"MaxAttack\":1,\"Attack\":1}]],"
    "\"bagInfos\":[{\"x\":-4.0,\"y\":2.25,\"z\":0.0,\"ID\":101}],"
    "\"year\":3,\"MaxhumanID\":10103,\"yearTime\":45,\"nowYearAllTime\":60,\"nowTaskid\":104,\"isfirst\":false,"
    "\"overTaskid\":[101,102],\"getTaskid\":[102],\"peifang\":[301,3001],\"bagtimes\":{\"102\":1,\"101\":2}}";

}  // namespace

TEST(SaveText, KnownRecordByteForByte) { EXPECT_EQ(SaveText::Write(KnownUser()), kKnownText); }

// The defaults are not all zero: nowTaskid starts at 101 and isfirst at true. Empty containers are
// written out rather than left out, and FreshText relies on that for the empty card list.
TEST(SaveText, DefaultRecord) {
    EXPECT_EQ(SaveText::Write(User{}),
              "{\"good1\":0,\"good2\":0,\"good3\":0,\"basicEntityInfos\":[],\"bagInfos\":[],\"year\":0,"
              "\"MaxhumanID\":0,\"yearTime\":0,\"nowYearAllTime\":0,\"nowTaskid\":101,\"isfirst\":true,"
              "\"overTaskid\":[],\"getTaskid\":[],\"peifang\":[],\"bagtimes\":{}}");
}

TEST(SaveText, RoundTripKeepsEverything) {
    User back;
    std::string error;
    ASSERT_TRUE(SaveText::Read(kKnownText, back, error)) << error;
    EXPECT_EQ(SaveText::Write(back), kKnownText);
    ASSERT_EQ(back.basicEntityInfos.size(), 3u);
    ASSERT_EQ(back.basicEntityInfos[2]->size(), 3u);
    // Exact comparison is intended here. The text carries enough digits for the double to narrow
    // to the very float that was written, so a tolerance would only hide a loss of precision.
    EXPECT_EQ((*back.basicEntityInfos[2])[0]->z, -3.5e-7f);
    EXPECT_EQ((*back.basicEntityInfos[2])[1]->y, 2.7f);
    EXPECT_EQ(back.bagtimes.begin()->first, "102");  // insertion order survives the read
    EXPECT_EQ(back.bagtimes.Get("101"), 2);
}

TEST(SaveText, MissingMembersKeepTheirDefaults) {
    User back;
    std::string error;
    // The member "unknown" holds nested values and is skipped without an error. Only good3 and
    // year are named, so the other members must come out as in a new User.
    ASSERT_TRUE(SaveText::Read("{\"good3\":7,\"year\":2,\"unknown\":[1,{\"a\":2}]}", back, error)) << error;
    EXPECT_EQ(back.good3, 7);
    EXPECT_EQ(back.year, 2);
    EXPECT_EQ(back.nowTaskid, 101);
    EXPECT_TRUE(back.isfirst);
    EXPECT_TRUE(back.bagtimes.empty());
    EXPECT_TRUE(back.basicEntityInfos.empty());

    // The same rule holds one level down: a card that names only its ID reads as a full card with
    // zero for the rest.
    ASSERT_TRUE(SaveText::Read("{\"basicEntityInfos\":[[{\"ID\":5}]]}", back, error)) << error;
    const BasicEntityInfo& card = *(*back.basicEntityInfos[0])[0];
    EXPECT_EQ(card.ID, 5);
    EXPECT_EQ(card.x, 0.0f);
    EXPECT_EQ(card.Hp, 0);
}

TEST(SaveText, RejectsTextThatIsNoRecord) {
    // The cases cover a top level that is no object, a string, fraction or out-of-range number for
    // an int, a wrong type at each nesting level, and text cut off before its closing brace.
    // 99999999999 lies beyond the int limit of 2147483647, and the 30-digit number lies beyond 64
    // bits too. NaN is no JSON literal, so that text fails as JSON whatever the member is called.
    const char* cases[] = {
        "",
        "not json",
        "[1,2]",
        "{\"good3\":\"12\"}",
        "{\"good3\":1.5}",
        "{\"year\":99999999999}",
        "{\"year\":-99999999999}",
        "{\"year\":123456789012345678901234567890}",
        "{\"isfirst\":1}",
        "{\"basicEntityInfos\":{}}",
        "{\"basicEntityInfos\":[{\"ID\":1}]}",
        "{\"basicEntityInfos\":[[5]]}",
        "{\"basicEntityInfos\":[[{\"x\":\"1\"}]]}",
        "{\"bagInfos\":[[]]}",
        "{\"peifang\":[1,\"2\"]}",
        "{\"bagtimes\":[]}",
        "{\"bagtimes\":{\"101\":true}}",
        "{\"x\":NaN}",
        "{\"good3\":12",
    };
    for (const char* text : cases) {
        // The record and the message are new for each case, so a message left by an earlier case
        // cannot satisfy the check below.
        User back;
        std::string error;
        EXPECT_FALSE(SaveText::Read(text, back, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SaveText, HostileTextIsRefusedOrRepaired) {
    User back;
    std::string error;
    // Deep nesting is refused before parsing.
    std::string deep = "{\"peifang\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A parser that recurses once per bracket could run out of stack at 100000 levels, which is
    // why the depth has to be checked first.
    EXPECT_FALSE(SaveText::Read(deep, back, error));
    // A number beyond double is no JSON number at all.
    EXPECT_FALSE(SaveText::Read("{\"bagInfos\":[{\"x\":1e999,\"ID\":101}]}", back, error));
    // Positions too large for a float are set to 0 (with a log line); the rest of the record stands.
    ASSERT_TRUE(SaveText::Read("{\"bagInfos\":[{\"x\":3e38,\"y\":-1e300,\"z\":3.5,\"ID\":101}]}", back, error)) << error;
    ASSERT_EQ(back.bagInfos.size(), 1u);
    // The largest float is about 3.4e38, so 3e38 survives. -1e300 is a valid double but has no
    // float value, so only y is replaced.
    EXPECT_EQ(back.bagInfos[0].x, 3e38f);
    EXPECT_EQ(back.bagInfos[0].y, 0.0f);
    EXPECT_EQ(back.bagInfos[0].z, 3.5f);
    // Empty card groups hold nothing to rebuild and are dropped.
    ASSERT_TRUE(SaveText::Read("{\"basicEntityInfos\":[[],[{\"ID\":3}]]}", back, error)) << error;
    EXPECT_EQ(back.basicEntityInfos.size(), 1u);
}

TEST(SaveText, CardAndPackRecordsAlone) {
    // A card and a pack can also be written and read without a surrounding user, in the same
    // member order as inside the full record.
    BasicEntityInfo c{1.25f, 2, 0, 7, 3, 2, 1, 1};
    EXPECT_EQ(SaveText::Write(c),
              "{\"x\":1.25,\"y\":2.0,\"z\":0.0,\"ID\":7,\"MaxHp\":3,\"Hp\":2,\"MaxAttack\":1,\"Attack\":1}");
    BasicEntityInfo backCard;
    std::string error;
    ASSERT_TRUE(SaveText::Read(SaveText::Write(c), backCard, error));
    EXPECT_EQ(backCard, c);
    BagInfo b{-0.5f, 1, 2, 102};
    BagInfo backBag;
    ASSERT_TRUE(SaveText::Read(SaveText::Write(b), backBag, error));
    EXPECT_EQ(backBag, b);
}

namespace {
// The whole text built card by card, with nothing kept from an earlier save; shell is the text of
// the record without its cards.
std::string FreshText(const User& u, std::string shell) {
    // A comma goes before each group and each card except the first. Groups {A} and {B, C} become
    // [A],[B,C].
    std::string cards;
    for (size_t g = 0; g < u.basicEntityInfos.size(); ++g) {
        cards += g ? ",[" : "[";
        bool first = true;
        for (const auto& c : *u.basicEntityInfos[g]) {
            if (!first) cards += ',';
            first = false;
            cards += SaveText::Write(*c);
        }
        cards += ']';
    }
    const std::string empty = "\"basicEntityInfos\":[]";
    // The shell must contain the empty card list exactly as spelled here. Otherwise find returns
    // npos and replace throws std::out_of_range.
    shell.replace(shell.find(empty), empty.size(), "\"basicEntityInfos\":[" + cards + "]");
    return shell;
}
}  // namespace

// Saves copy the texts of unchanged cards from the save before; whatever the table did in between,
// each save must read exactly as one written from scratch.
TEST(SaveText, EverySaveReadsAsOneWrittenAfresh) {
    User u;
    // Taken while the user has no cards. The steps below change cards only, so the rest of this
    // text stays valid through the whole test.
    const std::string shell = SaveText::Write(u);
    // Each card gets its own ID and position, so the 40 card texts differ and a text reused for
    // the wrong card shows up.
    for (int i = 0; i < 40; ++i) u.AddGroup(Card(0.25f * i, -0.5f * i, 0, 10100 + i, 5, 5, 1, 1));
    auto& groups = u.basicEntityInfos;
    // The steps run in order, each on what the one before left, so their indices depend on the
    // group count: 40, then 39, 24, 25 and 24 once the stack is formed. Negative zero compares
    // equal to zero, so a check with == would take that card as unchanged. The twin has the same
    // contents as another card, so contents alone do not identify a record.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"unchanged", [] {}},
        {"one card moved", [&] { (*groups[7])[0]->x += 1; }},
        {"a card hurt", [&] { (*groups[30])[0]->Hp = 2; }},
        {"a card gone", [&] { groups.erase(groups.begin() + 3); }},
        {"many gone at once", [&] { groups.erase(groups.begin() + 10, groups.begin() + 25); }},
        {"a new card in the middle", [&] { groups.insert(groups.begin() + 5, std::make_shared<EntityGroup>(EntityGroup{Card(9, 9, 0, 201, 0, 0, 0, 0)})); }},
        {"a stack formed", [&] {
             // The card joins the first group before its old group is erased, so it stays owned
             // throughout.
             groups[0]->push_back((*groups[1])[0]);
             groups.erase(groups.begin() + 1);
         }},
        {"order reversed", [&] { std::reverse(groups.begin(), groups.end()); }},
        {"zero turned negative zero", [&] { (*groups[2])[0]->z = -0.0f; }},
        {"twin records", [&] { groups.push_back(std::make_shared<EntityGroup>(EntityGroup{std::make_shared<BasicEntityInfo>(*(*groups[2])[0])})); }},
        {"all gone", [&] { groups.clear(); }},
        {"back again", [&] { u.AddGroup(Card(1, 1, 0, 10100, 5, 5, 1, 1)); }},
    };
    // Each pass saves once, so the save before it is the one from the previous step. FreshText
    // takes the shell by value and leaves the original intact for the next pass.
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(SaveText::Write(u), FreshText(u, shell)) << "after: " << what;
    }
}
