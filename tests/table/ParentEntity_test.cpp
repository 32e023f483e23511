/*
 * Exercises a stack of cards: its layout and collider, the states in which it accepts cards, the
 * trimming and re-hanging of its children, its removal, its progress bar and the data row its
 * cards match. Each test builds its own TableKit and lets Column join spawned cards, first on top.
 * Results are then read back from the cards, from the stack's _dataInfos and from the groups in
 * the user data, which must keep agreeing with each other.
 */
#include "table/ParentEntity.hpp"

#include <algorithm>

#include "TableKit.hpp"

TEST(ParentEntity, ColumnHangsDownwardWithGrowingCollider) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (int n = 2; n <= 5; ++n) {
        std::vector<int> ids(static_cast<size_t>(n), fx::kWood);
        // The columns stand 3 units apart (x runs -3, 0, 3, 6), so the stacks left by earlier
        // passes stay clear of colliders that are 1.1 wide.
        ParentEntity* stack = k.Column(ids, 3.f * static_cast<float>(n) - 9.f, 0);
        std::vector<BasicEntity*> cards = stack->SetChildrens();
        ASSERT_EQ(cards.size(), static_cast<size_t>(n));
        lk::BoxCollider2D* box = TableKit::Box(cards[0]);
        EXPECT_NEAR(box->size().x, 1.1f, 1e-5) << n;
        // Each card after the first adds 0.25 to the height, and the offset drops by half of that,
        // so the top edge stays put. For three cards the height is 1.8 and the offset -0.25, which
        // gives a top edge at 0.65, the same as for a single card of 1.3.
        EXPECT_NEAR(box->size().y, 1.3f + 0.25f * static_cast<float>(n - 1), 1e-5) << n;
        EXPECT_NEAR(box->offset().x, 0.f, 1e-5) << n;
        EXPECT_NEAR(box->offset().y, -0.125f * static_cast<float>(n - 1), 1e-5) << n;
        EXPECT_EQ(k.Layer(cards[0]), TableKit::L("parent"));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(TableKit::Order(cards[static_cast<size_t>(i)]), i) << n;
            EXPECT_EQ(cards[static_cast<size_t>(i)]->canvas->sortingOrder, i) << n;
        }
        for (int i = 1; i < n; ++i) {
            BasicEntity* c = cards[static_cast<size_t>(i)];
            EXPECT_EQ(k.Layer(c), TableKit::L("child"));
            EXPECT_EQ(c->gameObject()->tag(), "child");
            EXPECT_NEAR(c->transform().position().y - cards[static_cast<size_t>(i - 1)]->transform().position().y,
                        -0.25f, 1e-4);
        }
        EXPECT_EQ(k.Invariant(), "");
    }
}

TEST(ParentEntity, TakesCardsOnlyWhileIdleOrProducing) {
    struct Case {
        EntityState state;
        bool takes;
    };
    const Case cases[] = {{EntityState::normal, true},
                          {EntityState::output, true},
                          {EntityState::compose1, false},
                          {EntityState::compose2, false},
                          {EntityState::compose3, false}};
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood});
    for (const Case& c : cases) {
        // A bare info carrying nothing but the state replaces the stack's own, so the answer
        // depends on the state and not on which cards lie in the column.
        auto info = std::make_shared<EntityInfo>();
        info->EntityState = c.state;
        stack->SetNowEntityInfo(info);
        EXPECT_EQ(stack->CanUnderChild(), c.takes) << static_cast<int>(c.state);
    }
}

TEST(ParentEntity, KeepingTheFirstCardsKeepsTheirRecordsOnly) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood, fx::kWood, fx::kWood});
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    // Held from before the call so that the pointer can be compared afterwards: the list must be
    // shortened in place, because a new list would no longer be the group that the save refers to.
    EntityGroupPtr list = stack->_dataInfos;
    stack->SetSetChildrens({cards[0], cards[1]});
    EXPECT_EQ(stack->_dataInfos, list);  // the same group of the save
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], cards[0]->basicEntityInfo);
    EXPECT_EQ((*list)[1], cards[1]->basicEntityInfo);
    EXPECT_EQ(cards[3]->ParentEntityInfo(), stack);  // nothing else changes
}

TEST(ParentEntity, ResettingTheColumnClosesGaps) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood, fx::kWood});
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    // Card 1 leaves the column by hand; card 2 is left hanging from nothing of the stack.
    cards[2]->transform().SetParent(k.em().TableRoot(), true);
    // Far from the column, so the position check below can pass only if AllResetChild really moves
    // the card back.
    cards[2]->transform().SetPosition({5, 5, 0});
    stack->RemoveOneItem(cards[1]);
    stack->AllResetChild();
    EXPECT_EQ(cards[2]->transform().parent(), cards[0]->childTrans);
    // Card 2 now hangs directly from card 0, one step of 0.25 below it instead of the two steps it
    // had while card 1 lay between them.
    EXPECT_NEAR(cards[2]->transform().position().y, cards[0]->transform().position().y - 0.25f, 1e-4);
    EXPECT_EQ(TableKit::Order(cards[2]), 2);  // orders are not renumbered

    // With one card left there is nothing to re-hang, and the reset must leave that card exactly
    // where it was.
    ParentEntity* single = k.Column({fx::kWood, fx::kWood}, 4, 0);
    BasicEntity* lone = single->SetChildrens()[0];
    lk::Vec3 at = lone->transform().position();
    single->RemoveOneItem(single->SetChildrens()[1]);
    single->AllResetChild();
    EXPECT_EQ(lone->transform().position(), at);
}

TEST(ParentEntity, DestroyedTopCardTakesTheStackOut) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    // A card outside the stack, there to show that the removal takes the stack's three cards and
    // no others.
    BasicEntity* loose = k.Spawn(fx::kQi, 5, 0);
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood, fx::kWood});
    EntityGroupPtr list = stack->_dataInfos;
    BasicEntity* top = stack->GetTopParent();
    top->gameObject()->scene().Destroy(top->gameObject());
    // Destruction is only pending after Destroy; a frame has to run before the registry and the
    // save are checked.
    k.Frames(1);
    EXPECT_TRUE(k.em().Stacks().empty());
    for (auto& g : k.user().basicEntityInfos) EXPECT_NE(g, list);
    ASSERT_EQ(k.em().Cards().size(), 1u);
    EXPECT_EQ(k.em().Cards()[0], loose);
    EXPECT_EQ(k.Invariant(), "");
}

TEST(ParentEntity, BarShowsOnTheTopCardOnly) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kWood, fx::kWood});
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    stack->SetLoadingRect(0.4f);
    EXPECT_TRUE(cards[0]->loadingrect->activeSelf());
    EXPECT_NEAR(cards[0]->loading->fillAmount, 0.4f, 1e-6);
    EXPECT_FALSE(cards[1]->loadingrect->activeSelf());
    stack->HideLoadingRect();
    EXPECT_FALSE(cards[0]->loadingrect->activeSelf());
}

TEST(ParentEntity, TestPicksTheFirstKindThatMatches) {
    struct Case {
        std::vector<int> column;
        EntityState state;
        int row;  // ID of the matched row, 0 for none
        int task; // task marked achieved by the match, 0 for none
    };
    // Columns are listed from the top card down. One kWood under kQi expects row 302, while two
    // expect row 301, so the number of cards matters as well as their kind.
    const Case cases[] = {
        {{fx::kWood, fx::kWood}, EntityState::normal, 0, 0},
        {{fx::kQi, fx::kWood}, EntityState::compose1, 302, 0},
        {{fx::kQi, fx::kWood, fx::kWood}, EntityState::compose1, 301, 0},
        // Boost before crafting, though both match.
        {{fx::kFoundation, fx::kQi, fx::kElixir1, fx::kWood, fx::kWood}, EntityState::compose3, 4001, 0},
        {{fx::kCave, fx::kQi}, EntityState::compose2, 3001, 109},
        {{fx::kField, fx::kQi}, EntityState::output, fx::kField, 103},
        {{fx::kMine, fx::kQi}, EntityState::output, fx::kMine, 105},
        {{fx::kQi, fx::kField}, EntityState::normal, 0, 0},  // the human must work from below
    };
    for (const Case& c : cases) {
        // A new kit for each case, since a task left in overTaskid by an earlier case could
        // satisfy the task check below.
        TableKit k;
        ASSERT_TRUE(k.ok()) << k.h.errorText();
        ParentEntity* stack = k.Column(c.column);
        EntityInfoPtr info = stack->NowEntityInfo();
        EXPECT_EQ(info->EntityState, c.state) << c.row;
        // Takes the ID from the first row pointer that is set, or 0 when none is. For kField above
        // kQi that is the output row, whose ID equals kField; the state check above tells which
        // kind of match it was.
        int row = info->D_Compose1Entity   ? info->D_Compose1Entity->ID
                  : info->D_Compose2Entity ? info->D_Compose2Entity->ID
                  : info->D_Compose3Entity ? info->D_Compose3Entity->ID
                  : info->D_outputEntity   ? info->D_outputEntity->ID
                                           : 0;
        EXPECT_EQ(row, c.row);
        // A rate entry exists and runs exactly when something matched. In the normal cases
        // RateInfo is null, and IsRunning is expected to answer false for it.
        EXPECT_EQ(info->RateInfo != nullptr, c.state != EntityState::normal) << c.row;
        EXPECT_EQ(k.rates().IsRunning(info->RateInfo), c.state != EntityState::normal) << c.row;
        if (c.task) {
            const auto& done = k.user().overTaskid;
            EXPECT_NE(std::find(done.begin(), done.end(), c.task), done.end()) << c.task;
        }
    }
}
