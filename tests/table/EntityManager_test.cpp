/*
 * Checks how cards join into stacks and come apart again, by calling the entity manager directly
 * instead of dragging. Joining puts the first argument's cards on top, hangs the others below and
 * combines their record groups into one; splitting reverses this, and a part of one plain card
 * becomes loose again. The hierarchy, layers, sorting order, box size and saved groups all have to
 * change together, so each test compares some of them and most end with k.Invariant(), which is
 * empty when the bookkeeping agrees. Where objects may have been removed, a frame runs first.
 */
#include "table/EntityManager.hpp"

#include <algorithm>

#include "TableKit.hpp"

namespace {
// Places n cards one unit apart along x, starting at 0, and returns them in spawn order.
std::vector<BasicEntity*> Spawned(TableKit& k, int id, int n) {
    std::vector<BasicEntity*> out;
    for (int i = 0; i < n; ++i) out.push_back(k.Spawn(id, static_cast<float>(i), 0));
    return out;
}

// A loose card has no stack, is on the layer of single cards and hangs directly under the table
// root. All three are tested because a half-finished split could leave one of them behind.
bool Loose(TableKit& k, BasicEntity* c) {
    return c->ParentEntityInfo() == nullptr && k.Layer(c) == TableKit::L("gameCollider") &&
           c->transform().parent() == k.em().TableRoot();
}
}  // namespace

TEST(EntityManager, LooseCardOnLooseCardMakesAStack) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* o = k.Spawn(fx::kWood, 0, 0);
    BasicEntity* d = k.Spawn(fx::kWood, 2, 0);
    size_t groups = k.Groups();
    k.em().SetOneBasicEntityToParent(o, d);
    ParentEntity* stack = o->ParentEntityInfo();
    ASSERT_NE(stack, nullptr);
    // The stack is a component on the top card's own object, not an object of its own.
    EXPECT_EQ(stack->gameObject(), o->gameObject());
    EXPECT_EQ(d->ParentEntityInfo(), stack);
    EXPECT_EQ(k.Layer(o), TableKit::L("parent"));
    EXPECT_EQ(k.Layer(d), TableKit::L("child"));
    EXPECT_EQ(d->gameObject()->tag(), "child");
    EXPECT_EQ(TableKit::Order(o), 0);
    EXPECT_EQ(TableKit::Order(d), 1);
    // One more card adds 0.25 to the 1.3 high box, and the centre moves down by half of that. The
    // top edge stays at 0.65 (1.55 / 2 - 0.125), level with the top card.
    EXPECT_NEAR(TableKit::Box(o)->size().y, 1.55f, 1e-5);
    EXPECT_NEAR(TableKit::Box(o)->offset().y, -0.125f, 1e-5);
    // Two groups of one record become one group of two.
    EXPECT_EQ(k.Groups(), groups - 1);
    ASSERT_EQ(stack->_dataInfos->size(), 2u);
    // The group holds the cards' own record objects in column order, so updating a card's record
    // also updates the saved stack.
    EXPECT_EQ((*stack->_dataInfos)[0], o->basicEntityInfo);
    EXPECT_EQ((*stack->_dataInfos)[1], d->basicEntityInfo);
    EXPECT_EQ(k.em().Stacks(), std::vector<ParentEntity*>{stack});
    EXPECT_EQ(k.Invariant(), "");
}

// A producer works without a second card, so it needs a stack to carry its state and timer from
// the start. It still counts as one group, which the stack and the user's list share.
TEST(EntityManager, ProducerCardIsAOneCardStackAtOnce) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    size_t groups = k.Groups();
    BasicEntity* bowl = k.Spawn(fx::kBowl);
    ParentEntity* stack = bowl->ParentEntityInfo();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(k.Groups(), groups + 1);
    EXPECT_EQ(k.user().basicEntityInfos.back(), stack->_dataInfos);
    EXPECT_EQ(stack->NowEntityInfo()->EntityState, EntityState::output);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManager, MergedStacksKeepColumnOrder) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* s = k.Column({fx::kWood, fx::kWood}, 0, 0);
    ParentEntity* t = k.Column({fx::kOre, fx::kOre, fx::kOre}, 3, 0);
    // The expected order is collected before the merge, because t no longer exists as a stack
    // afterwards.
    std::vector<BasicEntity*> expect = s->SetChildrens();
    for (auto* c : t->SetChildrens()) expect.push_back(c);
    k.em().ItemsParentMerge(s, t);
    EXPECT_EQ(s->SetChildrens(), expect);
    EXPECT_EQ(k.em().Stacks(), std::vector<ParentEntity*>{s});
    EXPECT_EQ(expect[3]->transform().parent(), expect[2]->childTrans);  // only T's top re-attached ...
    // The cards further up keep the parent they had; the sorting order, however, is renumbered
    // from 0 to 4 through the whole column.
    EXPECT_EQ(expect[2]->transform().parent(), expect[1]->childTrans);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TableKit::Order(expect[static_cast<size_t>(i)]), i);
    // Five cards give 1.3 + 4 * 0.25 = 2.3, with the centre half of the added 1.0 lower.
    EXPECT_NEAR(TableKit::Box(expect[0])->size().y, 2.3f, 1e-5);
    EXPECT_NEAR(TableKit::Box(expect[0])->offset().y, -0.5f, 1e-5);
    k.Frames(1);
    EXPECT_EQ(k.Invariant(), "");
}

// The loose card becomes the top, so the new stack belongs to it and the dropped one disappears
// from the list. Three cards make a box of 1.3 + 2 * 0.25 = 1.8.
TEST(EntityManager, StackDroppedOnLooseCardHangsBelowIt) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* top = k.Spawn(fx::kWood, 0, 0);
    ParentEntity* t = k.Column({fx::kOre, fx::kOre}, 3, 0);
    std::vector<BasicEntity*> below = t->SetChildrens();
    k.em().BasicUnderParent(top, t);
    ParentEntity* s = top->ParentEntityInfo();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SetChildrens(), (std::vector<BasicEntity*>{top, below[0], below[1]}));
    EXPECT_EQ(k.em().Stacks(), std::vector<ParentEntity*>{s});
    EXPECT_NEAR(TableKit::Box(top)->size().y, 1.8f, 1e-5);
    k.Frames(1);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManager, SplitAtACardInEveryShape) {
    struct Case {
        int n, at;
        std::vector<size_t> upper, lower;  // resulting stack sizes; 1 means a loose card
    };
    // The card at index `at` goes with the lower part. For {5, 2}, cards 0 and 1 stay together and
    // cards 2, 3 and 4 form a new stack; for {2, 1} both cards end up loose.
    const Case cases[] = {
        {2, 1, {1}, {1}}, {3, 1, {1}, {2}}, {3, 2, {2}, {1}}, {5, 2, {2}, {3}}, {4, 3, {3}, {1}},
    };
    for (const Case& c : cases) {
        TableKit k;
        ASSERT_TRUE(k.ok()) << k.h.errorText();
        ParentEntity* stack = k.Column(std::vector<int>(static_cast<size_t>(c.n), fx::kWood));
        std::vector<BasicEntity*> cards = stack->SetChildrens();
        k.em().SplitParentEntity(stack, cards[static_cast<size_t>(c.at)]);
        k.Frames(1);
        auto sizeOf = [&](BasicEntity* card) -> size_t {
            ParentEntity* p = card->ParentEntityInfo();
            return p ? p->SetChildrens().size() : 1;
        };
        EXPECT_EQ(sizeOf(cards[0]), c.upper[0]) << c.n << "/" << c.at;
        EXPECT_EQ(sizeOf(cards[static_cast<size_t>(c.at)]), c.lower[0]) << c.n << "/" << c.at;
        // With two or more cards below the cut, the card at the cut becomes a top card: it leaves
        // its old anchor for the table root and drops the "child" tag.
        if (c.lower[0] >= 2) {
            ParentEntity* lower = cards[static_cast<size_t>(c.at)]->ParentEntityInfo();
            EXPECT_EQ(lower->GetTopParent(), cards[static_cast<size_t>(c.at)]);
            EXPECT_EQ(cards[static_cast<size_t>(c.at)]->transform().parent(), k.em().TableRoot());
            EXPECT_EQ(cards[static_cast<size_t>(c.at)]->gameObject()->tag(), "normal");
        } else {
            EXPECT_TRUE(Loose(k, cards[static_cast<size_t>(c.at)]));
        }
        if (c.upper[0] == 1) {
            EXPECT_TRUE(Loose(k, cards[0]));
        }
        EXPECT_EQ(k.Invariant(), "") << c.n << "/" << c.at;
    }
}

// There is nothing above the top card to separate, so the same stack must keep the same cards in
// the same order.
TEST(EntityManager, SplitAtTheTopCardChangesNothing) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood, fx::kWood});
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    k.em().SplitParentEntity(stack, cards[0]);
    EXPECT_EQ(stack->SetChildrens(), cards);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManager, TakingOneCardOutInEveryShape) {
    struct Case {
        int n, take;
        std::vector<int> after;  // size of the holder of each card other than the taken one, in order
    };
    // The gap is not closed: what lay above and what lay below the taken card stay apart. Taking
    // index 2 of 5 leaves two pairs, so each remaining card reports 2; taking the middle of 3
    // leaves two loose cards, reported as 1 and 1.
    const Case cases[] = {
        {2, 0, {1}}, {2, 1, {1}}, {3, 0, {2, 2}}, {3, 1, {1, 1}}, {3, 2, {2, 2}}, {5, 2, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        TableKit k;
        ASSERT_TRUE(k.ok()) << k.h.errorText();
        ParentEntity* stack = k.Column(std::vector<int>(static_cast<size_t>(c.n), fx::kWood));
        std::vector<BasicEntity*> cards = stack->SetChildrens();
        BasicEntity* taken = cards[static_cast<size_t>(c.take)];
        k.em().SplitOneBasicEntity(taken);
        k.Frames(1);
        EXPECT_TRUE(Loose(k, taken)) << c.n << "/" << c.take;
        std::vector<int> sizes;
        for (auto* card : cards)
            if (card != taken) sizes.push_back(card->ParentEntityInfo() ? card->ParentEntityInfo()->Count() : 1);
        EXPECT_EQ(sizes, c.after) << c.n << "/" << c.take;
        EXPECT_EQ(k.Invariant(), "") << c.n << "/" << c.take;
    }
}

TEST(EntityManager, TakingACardOutOfARunningRecipeRetestsTheRest) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    // Human, wood, wood runs the cave recipe; without the last wood it is the ore recipe.
    ParentEntity* stack = k.Column({fx::kQi, fx::kWood, fx::kWood, fx::kOre});
    ASSERT_EQ(stack->NowEntityInfo()->EntityState, EntityState::compose1);
    RateInfoPtr old = stack->NowEntityInfo()->RateInfo;
    k.Seconds(1);
    // Removes the second wood. The ore below it is cut off as well, so human and wood remain and
    // match row 302.
    k.em().SplitOneBasicEntity(stack->SetChildrens()[2]);
    EXPECT_FALSE(k.rates().IsRunning(old));
    ASSERT_EQ(stack->NowEntityInfo()->EntityState, EntityState::compose1);
    EXPECT_EQ(stack->NowEntityInfo()->D_Compose1Entity->ID, 302);
    // The new row starts from its full 5 s, less the 0.1 s step taken at once; the second already
    // spent on the old recipe doesn't count.
    EXPECT_NEAR(stack->NowEntityInfo()->RateInfo->leavetime, 4.9f, 1e-4);
    k.Frames(1);
    EXPECT_EQ(k.Invariant(), "");
}

// The table holds loose cards, a three-card stack and a producer, so each kind of holder has to be
// cleared, along with its saved group.
TEST(EntityManager, DisposeClearsTheTable) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    Spawned(k, fx::kFruit, 2);
    k.Column({fx::kWood, fx::kWood, fx::kWood}, 4, 0);
    k.Spawn(fx::kBowl, -4, 0);
    k.em().Dispose();
    k.Frames(1);
    EXPECT_TRUE(k.em().Cards().empty());
    EXPECT_TRUE(k.em().Stacks().empty());
    EXPECT_TRUE(k.user().basicEntityInfos.empty());
    EXPECT_EQ(k.Invariant(), "");
}

TEST(EntityManager, RestoredStackCardsLeaveWithAGroupOfTheirOwn) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    auto group = std::make_shared<EntityGroup>();
    for (int i = 0; i < 3; ++i) {
        auto rec = std::make_shared<BasicEntityInfo>();
        rec->ID = fx::kWood;
        rec->Attack = rec->MaxAttack = 1;
        rec->x = static_cast<float>(i);
        group->push_back(rec);
    }
    k.user().basicEntityInfos.push_back(group);
    // Rebuilds the table from the user's groups: the three records in one group come back as one
    // stack.
    GameControll::Instance()->Init();
    ASSERT_EQ(k.em().Stacks().size(), 1u);
    ParentEntity* stack = k.em().Stacks()[0];
    ASSERT_EQ(stack->Count(), 3);
    // The stack is rebuilt with a group of its own, and the loaded one must leave the list. If
    // both stayed, the same cards would be saved twice.
    for (auto& g : k.user().basicEntityInfos) EXPECT_NE(g, group);
    EXPECT_EQ(k.Invariant(), "");
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    k.em().SplitOneBasicEntity(cards[2]);
    EXPECT_EQ(k.Invariant(), "");
    // The card that left must hold a group with just its own record, not the one it shared with
    // the other two.
    ASSERT_EQ(cards[2]->basicEntityInfos->size(), 1u);
    EXPECT_EQ(cards[2]->basicEntityInfos->front(), cards[2]->basicEntityInfo);
    k.em().SplitOneBasicEntity(cards[1]);
    EXPECT_EQ(k.Invariant(), "");
    // Taking the second card leaves only one behind, so the stack dissolves and three loose cards
    // have three groups.
    EXPECT_EQ(k.Groups(), 3u);
}
