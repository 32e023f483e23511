/*
 * Checks what a single card does on its own: how it is cloned from the template, where its numbers
 * come from, and how its labels, saved record and table group follow later changes. Each test
 * builds its own TableKit, and with it a new game, and stops at once if setup failed. Cards then
 * come from k.Spawn, or straight from InitItem when a saved record is restored, and are changed
 * through their setters, EatGood or Sell. The selling tests run one frame before they count what
 * is left.
 */
#include "table/BasicEntity.hpp"

#include <cmath>

#include "TableKit.hpp"
#include "platform/Ui.hpp"

TEST(BasicEntity, TemplateIsABoundCardWithAnchorAndDropPoints) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    lk::GameObject* tmpl = k.em().CardTemplate();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeSelf());
    auto* card = tmpl->GetComponent<BasicEntity>();
    ASSERT_NE(card, nullptr);
    auto* box = tmpl->GetComponent<lk::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 1.1f, 1e-5);
    EXPECT_NEAR(box->size().y, 1.3f, 1e-5);
    EXPECT_NEAR(box->offset().x, 0.f, 1e-5);
    EXPECT_NEAR(box->offset().y, 0.f, 1e-5);
    EXPECT_NE(tmpl->GetComponent<lk::Rigidbody2D>(), nullptr);
    ASSERT_NE(card->childTrans, nullptr);
    // The anchor for the next card sits 0.25 below the centre. A stack's box grows by the same
    // amount per card, so the two have to change together.
    EXPECT_NEAR(card->childTrans->localPosition().y, -0.25f, 1e-5);
    EXPECT_NEAR(card->childTrans->localPosition().x, 0.f, 1e-5);
    EXPECT_GE(card->pos.size(), 6u);
    EXPECT_LE(card->pos.size(), 8u);
    // The drop points form a ring around the card: each may lie 1.3 to 1.7 units from its centre.
    for (auto* p : card->pos) EXPECT_NEAR(p->localPosition().Length(), 1.5f, 0.2f);
    EXPECT_EQ(card->loading->fillMethod, lk::Image::FillMethod::Horizontal);
}

// A clone's references must lead to its own children and records. If two cards shared a label or a
// record, writing one would change the other.
TEST(BasicEntity, ClonesGetTheirOwnPartsAndStartEmpty) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* a = k.Spawn(fx::kWood, -2, 0);
    BasicEntity* b = k.Spawn(fx::kWood, 2, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->T_Name.Get(), b->T_Name.Get());
    EXPECT_TRUE(a->T_Name->gameObject()->transform().IsChildOf(&a->transform()));
    EXPECT_TRUE(a->childTrans->IsChildOf(&a->transform()));
    EXPECT_NE(a->basicEntityInfo, b->basicEntityInfo);
    EXPECT_NE(a->basicEntityInfos, b->basicEntityInfos);
    EXPECT_EQ(a->T_Name->text, "木材");
}

TEST(BasicEntity, NewCardAddsExactlyItsOwnGroup) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    size_t before = k.Groups();
    BasicEntity* c = k.Spawn(fx::kQi, 1, 2);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(k.Groups(), before + 1);
    // The new group is the last one in the user's list and is the same object the card holds, not
    // an equal copy, so a later change to the card's group reaches the saved data.
    const EntityGroupPtr& g = k.user().basicEntityInfos.back();
    EXPECT_EQ(g, c->basicEntityInfos);
    ASSERT_EQ(g->size(), 1u);
    EXPECT_EQ(g->front(), c->basicEntityInfo);
    EXPECT_EQ(c->basicEntityInfo->ID, fx::kQi);
    EXPECT_EQ(c->basicEntityInfo->Attack, 2);
    EXPECT_EQ(c->basicEntityInfo->Hp, 5);
    EXPECT_TRUE(c->isHuman);
    EXPECT_EQ(k.Layer(c), TableKit::L("gameCollider"));
    EXPECT_EQ(k.Invariant(), "");
}

// The record's numbers (9, 4, 7, 6) all differ from the row's 5 hp and 2 attack, so a value taken
// from the row by mistake shows up.
TEST(BasicEntity, RestoredCardTakesItsRecordsNumbersAndAddsNoGroup) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    auto rec = std::make_shared<BasicEntityInfo>();
    rec->ID = fx::kQi;
    rec->MaxHp = 9;
    rec->Hp = 4;
    rec->MaxAttack = 7;
    rec->Attack = 6;
    EntityGroupPtr group = k.user().AddGroup(rec);
    // Counted after AddGroup: the record already has its group, and InitItem must use that one
    // instead of adding a second.
    size_t before = k.Groups();
    BasicEntity* c = GameControll::Instance()->InitItem(k.dm().D_itemList.Find(fx::kQi), {0, 0, 0}, true, rec, group);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(k.Groups(), before);
    EXPECT_EQ(c->basicEntityInfos, group);
    EXPECT_EQ(c->D_MaxHp, 9);
    EXPECT_EQ(c->D_hp, 4);
    EXPECT_EQ(c->D_MaxAttack, 7);
    EXPECT_EQ(c->D_attack, 6);
    EXPECT_EQ(c->T_hpValue->text, "4");
    EXPECT_EQ(c->T_price->text, "6");
    EXPECT_EQ(k.Invariant(), "");
}

TEST(BasicEntity, BadgesShowOnlyTheRowsNonZeroValues) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (int id : {fx::kQi, fx::kWood, fx::kField, fx::kWolf}) {
        const ItemEntity* row = k.dm().D_itemList.Find(id);
        BasicEntity* c = k.Spawn(id);
        ASSERT_TRUE(row && c) << id;
        // The price badge follows value1 and the hp badge value2; a zero in the row hides the
        // badge instead of showing "0".
        EXPECT_EQ(c->g_price->activeSelf(), row->value1 != 0) << id;
        EXPECT_EQ(c->g_hp->activeSelf(), row->value2 != 0) << id;
        EXPECT_EQ(c->D_attack, row->value1) << id;
        EXPECT_EQ(c->isEnemy, row->type == 601) << id;
        // Only type 601 rows land on the enemy layer; the other cards tried here share the layer
        // of loose cards.
        EXPECT_EQ(k.Layer(c), TableKit::L(row->type == 601 ? "enemy" : "gameCollider")) << id;
        EXPECT_FALSE(c->loadingrect->activeSelf()) << id;
    }
}

TEST(BasicEntity, WrittenNumbersAreWhatTheLabelsShow) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* food = k.Spawn(fx::kRice);
    food->SetD_attackValue(1);
    EXPECT_EQ(food->D_attackValue(), 1);
    EXPECT_EQ(food->T_price->text, "1");
    BasicEntity* human = k.Spawn(fx::kQi);
    human->SetD_hpValue(3);
    EXPECT_EQ(human->D_hpValue(), 3);
    EXPECT_EQ(human->T_hpValue->text, "3");
}

// Spawning gives 5 of 5 hp, the boost raises both to 8, and the wound leaves 6 of 8. Current and
// maximum then differ, so a save that mixed them up would fail.
TEST(BasicEntity, SaveRefreshKeepsCurrentNumbersAndPosition) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* human = k.Spawn(fx::kQi, 0, 0);
    Compose3Entity boost;
    boost.attribute = 2;
    boost.num = 3;
    human->EatGood(&boost);  // max hp 8, hp 8
    human->SetD_hpValue(6);  // wounded
    human->transform().SetPosition({2.5f, -1.f, 0});
    // The record is brought up to date by the save: it must take the live numbers and the position
    // the card was moved to.
    k.dm().SaveUserData();
    const BasicEntityInfo& rec = *human->basicEntityInfo;
    EXPECT_EQ(rec.MaxHp, 8);
    EXPECT_EQ(rec.Hp, 6);
    EXPECT_EQ(rec.MaxAttack, 2);
    EXPECT_EQ(rec.Attack, 2);
    EXPECT_NEAR(rec.x, 2.5f, 1e-5);
    EXPECT_NEAR(rec.y, -1.f, 1e-5);
    // And so does the stored text a continue reads back.
    std::optional<User> stored = DataManager::GetJson<User>(DataManager::kUserKey);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->basicEntityInfos.size(), 1u);
    // Compares by value, since the stored text is read back into new objects.
    EXPECT_EQ(*stored->basicEntityInfos[0]->front(), rec);
}

TEST(BasicEntity, BoostsChangeOnlyTheirAttribute) {
    struct Case {
        int attribute, num, attack, maxAttack, hp, maxHp;
    };
    // Starting from 2 attack and 5 hp, attribute 1 with 2 gives 4 attack, and attribute 2 with 3
    // gives 8 hp, each raising the maximum as well. Attribute 3 leaves all four numbers alone.
    const Case cases[] = {{1, 2, 4, 4, 5, 5}, {2, 3, 2, 2, 8, 8}, {3, 5, 2, 2, 5, 5}};
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (const Case& c : cases) {
        // A new human for each case, so boosts don't add up from one case to the next.
        BasicEntity* human = k.Spawn(fx::kQi);
        Compose3Entity row;
        row.attribute = c.attribute;
        row.num = c.num;
        human->EatGood(&row);
        EXPECT_EQ(human->D_attack, c.attack) << c.attribute;
        EXPECT_EQ(human->D_MaxAttack, c.maxAttack) << c.attribute;
        EXPECT_EQ(human->D_hp, c.hp) << c.attribute;
        EXPECT_EQ(human->D_MaxHp, c.maxHp) << c.attribute;
        EXPECT_EQ(human->T_price->text, std::to_string(c.attack));
    }
}

TEST(BasicEntity, PickedUpCardSortsAboveAndComesBack) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* c = k.Spawn(fx::kWood);
    c->SetOrderLayer(2);
    c->SetUpIndex();
    EXPECT_EQ(c->SpriteRenderer->sortingOrder, 101);
    EXPECT_EQ(c->canvas->sortingOrder, 101);
    // The order in the column is kept at 2 while the card is drawn at 101; ReSetIndex needs it to
    // put the card back.
    EXPECT_EQ(c->nowSortOrderIndex, 2);
    c->ReSetIndex();
    EXPECT_EQ(c->SpriteRenderer->sortingOrder, 2);
    EXPECT_EQ(c->canvas->sortingOrder, 2);
}

// The rule has a direction: a human takes fruit below it, but fruit doesn't take a human. Both
// orders of such a pair therefore need their own case.
TEST(BasicEntity, PlacementFollowsTheTypesDownList) {
    struct Case {
        int top, under;
        bool ok;
    };
    const Case cases[] = {
        {fx::kQi, fx::kFruit, true},   {fx::kQi, fx::kWood, true},     {fx::kQi, fx::kQi, true},
        {fx::kFruit, fx::kQi, false},  {fx::kWood, fx::kWood, true},   {fx::kWood, fx::kFruit, false},
        {fx::kField, fx::kQi, true},   {fx::kField, fx::kWood, false}, {fx::kBowl, fx::kWood, false},
        {fx::kWolf, fx::kQi, false},   {fx::kCave, fx::kWood, true},   {fx::kCave, fx::kFruit, false},
    };
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (const Case& c : cases) {
        BasicEntity* top = k.Spawn(c.top, -3, 0);
        BasicEntity* under = k.Spawn(c.under, 3, 0);
        EXPECT_EQ(top->CanPlaceBasicEntity(under), c.ok) << c.top << " over " << c.under;
    }
}

// The higher human comes first on purpose. In the other order, simply storing the last human
// spawned would pass too.
TEST(BasicEntity, HighestHumanIsRemembered) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    k.Spawn(fx::kFoundation);
    EXPECT_EQ(k.user().MaxhumanID, fx::kFoundation);
    k.Spawn(fx::kQi);
    EXPECT_EQ(k.user().MaxhumanID, fx::kFoundation);
}

TEST(BasicEntity, SellingPaysTheRowValueAndRemovesTheCard) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* ore = k.Spawn(fx::kOre);
    ore->SetD_attackValue(0);  // the row's value counts, not the card's
    int before = k.user().good3;
    size_t groups = k.Groups();
    // The ore row pays 2 even though the card now shows 0. The group is gone as soon as Sell
    // returns, while the card is counted a frame later.
    ore->Sell();
    EXPECT_EQ(k.user().good3, before + 2);
    EXPECT_EQ(k.Groups(), groups - 1);
    k.Frames(1);
    EXPECT_EQ(k.CountOf(fx::kOre), 0);
    EXPECT_EQ(k.Invariant(), "");
}

// Selling one of these pays nothing and destroys nothing; it only takes the card out of its stack.
// The human is pulled from the middle of a column, the bowl from the one-card stack it forms when
// spawned.
TEST(BasicEntity, HumansAndProducerCardsLeaveTheirStackButStay) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    ParentEntity* stack = k.Column({fx::kField, fx::kQi, fx::kFruit});
    BasicEntity* human = stack->SetChildrens()[1];
    int before = k.user().good3;
    human->Sell();
    EXPECT_EQ(human->ParentEntityInfo(), nullptr);
    EXPECT_EQ(k.user().good3, before);
    BasicEntity* bowl = k.Spawn(fx::kBowl, 4, 0);
    bowl->Sell();
    EXPECT_EQ(bowl->ParentEntityInfo(), nullptr);
    EXPECT_EQ(k.user().good3, before);
    k.Frames(1);
    EXPECT_EQ(k.CountOf(fx::kQi), 1);
    EXPECT_EQ(k.CountOf(fx::kBowl), 1);
    EXPECT_EQ(k.Invariant(), "");
}
