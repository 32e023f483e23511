/*
 * Plays fights in a full game run by the harness, which starts a new game for each test. Cards are
 * placed through GameControll, then game time is advanced and the state, position and survival of
 * the cards are checked. Tests in which the time scale becomes 0 set it back to 1 at the end.
 */
#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Time.hpp"
#include "support/GameHarness.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

namespace {
constexpr int kHuman = 10102;  // attack 2, hp 5
constexpr int kWolf = 60101;   // attack 2, hp 5

struct Combat : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        ASSERT_TRUE(h.ok()) << h.errorText();
        ASSERT_TRUE(h.NewGame());
        h.Seconds(1.5f);
    }
    BasicEntity* Place(int id, lk::Vec3 at) {
        return GameControll::Instance()->InitItem(DataManager::Instance()->D_itemList.Find(id), at, false);
    }
};

TEST_F(Combat, AnEnemyWithNoHumanWaitsWithoutMoving) {
    BasicEntity* wolf = Place(kWolf, {2, -1, 0});
    h.Seconds(4);
    EXPECT_EQ(wolf->basicState, BasicState::searching);
    EXPECT_NEAR(wolf->transform().position().x, 2, 1e-3f);
}

TEST_F(Combat, AnEnemyPicksTheLaterOfTwoEquallyNearHumans) {
    Place(kHuman, {-3, 0, 0});
    BasicEntity* later = Place(kHuman, {3, 0, 0});
    BasicEntity* wolf = Place(kWolf, {0, 0, 0});
    // Both humans are exactly 3 units away, so distance alone cannot decide.
    EXPECT_EQ(EntityManager::GetInstance()->GetNearHuman(wolf->transform()), later);
}

TEST_F(Combat, AnEnemyHopsOneUnitEveryThreeSeconds) {
    BasicEntity* human = Place(kHuman, {-6, 0, 0});
    BasicEntity* wolf = Place(kWolf, {2, 0, 0});
    // 3.4 s covers the hop at 3 s but not the one at 6 s, so the wolf has gone from x = 2 to x =
    // 1, towards the human.
    h.Seconds(3.4f);
    EXPECT_NEAR(wolf->transform().position().x, 1, 0.05f);
    EXPECT_EQ(wolf->basicState, BasicState::searching);
    EXPECT_EQ(wolf->targetBasicEntity.Get(), human);
}

TEST_F(Combat, NothingAdvancesWhileTimeIsFrozen) {
    Place(kHuman, {-6, 0, 0});
    BasicEntity* wolf = Place(kWolf, {2, 0, 0});
    lk::Time::SetTimeScale(0);
    h.Seconds(5);
    EXPECT_NEAR(wolf->transform().position().x, 2, 1e-3f);
    lk::Time::SetTimeScale(1);
}

TEST_F(Combat, AStrikeToExactlyZeroKills) {
    BasicEntity* human = Place(kHuman, {-4, 0, 0});
    BasicEntity* wolf = Place(kWolf, {4, 0, 0});
    // The human's attack of 2 takes this to exactly 0, the boundary between surviving and dying.
    wolf->D_hp = 2;
    lk::Ref<BasicEntity> w(wolf);
    // Target and state are set by hand, so the strike starts at once although the two stand 8
    // units apart.
    human->targetBasicEntity = wolf;
    human->basicState = BasicState::attack;
    human->AttackOther();
    h.Frames(20);
    EXPECT_FALSE(w.Alive());
    EXPECT_EQ(human->basicState, BasicState::normal);
    EXPECT_EQ(human->gameObject()->layer(), lk::Layers::NameToLayer("gameCollider"));
    EXPECT_EQ(h.CheckInvariant(), "");
}

TEST_F(Combat, TheLastHumanDyingStopsGameTime) {
    BasicEntity* human = Place(kHuman, {0, 0, 0});
    human->RedHp(human->D_hp);
    EXPECT_EQ(lk::Time::timeScale(), 0.f);
    EXPECT_EQ(GameControll::Instance()->killHuman.size(), 1u);
    lk::Time::SetTimeScale(1);
}
}  // namespace
