/*
 * Drives the table through a full game: feeding, death and recovery, the change of year, restoring
 * saved groups, packs and recipes, dragging, and the layout of the view. Tests place cards or
 * rewrite the saved user data, let frames pass, and then compare the cards on the table with the
 * saved groups. Init rebuilds the table from userData, so the restoring tests fill that first.
 * Several tests end with the harness's CheckInvariant, which returns an empty text when it finds
 * nothing wrong.
 */
#include "flow/GameControll.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "platform/Input.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Time.hpp"
#include "screens/CardEndView.hpp"
#include "screens/UIManager.hpp"
#include "support/GameHarness.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
constexpr int kHuman = 10102;
constexpr int kFruit = 30101;  // nourishment 2
constexpr int kWood = 20001;

// A saved card of item id at x.
BasicEntityInfoPtr Saved(int id, float x) {
    // Only the ID and x are set, so the card is restored from a record whose other members hold
    // their defaults.
    auto r = std::make_shared<BasicEntityInfo>();
    r->ID = id;
    r->x = x;
    return r;
}

struct Table : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        ASSERT_TRUE(h.ok()) << h.errorText();
        ASSERT_TRUE(h.NewGame());
        h.Seconds(1.5f);
    }
    GameControll& gc() { return *GameControll::Instance(); }
    DataManager& dm() { return *DataManager::Instance(); }
    EntityManager& em() { return *EntityManager::GetInstance(); }
    BasicEntity* Place(int id, lk::Vec3 at) { return gc().InitItem(dm().D_itemList.Find(id), at, false); }
    std::vector<BasicEntity*> CardsWithId(int id) {
        std::vector<BasicEntity*> out;
        for (BasicEntity* c : em().Cards())
            if (c->ItemId() == id) out.push_back(c);
        return out;
    }
};

TEST_F(Table, FeedingFollowsTheWorkedExample) {
    BasicEntity* first = Place(kFruit, {-4, 0, 0});
    BasicEntity* second = Place(kFruit, {-2, 0, 0});
    BasicEntity* third = Place(kFruit, {0, 0, 0});
    // For food, D_attack is the nourishment left. The three values differ so that the order in
    // which food is used up can be read from the results.
    first->D_attack = 4;
    second->D_attack = 3;
    third->D_attack = 5;
    BasicEntity* a = Place(kHuman, {3, -2, 0});
    BasicEntity* b = Place(kHuman, {5, -2, 0});
    lk::Ref<BasicEntity> r1(first), r2(second), r3(third);

    // The demand of 5 runs through the food in order of placing. The first has 4 and drops to -1,
    // leaving a demand of 1; the second goes from 3 to 2, and the third is not touched. A negative
    // value thus marks food that is used up and still carries what it could not cover.
    gc().DepleteFood(5, b);
    EXPECT_EQ(first->D_attack, -1);
    EXPECT_EQ(second->D_attack, 2);
    EXPECT_EQ(third->D_attack, 5);
    h.Frames(19);
    EXPECT_FALSE(r1.Alive());
    ASSERT_TRUE(r2.Alive());

    ASSERT_TRUE(gc().HasDepleteFood(5));
    // Read before feeding, because the human may be pushed away once the food arrives.
    lk::Vec3 place = a->transform().position();
    // The second food goes from 2 to -3 and leaves a demand of 3, which takes the third from 5 to
    // 2.
    gc().DepleteFood(5, a);
    EXPECT_EQ(second->D_attack, -3);
    EXPECT_EQ(third->D_attack, 2);
    h.Frames(19);
    EXPECT_FALSE(r2.Alive());
    ASSERT_TRUE(r3.Alive());
    // It flew to where the human stood (the touch pushes both apart only afterwards).
    EXPECT_LT(lk::Vec3::Distance(third->transform().position(), place), 0.1f);
    EXPECT_EQ(h.CheckInvariant(), "");
}

TEST_F(Table, DeadHumansComeBackAtTheirRecordedMaximum) {
    BasicEntity* human = Place(kHuman, {1, -1, 0});
    // Both maxima are set away from the card's starting values, so the checks below show that the
    // record of the dead card is used and not the plain table row. Health comes back full at 9.
    human->D_MaxHp = 9;
    human->D_MaxAttack = 4;
    gc().KillHuman(human);
    h.Frames(2);
    ASSERT_EQ(gc().killHuman.size(), 1u);
    EXPECT_EQ(gc().GetHumanNum(), 0);
    gc().RecoverHuman();
    EXPECT_TRUE(gc().killHuman.empty());
    auto back = CardsWithId(kHuman);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->D_hp, 9);
    EXPECT_EQ(back[0]->D_MaxAttack, 4);
    EXPECT_NEAR(back[0]->transform().position().x, 1, 1e-4f);
}

TEST_F(Table, LeavingAGameForgetsItsDead) {
    gc().KillHuman(Place(kHuman, {0, 0, 0}));
    ASSERT_FALSE(gc().killHuman.empty());
    gc().OnDispose();
    EXPECT_TRUE(gc().killHuman.empty());
}

TEST_F(Table, TooManyCardsOpenTheCardLimitDialogUnlessWaived) {
    Place(kHuman, {0, -2, 0});
    int limit = dm().GetYearCard(dm().userData.year);
    // Ten cards per row, 1.2 apart across and 1.4 apart upwards, so cards of 1.1 by 1.3 do not
    // overlap and push each other. Card 12, for instance, stands at x = -3.6, y = 0.4.
    for (int i = 0; i < limit; ++i) Place(kWood, {-6.f + (i % 10) * 1.2f, -1.f + (i / 10) * 1.4f, 0});
    int year = dm().userData.year;
    gc().GetCanNextYear();
    auto* ui = UIManager::GetInstance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->cardEndView->IsShown());
    // The same 6 seconds are enough for the year to change in the second half, so an unchanged
    // year here means that the change was held back and not merely late.
    h.Seconds(6);
    EXPECT_EQ(dm().userData.year, year);

    // The waiver is cleared right after the call and the year still changes, so the flag is read
    // before GetCanNextYear returns.
    gc().isMax = true;
    gc().GetCanNextYear();
    gc().isMax = false;
    h.Seconds(6);
    EXPECT_EQ(dm().userData.year, year + 1);
}

TEST_F(Table, VisitorsComeInAYearOfBothPeriods) {
    struct Case {
        int fromYear;
        int traders, immortals;
    } cases[] = {{14, 1, 1}, {13, 0, 0}, {2, 1, 0}, {4, 0, 1}};
    for (const auto& c : cases) {
        // Visitors left from the case before would spoil the counts; the frame that follows lets
        // their removal take effect.
        for (BasicEntity* v : CardsWithId(1004)) v->DestoryGood();
        for (BasicEntity* v : CardsWithId(1005)) v->DestoryGood();
        h.Frames(1);
        Place(kHuman, {0, 0, 0});
        dm().userData.year = c.fromYear;
        // Started directly, so the card limit check in GetCanNextYear plays no part here.
        gc().StartCoroutine(gc().NextYear());
        h.Seconds(5);
        EXPECT_EQ(dm().userData.year, c.fromYear + 1);
        EXPECT_EQ(static_cast<int>(CardsWithId(1004).size()), c.traders) << "year " << c.fromYear + 1;
        EXPECT_EQ(static_cast<int>(CardsWithId(1005).size()), c.immortals) << "year " << c.fromYear + 1;
    }
}

TEST_F(Table, ARestoredProducerGroupIsOneStackWithTheProducerOnTop) {
    auto group =
        std::make_shared<EntityGroup>(EntityGroup{Saved(1101, 2), Saved(kWood, 2), Saved(kFruit, 2)});
    auto loose = std::make_shared<EntityGroup>(EntityGroup{Saved(kWood, -3)});
    // The loose group stands first to show that restoring the producer's stack leaves an unrelated
    // group alone.
    dm().userData.basicEntityInfos = {loose, group};
    gc().Init();
    h.Frames(2);
    auto producers = CardsWithId(1101);
    ASSERT_EQ(producers.size(), 1u);
    ParentEntity* stack = producers[0]->ParentEntityInfo();
    ASSERT_NE(stack, nullptr);
    std::vector<int> ids;
    for (BasicEntity* c : stack->SetChildrens()) ids.push_back(c->ItemId());
    EXPECT_EQ(ids, (std::vector<int>{1101, kWood, kFruit}));
    auto& groups = dm().userData.basicEntityInfos;
    EXPECT_EQ(groups.size(), 2u);
    // The stack must share its group object with the save list, and that object must be listed
    // once. A second entry would bring the same cards back twice on the next restore.
    EXPECT_EQ(std::count(groups.begin(), groups.end(), stack->_dataInfos), 1);
    EXPECT_EQ(h.CheckInvariant(), "");
}

TEST_F(Table, ASavedProducerBelowAnotherCardIsRestoredBesideTheStack) {
    // Here the producer sits in the middle of the column. All three cards must still reach the
    // table.
    auto group =
        std::make_shared<EntityGroup>(EntityGroup{Saved(kHuman, 1), Saved(1101, 1), Saved(kFruit, 1)});
    dm().userData.basicEntityInfos = {group};
    gc().Init();
    h.Frames(2);
    EXPECT_EQ(em().Cards().size(), 3u);
    EXPECT_EQ(h.CheckInvariant(), "");
}

TEST_F(Table, TheFirstPackDealsItsFixedRows) {
    // The fixed deal depends on this flag, which a new game sets and the first pack clears. Tests
    // that want ordinary draws switch it off themselves.
    ASSERT_TRUE(dm().userData.isfirst);
    BagIcon* bag = gc().InitBagOnPos(dm().D_bagPriceList.Find(102), {0, 2, 0}, false);
    ASSERT_NE(bag, nullptr);
    std::vector<int> ids;
    for (const BagEntity* b : bag->BagEntities) ids.push_back(b->ID);
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103}));
    EXPECT_FALSE(dm().userData.isfirst);
}

TEST_F(Table, PackDrawsFollowTheKindTheHumansAndTheStage) {
    dm().userData.isfirst = false;
    auto ids = [](BagIcon* bag) {
        std::vector<int> out;
        for (const BagEntity* b : bag->BagEntities) out.push_back(b->ID);
        return out;
    };
    // A kind-1 pack with no human on the table always holds the human row, plus times - 1 draws.
    auto first = ids(gc().InitBagOnPos(dm().D_bagPriceList.Find(101), {0, 2, 0}, false));
    // One human row and two draws make three, with the human row in front.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], 101);
    // Kind 2: no human chance; row 106 (stage 3) only from the third purchase of this pack on.
    for (int purchase = 1; purchase <= 2; ++purchase) {
        auto got = ids(gc().InitBagOnPos(dm().D_bagPriceList.Find(102), {2, 2, 0}, false));
        EXPECT_EQ(got.size(), 3u);
        for (int id : got) {
            EXPECT_NE(id, 101);
            EXPECT_NE(id, 106) << "purchase " << purchase;
        }
    }
    // Purchases are counted separately for each pack ID, with the ID as text for the key. The two
    // purchases of 102 above therefore stay short of the third, which would let row 106 in.
    EXPECT_EQ(dm().userData.bagtimes.Get("102"), 2);
    EXPECT_EQ(dm().userData.bagtimes.Get("101"), 1);
}

TEST_F(Table, APackKindWithNothingToDrawStillOpensAndGoesAway) {
    dm().userData.isfirst = false;
    // Built by hand rather than found in the table. It is passed by address, so it has to stay in
    // scope until the pack has gone.
    BagPriceEntity empty{900, "空包", "", 0, 77, 3};
    BagIcon* bag = gc().InitBagOnPos(&empty, {0, 2, 0}, false);
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->BagEntities.empty());
    size_t cards = em().Cards().size();
    // One call must be enough to open the pack and remove it, both from BagIcons and from the
    // saved bagInfos, even though there is nothing to deal.
    bag->ClickInfo();
    h.Seconds(1);
    EXPECT_TRUE(gc().BagIcons.empty());
    EXPECT_TRUE(dm().userData.bagInfos.empty());
    EXPECT_EQ(em().Cards().size(), cards);
}

TEST_F(Table, WithEveryRecipeKnownAnOpeningPlacesNoRecipe) {
    // A pool of the crafting-station recipes only, all of them known, and no more known recipes than
    // there are station rows: the draw has nothing left to give.
    for (auto& r : dm().D_compose1.Sheet1) r.show = 0;
    auto& known = dm().userData.peifang;
    known.clear();
    for (const auto& r : dm().D_compose2.Sheet1)
        if (r.show == 1) known.push_back(r.ID);
    ASSERT_LE(known.size(), dm().D_compose2.Sheet1.size());
    // A real copy is needed here, because known is a reference into the user data that the opening
    // may change.
    const auto before = known;
    dm().userData.isfirst = false;
    BagIcon* bag = gc().InitBagOnPos(dm().D_bagPriceList.Find(102), {0, 2, 0}, false);
    size_t drawn = bag->BagEntities.size();
    size_t cards = em().Cards().size();
    bag->ClickInfo();
    h.Seconds(1);
    EXPECT_EQ(known, before);
    // Each drawn row becomes one card, and a recipe would have added one more.
    EXPECT_EQ(em().Cards().size(), cards + drawn);
    EXPECT_TRUE(gc().BagIcons.empty());
    EXPECT_TRUE(dm().userData.bagInfos.empty());
}

TEST_F(Table, EachOpeningTeachesOneUnknownRecipe) {
    dm().userData.isfirst = false;
    // Copied before the opening; the list read afterwards is the live one.
    const auto before = dm().userData.peifang;
    BagIcon* bag = gc().InitBagOnPos(dm().D_bagPriceList.Find(102), {0, 2, 0}, false);
    bag->ClickInfo();
    h.Seconds(1);
    const auto& after = dm().userData.peifang;
    ASSERT_EQ(after.size(), before.size() + 1);
    // A newly learned recipe is appended at the end, so the last entry is the one that must not
    // have been known before.
    EXPECT_EQ(std::count(before.begin(), before.end(), after.back()), 0);
}

TEST_F(Table, PickingTheThirdCardOfFiveSplitsTheColumn) {
    std::vector<BasicEntity*> cards;
    // The cards start 2 units apart, at x from -5 to 3, so they do not touch before the drags.
    for (int i = 0; i < 5; ++i) cards.push_back(Place(kFruit, {float(-5 + 2 * i), -1, 0}));
    // Builds the column by dropping each card on the one before it, or on the column once there is
    // one. The drop point lies 0.25 lower per card, so card 2 is let go 0.5 below the first.
    for (int i = 1; i < 5; ++i) {
        h.Frames(1);
        lk::Vec3 to = cards[i - 1]->ParentEntityInfo() ? cards[0]->transform().position()
                                                       : cards[i - 1]->transform().position();
        h.Drag(cards[i]->transform().position().xy(), {to.x, to.y - 0.25f * i});
    }
    ParentEntity* stack = cards[0]->ParentEntityInfo();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->Count(), 5);
    // The strip of the third card that the fourth leaves uncovered.
    h.Drag(cards[2]->transform().position().xy() + lk::Vec2{0, 0.5f}, {4, 0});
    ASSERT_NE(cards[0]->ParentEntityInfo(), nullptr);
    // The picked card takes those below it along: cards 0 and 1 stay, while 2, 3 and 4 move as a
    // stack of three.
    EXPECT_EQ(cards[0]->ParentEntityInfo()->Count(), 2);
    ASSERT_NE(cards[2]->ParentEntityInfo(), nullptr);
    EXPECT_EQ(cards[2]->ParentEntityInfo()->Count(), 3);
    EXPECT_EQ(h.CheckInvariant(), "");
}
TEST_F(Table, ATappedPackOpensADraggedOneMovesAndIsSaved) {
    const BagPriceEntity* row = dm().D_bagPriceList.Find(102);
    // The first argument is an index into bagpos, which is why the pack is compared with bagpos[1]
    // below.
    gc().InitBagInfo(1, row);
    gc().InitBagInfo(3, row);
    ASSERT_EQ(gc().BagIcons.size(), 2u);
    BagIcon* tapped = gc().BagIcons[0];
    BagIcon* dragged = gc().BagIcons[1];
    EXPECT_NEAR(tapped->transform().position().x, gc().bagpos[1]->position().x, 1e-4f);
    h.Tap(tapped->transform().position().xy());
    h.Drag(dragged->transform().position().xy(), {3, -1});
    // A drag must not count as a tap, or this pack would open as well.
    EXPECT_FALSE(dragged->isClick);
    h.Seconds(1);
    ASSERT_EQ(gc().BagIcons.size(), 1u);
    EXPECT_EQ(gc().BagIcons[0], dragged);
    // Read back from storage rather than from userData, so this also proves that the game saved
    // after the drag. Only the dragged pack may be in it, at its new place.
    auto stored = DataManager::GetJson<User>("localUser");
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->bagInfos.size(), 1u);
    EXPECT_NEAR(stored->bagInfos[0].x, 3, 0.2f);
    EXPECT_NEAR(stored->bagInfos[0].y, -1, 0.2f);
}

TEST_F(Table, AMoveWithinTheThresholdDoesNotDrag) {
    BasicEntity* card = Place(kWood, {0, 0, 0});
    h.Frames(1);
    h.Press({0, 0});
    // The move is about 0.07 units long, too short to start a drag, so neither the flag nor the
    // card changes.
    h.Move({0.05f, 0.05f});
    h.Release();
    EXPECT_FALSE(gc().hasDragged);
    EXPECT_NEAR(card->transform().position().x, 0, 1e-4f);
    h.Drag({0, 0}, {2, 1});
    EXPECT_TRUE(gc().hasDragged);
    EXPECT_NEAR(card->transform().position().x, 2, 1e-3f);
    // A card that was dragged must end at depth 0 again once it is let go.
    EXPECT_NEAR(card->transform().position().z, 0, 1e-6f);
}

TEST_F(Table, RestoringRebuildsEachSavedGroup) {
    // Nothing saved: nothing placed, nothing added.
    dm().userData.basicEntityInfos.clear();
    gc().Init();
    EXPECT_TRUE(em().Cards().empty());
    EXPECT_TRUE(dm().userData.basicEntityInfos.empty());

    auto single = std::make_shared<EntityGroup>(EntityGroup{Saved(kWood, -4)});
    auto column =
        std::make_shared<EntityGroup>(EntityGroup{Saved(kHuman, 2), Saved(kFruit, 2), Saved(kFruit, 2)});
    // The column is listed before the single card, but the checks below expect the rebuilt stack's
    // group at the back.
    dm().userData.basicEntityInfos = {column, single};
    gc().Init();
    h.Frames(2);
    auto woods = CardsWithId(kWood);
    ASSERT_EQ(woods.size(), 1u);
    EXPECT_EQ(woods[0]->ParentEntityInfo(), nullptr);
    // A lone card keeps the very group object that was saved, not a copy with equal contents.
    EXPECT_EQ(woods[0]->basicEntityInfos, single);
    auto humans = CardsWithId(kHuman);
    ASSERT_EQ(humans.size(), 1u);
    ParentEntity* stack = humans[0]->ParentEntityInfo();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetTopParent(), humans[0]);
    EXPECT_EQ(stack->Count(), 3);
    auto& groups = dm().userData.basicEntityInfos;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.back(), stack->_dataInfos);
    // A column is different: its cards are gathered in a new group that belongs to the stack, and
    // the saved one must leave the list or the cards would be stored twice.
    EXPECT_EQ(std::count(groups.begin(), groups.end(), column), 0);
    EXPECT_EQ(h.CheckInvariant(), "");
}
// On a phone the table is seen at the 720-pixel height: a card's name and numbers must come out at
// least 14 pixels tall, and everything the player must reach must lie inside the view.
TEST_F(Table, CardsReadAndTheTableFitsTheView) {
    const lk::Camera& cam = lk::Camera::main();
    const float ppu = cam.PixelsPerUnit();
    BasicEntity* card = Place(kHuman, {0, 0, 0});
    ASSERT_NE(card, nullptr);
    for (const lk::Ref<lk::Label>& label : {card->T_Name, card->T_price, card->T_hpValue}) {
        ASSERT_TRUE(label.Alive());
        // Font sizes are in world units, so multiplying by the pixels per unit gives the height on
        // screen.
        EXPECT_GE(label->fontSize * ppu, 14.f) << label->gameObject()->name();
    }

    // The orthographic size is half the height of the view; the half width follows from the
    // screen's aspect ratio.
    const float halfH = cam.orthographicSize, halfW = halfH * lk::kScreenWidth / lk::kScreenHeight;
    auto inside = [&](lk::Vec3 c, lk::Vec2 size) {
        return c.x - size.x / 2 >= -halfW && c.x + size.x / 2 <= halfW && c.y - size.y / 2 >= -halfH &&
               c.y + size.y / 2 <= halfH;
    };
    ASSERT_NE(gc().SellGoj, nullptr);
    // The collider that covers the sale area sits on the parent of SellGoj, so that is the box
    // measured.
    lk::Transform* sale = gc().SellGoj->transform().parent();
    ASSERT_NE(sale, nullptr);
    auto* box = sale->gameObject()->GetComponent<lk::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(inside(sale->position(), box->size()));

    const lk::Vec2 cardSize{1.1f, 1.3f};
    ASSERT_NE(gc()._bagIcon, nullptr);
    const lk::Vec3 packAt = gc()._bagIcon->transform().position();
    for (size_t i = 0; i < gc().bagpos.size(); ++i) {
        lk::Vec3 slot = gc().bagpos[i]->position();
        EXPECT_TRUE(inside(slot, cardSize)) << "slot " << i;
        // The deal points are measured relative to the pack icon. Adding that offset to a slot
        // gives the place where a card dealt from a pack in that slot lands.
        for (lk::Transform* deal : gc()._bagIcon->_Transforms)
            EXPECT_TRUE(inside(slot + (deal->position() - packAt), cardSize)) << "slot " << i;
    }
}
// Cards pushed apart, dealt or restored near an edge come to rest on the open table: inside the view
// and clear of the shop band along the bottom, where a press would also reach the shop.
TEST_F(Table, CardsComeToRestOnTheOpenTable) {
    const lk::Camera& cam = lk::Camera::main();
    const float halfH = cam.orthographicSize, halfW = halfH * lk::kScreenWidth / lk::kScreenHeight;
    // The shop band is 116 pixels high, converted here to world units and measured up from the
    // bottom edge.
    const float shopTop = -halfH + 116.f / cam.PixelsPerUnit();
    struct Case {
        lk::Vec3 at;
    };
    // Each start breaks the bounds checked below. A card is 1.1 wide, so one centred 0.1 from the
    // left edge sticks out by 0.45.
    const Case cases[] = {{{-halfW + 0.1f, 0, 0}}, {{halfW - 0.1f, 0, 0}}, {{0, halfH - 0.3f, 0}},
                          {{-2, -halfH + 0.5f, 0}}, {{-6, shopTop - 0.2f, 0}}};
    std::vector<lk::Ref<BasicEntity>> cards;
    for (const Case& c : cases) cards.emplace_back(Place(kWood, c.at));
    // Two on one spot push each other towards the right edge.
    cards.emplace_back(Place(kWood, {halfW - 0.6f, 0, 0}));
    cards.emplace_back(Place(kWood, {halfW - 0.6f, 0, 0}));
    h.Seconds(3);
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_TRUE(cards[i].Alive());
        lk::Vec3 p = cards[i]->transform().position();
        // 0.55 and 0.65 are half a card's width and height, so the edges are tested and not the
        // centre; 0.02 allows for small overshoot.
        EXPECT_GE(p.x - 0.55f, -halfW - 0.02f) << i;
        EXPECT_LE(p.x + 0.55f, halfW + 0.02f) << i;
        EXPECT_LE(p.y + 0.65f, halfH + 0.02f) << i;
        EXPECT_GE(p.y - 0.65f, shopTop - 0.02f) << i;
    }
}
// A card still sliding from a push stops when it is picked up: held still it stays under the
// finger, and let go it stays where it was let go.
TEST_F(Table, AHeldCardStopsSliding) {
    // Two cards on the same spot push each other apart, which gives the slide this test needs.
    BasicEntity* a = Place(kWood, {0, 0, 0});
    Place(kWood, {0, 0, 0});
    h.Frames(3);  // the pair has pushed itself apart and is sliding
    lk::Ref<BasicEntity> held(a);
    lk::Vec2 at = a->transform().position().xy();
    h.Press(at);
    // Read after the press, so the checks measure only movement that happens while the card is
    // held.
    const lk::Vec2 pressed = a->transform().position().xy();
    h.Seconds(1);
    ASSERT_TRUE(held.Alive());
    EXPECT_NEAR(a->transform().position().x, pressed.x, 0.01f);
    EXPECT_NEAR(a->transform().position().y, pressed.y, 0.01f);
    h.Move(at + lk::Vec2{-1.5f, 0});
    h.Release();
    // Read right after letting go. A slide that was merely paused during the hold would show up as
    // drift in the next second.
    lk::Vec2 dropped = a->transform().position().xy();
    h.Seconds(1);
    EXPECT_NEAR(a->transform().position().x, dropped.x, 0.01f);
    EXPECT_NEAR(a->transform().position().y, dropped.y, 0.01f);
}
}  // namespace
