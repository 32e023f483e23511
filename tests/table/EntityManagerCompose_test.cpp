// Completion of crafting, boost, special and producer rows.
#include "table/EntityManager.hpp"

#include <algorithm>

#include "TableKit.hpp"

namespace {
// Counts all cards of the given ids, not just new ones, so it equals the yield only when the table
// held none of them before. It serves producers whose product may be one of several ids.
int NewCards(TableKit& k, const std::vector<int>& ids) {
    int n = 0;
    for (int id : ids) n += k.CountOf(id);
    return n;
}
}  // namespace

// Both woods are used up, which leaves the human alone. One card is no stack, so it must get back
// the layer and the 1.3 high box of a loose card.
TEST(EntityManagerCompose, CraftingMakesTheProductAndDissolvesToTheHuman) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kQi, fx::kWood, fx::kWood});
    BasicEntity* human = stack->GetTopParent();
    ASSERT_EQ(stack->NowEntityInfo()->D_Compose1Entity->ID, 301);
    // The row takes 10 s; the extra half second lets the timer finish its last step.
    k.Seconds(10.5f);
    EXPECT_EQ(k.CountOf(fx::kCave), 1);
    EXPECT_EQ(k.CountOf(fx::kWood), 0);
    EXPECT_EQ(human->ParentEntityInfo(), nullptr);
    EXPECT_EQ(human->gameObject()->layer(), TableKit::L("gameCollider"));
    EXPECT_NEAR(TableKit::Box(human)->size().y, 1.3f, 1e-5);
    EXPECT_TRUE(k.em().Stacks().empty());
    EXPECT_EQ(k.Invariant(), "");
}

// With three woods and a row that uses two, the wood directly under the human survives, because
// cards are taken from the bottom of the column upwards.
TEST(EntityManagerCompose, ConsumptionTakesTheLowestCardsFirst) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kQi, fx::kWood, fx::kWood, fx::kWood});
    BasicEntity* firstWood = stack->SetChildrens()[1];
    k.Seconds(10.5f);
    EXPECT_EQ(k.CountOf(fx::kWood), 1);
    EXPECT_EQ(stack->SetChildrens(), (std::vector<BasicEntity*>{stack->GetTopParent(), firstWood}));
    EXPECT_EQ(k.Invariant(), "");
    // It keeps its spent state until the next change.
    EXPECT_FALSE(stack->CanUnderChild());
}

// Qi starts with 2 attack and ends with 3, both current and maximum. The boost goes to the human
// further down, next to the elixir, and the stack lets its top card go afterwards.
TEST(EntityManagerCompose, BoostStrengthensTheHumanBelowTheTop) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kFoundation, fx::kQi, fx::kElixir1});
    ASSERT_EQ(stack->NowEntityInfo()->EntityState, EntityState::compose3);
    BasicEntity* top = stack->SetChildrens()[0];
    BasicEntity* boosted = stack->SetChildrens()[1];
    k.Seconds(5.5f);
    EXPECT_EQ(boosted->D_attack, 3);
    EXPECT_EQ(boosted->D_MaxAttack, 3);
    EXPECT_EQ(top->D_attack, 3);  // the human on top is not the one boosted
    EXPECT_EQ(top->ParentEntityInfo(), nullptr);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManagerCompose, SpecialRowSplitsItsHumanOff) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kCave, fx::kQi});
    ASSERT_EQ(stack->NowEntityInfo()->EntityState, EntityState::compose2);
    // The task is recorded as soon as the stack takes this state, before any time has passed.
    EXPECT_NE(std::find(k.user().overTaskid.begin(), k.user().overTaskid.end(), 109), k.user().overTaskid.end());
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    k.Seconds(10.5f);
    EXPECT_EQ(k.CountOf(fx::kRice), 1);
    EXPECT_EQ(cards[0]->ParentEntityInfo(), nullptr);
    EXPECT_EQ(cards[1]->ParentEntityInfo(), nullptr);
    EXPECT_TRUE(k.em().Stacks().empty());
    EXPECT_EQ(k.Invariant(), "");
}

// The bowl yields twice, 15 s apart, and is gone after the second rice. Between the two it has to
// stay a stack with a running timer, or the second yield would not come.
TEST(EntityManagerCompose, LoneProducerYieldsThenWearsOut) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* bowl = k.Spawn(fx::kBowl);
    k.Seconds(15.5f);
    EXPECT_EQ(k.CountOf(fx::kRice), 1);
    EXPECT_EQ(k.CountOf(fx::kBowl), 1);
    ASSERT_NE(bowl->ParentEntityInfo(), nullptr);  // still a one-card stack, running again
    EXPECT_EQ(bowl->ParentEntityInfo()->NowEntityInfo()->EntityState, EntityState::output);
    EXPECT_EQ(k.Invariant(), "");
    k.Seconds(15.5f);
    EXPECT_EQ(k.CountOf(fx::kRice), 2);
    EXPECT_EQ(k.CountOf(fx::kBowl), 0);
    EXPECT_TRUE(k.em().Stacks().empty());
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManagerCompose, WorkedProducerYieldsItsTimesThenLetsTheHumanGo) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kField, fx::kQi});
    BasicEntity* human = stack->SetChildrens()[1];
    // Each wait is half a second longer than the 10 s timer, so the checks fall at 10.5, 21 and
    // 31.5 s. The slack adds up to 1.5 s, too little for another yield to slip in.
    for (int yield = 1; yield <= 3; ++yield) {
        k.Seconds(10.5f);
        EXPECT_EQ(NewCards(k, {fx::kFruit, fx::kWood}), yield);
        EXPECT_EQ(k.Invariant(), "") << yield;
    }
    EXPECT_EQ(k.CountOf(fx::kField), 0);
    EXPECT_EQ(human->ParentEntityInfo(), nullptr);
    EXPECT_TRUE(k.em().Stacks().empty());
}

// Two producers, each with a human beneath it, share one column and one timer. A single completion
// must give one product from each.
TEST(EntityManagerCompose, EveryWorkedProducerYieldsOncePerCompletion) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    k.Column({fx::kField, fx::kQi, fx::kMine, fx::kFoundation});
    k.Seconds(10.5f);
    EXPECT_EQ(NewCards(k, {fx::kFruit, fx::kWood}), 1);
    EXPECT_EQ(k.CountOf(fx::kOre), 1);
    EXPECT_EQ(k.Invariant(), "");
}

// The stack component sits on its top card's object, so it can't outlive that card. The cards
// below need a new holder, or none if only one is left.
TEST(EntityManagerCompose, ConsumedTopCardLeavesTheRestOnTheTable) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (size_t rest : {1u, 2u, 3u}) {
        std::vector<int> ids{fx::kOre};
        ids.insert(ids.end(), rest, fx::kWood);
        ParentEntity* stack = k.Column(ids, 4.f * static_cast<float>(rest), 0);
        std::vector<BasicEntity*> cards = stack->SetChildrens();
        Compose1Entity row;
        row.compose_getID = 0;
        row.compose_data = "20002";
        // The finished state is set by hand and DeleteSpecial called directly, so no timer is
        // involved. The row is a local and has to live until that call has read it.
        auto info = std::make_shared<EntityInfo>();
        info->EntityState = EntityState::compose1;
        info->D_Compose1Entity = &row;
        stack->SetNowEntityInfo(info);
        // A Ref can still be asked whether its card lives after the card is destroyed; the raw
        // pointer could not.
        lk::Ref<BasicEntity> top(cards[0]);
        k.em().DeleteSpecial(stack);
        k.Frames(1);
        EXPECT_FALSE(top.Alive()) << rest;
        ParentEntity* holder = cards[1]->ParentEntityInfo();
        if (rest == 1) {
            EXPECT_EQ(holder, nullptr);
        } else {
            ASSERT_NE(holder, nullptr) << rest;
            EXPECT_EQ(holder->SetChildrens(), std::vector<BasicEntity*>(cards.begin() + 1, cards.end()));
            // The new top used to hang on the consumed card and must be moved to the table root,
            // or it would go down with its old parent.
            EXPECT_EQ(cards[1]->transform().parent(), k.em().TableRoot());
        }
        EXPECT_EQ(k.Invariant(), "") << rest;
    }
    // The three rounds leave 1 + 2 + 3 woods, so none was lost along with its ore.
    EXPECT_EQ(k.CountOf(fx::kWood), 6);
}

TEST(EntityManagerCompose, NothingListedConsumesNothing) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood, fx::kWood});
    stack->DeleteGoodIcons("0");
    // Neither entry names a card in this column. The list further down names wood twice and takes
    // exactly two of the three.
    stack->DeleteGoodIcons("30101|0101");
    EXPECT_EQ(stack->Count(), 3);
    stack->DeleteGoodIcons("20001|20001");
    k.Frames(1);
    EXPECT_EQ(k.CountOf(fx::kWood), 1);
}
