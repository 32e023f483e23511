#include "table/BasicEntityRateManager.hpp"

#include "TableKit.hpp"
#include "platform/Time.hpp"

namespace {
// A crafting row of two ores that nothing in the fixture tables matches first.
Compose1Entity OreRow(int time, int product, const std::string& consumed) {
    Compose1Entity row;
    row.ID = 9001;
    row.time = time;
    row.compose_getID = product;
    row.compose_data = consumed;
    row.compose_human = 0;
    return row;
}

/// Frames until the stack's timer has ended; the number of times its time left went down.
int StepsUntilDone(TableKit& k, const RateInfoPtr& info) {
    int steps = 0;
    float last = info->leavetime;
    for (int frame = 0; frame < 60 * 20 && k.rates().IsRunning(info); ++frame) {
        k.Frames(1);
        if (info->leavetime != last) ++steps;
        last = info->leavetime;
    }
    return steps;
}
}  // namespace

TEST(BasicEntityRateManager, RowsCompleteAfterTheirStepCount) {
    struct Case {
        int time, steps;
    };
    // The first step runs when the timer starts; single precision gives 3 s one step more.
    const Case cases[] = {{1, 10 - 1}, {3, 31 - 1}};
    for (const Case& c : cases) {
        TableKit k;
        ASSERT_TRUE(k.ok()) << k.h.errorText();
        Compose1Entity row = OreRow(c.time, 0, "0");
        k.dm().D_compose1List.Add(row.ID, &row);
        ParentEntity* stack = k.Column({fx::kOre, fx::kOre});
        ASSERT_EQ(stack->NowEntityInfo()->D_Compose1Entity, &row);
        RateInfoPtr info = stack->NowEntityInfo()->RateInfo;
        EXPECT_NEAR(info->leavetime, static_cast<float>(c.time) - 0.1f, 1e-5);  // one step in at once
        EXPECT_TRUE(stack->GetTopParent()->loadingrect->activeSelf());
        EXPECT_EQ(StepsUntilDone(k, info), c.steps) << c.time;
        EXPECT_LE(info->leavetime, 0.f);
        EXPECT_FALSE(stack->GetTopParent()->loadingrect->activeSelf());  // completion hides the bar
        EXPECT_EQ(k.Invariant(), "");
    }
}

TEST(BasicEntityRateManager, EveryChangeRestartsFromFullTime) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kField, fx::kQi});
    ASSERT_EQ(stack->NowEntityInfo()->EntityState, EntityState::output);
    k.Seconds(3);
    RateInfoPtr before = stack->NowEntityInfo()->RateInfo;
    EXPECT_LT(before->leavetime, 8.f);
    k.em().ParentUnderBasic(stack, k.Spawn(fx::kFruit, 3, 0));
    RateInfoPtr after = stack->NowEntityInfo()->RateInfo;
    ASSERT_NE(after, before);
    EXPECT_FALSE(k.rates().IsRunning(before));
    EXPECT_NEAR(after->allneedtime, 10.f, 1e-5);
    EXPECT_NEAR(after->leavetime, 9.9f, 1e-5);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(BasicEntityRateManager, StoppedGameTimeHoldsTheTimer) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kField, fx::kQi});
    RateInfoPtr info = stack->NowEntityInfo()->RateInfo;
    k.Seconds(2);
    float held = info->leavetime;
    lk::Time::SetTimeScale(0);
    k.Seconds(3);
    EXPECT_EQ(info->leavetime, held);
    lk::Time::SetTimeScale(1);
    k.Seconds(1);
    EXPECT_LT(info->leavetime, held - 0.5f);
}

TEST(BasicEntityRateManager, ARowOfNoTimeCompletesOnceItsStateIsStored) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    Compose1Entity row = OreRow(0, fx::kWood, "20002|20002");
    k.dm().D_compose1List.Add(row.ID, &row);
    ParentEntity* stack = k.Column({fx::kOre, fx::kOre});
    // Not completed inside the join: the stack knows what it runs, and both ores are still there.
    ASSERT_EQ(stack->NowEntityInfo()->D_Compose1Entity, &row);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(k.Invariant(), "");
    k.Seconds(0.5f);
    EXPECT_EQ(k.CountOf(fx::kOre), 0);
    EXPECT_EQ(k.CountOf(fx::kWood), 1);
    EXPECT_TRUE(k.em().Stacks().empty());
    EXPECT_EQ(k.Invariant(), "");
}

TEST(BasicEntityRateManager, StartAndStopIgnoreWhatTheyCannotDo) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kField, fx::kQi});
    RateInfoPtr info = stack->NowEntityInfo()->RateInfo;
    float left = info->leavetime;
    k.rates().StartRate(info);  // already runs: no second routine, no extra step
    EXPECT_EQ(info->leavetime, left);
    k.rates().StartRate(nullptr);
    k.rates().StopRate(nullptr);
    k.rates().StopRate(std::make_shared<RateInfo>());
    EXPECT_TRUE(k.rates().IsRunning(info));
    k.rates().StopAll();
    EXPECT_TRUE(k.rates().loadingInfoCor.empty());
    k.Seconds(1);
    EXPECT_EQ(info->leavetime, left);
}
