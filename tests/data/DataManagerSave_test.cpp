/*
 * Checks how the player record is written to the key-value store, read back and rejected. The
 * fixture opens the store, clears both record keys, loads the fixture tables and makes them the
 * instance before each test. Reading a record is more than parsing: the IDs in it must also exist
 * in the tables, so the store and the tables must both be ready first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFixture.hpp"
#include "platform/KeyValueStore.hpp"

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lk::KeyValueStore::Get().Open(":memory:"));
        // The store is one shared object, so the keys are cleared to keep a record from an earlier
        // test out of this one.
        store().DeleteKey(DataManager::kUserKey);
        store().DeleteKey(DataManager::kBadUserKey);
        dm = LoadFixtureStore();
        // LoadStoredUser is static and takes no tables, so it depends on this instance to look up
        // the IDs in a record.
        dm->Awake();  // the instance, as on a scene
    }
    void TearDown() override {
        dm.reset();
        lk::KeyValueStore::Get().Close();
    }
    static lk::KeyValueStore& store() { return lk::KeyValueStore::Get(); }
    std::unique_ptr<DataManager> dm;
};

}  // namespace

TEST_F(StoreTest, SetDataAndGetJsonRoundTrip) {
    EXPECT_FALSE(DataManager::GetJson<User>(DataManager::kUserKey).has_value());
    User u;
    u.good3 = 10;
    u.year = 1;
    u.peifang = {301, 3001};
    u.AddGroup(std::make_shared<BasicEntityInfo>(BasicEntityInfo{2, 1, 0, 10102, 5, 5, 2, 2}));
    u.bagtimes["101"] = 1;
    dm->SetData(DataManager::kUserKey, u);
    auto back = DataManager::GetJson<User>(DataManager::kUserKey);
    ASSERT_TRUE(back.has_value());
    // Comparing the written texts covers each field that is saved, without needing a comparison
    // for User.
    EXPECT_EQ(SaveText::Write(*back), SaveText::Write(u));
}

TEST_F(StoreTest, SaveUserDataWritesTheRecordUnderLocalUser) {
    dm->userData.good3 = 33;
    dm->SaveUserData();
    // The key is spelled out instead of using the constant, so that renaming the constant's value
    // fails here: records already stored lie under this text.
    ASSERT_TRUE(store().HasKey("localUser"));
    EXPECT_EQ(store().GetString("localUser"), SaveText::Write(dm->userData));
}

TEST_F(StoreTest, StoredRecordThatFitsIsContinued) {
    User u;
    // Human 10103, item 30101 and pack 102 all exist in the fixture tables. The next test breaks
    // the same three references one at a time.
    u.MaxhumanID = 10103;
    u.AddGroup(std::make_shared<BasicEntityInfo>(BasicEntityInfo{0, 0, 0, 30101, 0, 0, 2, 2}));
    u.bagInfos.push_back(BagInfo{1, 1, 0, 102});
    dm->SetData(DataManager::kUserKey, u);
    auto got = DataManager::LoadStoredUser();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->MaxhumanID, 10103);
    EXPECT_FALSE(store().HasKey(DataManager::kBadUserKey));
}

TEST_F(StoreTest, UnusableRecordIsNoRecordAndKeptAside) {
    // The first text is not JSON and the second has the wrong type for a number; the other three
    // parse well and fail only on an unknown ID.
    const std::string cases[] = {
        "{broken",
        "{\"good3\":\"lots\"}",
        "{\"basicEntityInfos\":[[{\"ID\":424242}]]}",  // an item the tables no longer have
        "{\"bagInfos\":[{\"ID\":777}]}",               // a pack the shop no longer has
        "{\"MaxhumanID\":424242}",
    };
    for (const auto& text : cases) {
        // Without this the copy kept from the previous case would still be there when the next one
        // is checked.
        store().DeleteKey(DataManager::kBadUserKey);
        store().SetString(DataManager::kUserKey, text);
        EXPECT_FALSE(DataManager::LoadStoredUser().has_value()) << text;
        EXPECT_EQ(store().GetString(DataManager::kBadUserKey), text);
        EXPECT_EQ(store().GetString(DataManager::kUserKey), text);  // nothing is deleted
    }
    store().DeleteKey(DataManager::kUserKey);
    EXPECT_FALSE(DataManager::LoadStoredUser().has_value());
}

TEST_F(StoreTest, AddOverTaskRecordsEachTaskOnce) {
    dm->AddOverTask(101);
    dm->AddOverTask(103);
    dm->AddOverTask(101);
    // The repeated 101 is dropped and the order of first completion is kept.
    EXPECT_EQ(dm->userData.overTaskid, (std::vector<int>{101, 103}));
    EXPECT_FALSE(store().HasKey("localUser"));  // the next save point writes it
}
