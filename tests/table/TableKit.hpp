#pragma once
// A headless game with every module on the fixture tables, and short hands for the table's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "support/GameHarness.hpp"
#include "table/BasicEntity.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"
#include "table/OutputManager.hpp"
#include "table/ParentEntity.hpp"

// Fixture item IDs (tests/fixtures/README.md).
namespace fx {
constexpr int kMortal = 10100, kQi = 10102, kFoundation = 10103;
constexpr int kFruit = 30101, kRice = 30102;
constexpr int kWood = 20001, kOre = 20002;
constexpr int kField = 1001, kMine = 1002, kBowl = 1101;
constexpr int kCave = 201, kAlchemy = 207;
constexpr int kElixir1 = 30311, kElixir2 = 30312;
constexpr int kWolf = 60101;
}  // namespace fx

class TableKit {
public:
    TableKit() : h(Opts()) {}

    static GameHarness::Options Opts() {
        GameHarness::Options o;
        o.screens = false;
        return o;
    }

    GameHarness h;

    bool ok() const { return h.ok(); }
    DataManager& dm() { return *DataManager::Instance(); }
    User& user() { return dm().userData; }
    EntityManager& em() { return *EntityManager::GetInstance(); }
    BasicEntityRateManager& rates() { return *BasicEntityRateManager::Instance(); }

    BasicEntity* Spawn(int id, float x = 0, float y = 0) {
        return GameControll::Instance()->InitItem(dm().D_itemList.Find(id), {x, y, 0}, false);
    }
    /// Cards joined into one stack, first on top, through the join operations.
    ParentEntity* Column(const std::vector<int>& ids, float x = 0, float y = 0) {
        std::vector<BasicEntity*> cards;
        for (int id : ids) cards.push_back(Spawn(id, x, y));
        em().SetOneBasicEntityToParent(cards[0], cards[1]);
        ParentEntity* stack = cards[0]->ParentEntityInfo();
        for (size_t i = 2; i < cards.size(); ++i) em().ParentUnderBasic(stack, cards[i]);
        return stack;
    }

    /// "" when cards, registry and save agree (also once pending destruction has run).
    std::string Invariant() {
        std::string why;
        em().CheckInvariant(&why);
        return why;
    }
    void Frames(int n) { h.Frames(n); }
    void Seconds(float s) { h.Seconds(s); }

    int Layer(const BasicEntity* c) const { return c->gameObject()->layer(); }
    static int L(const char* name) { return lk::Layers::NameToLayer(name); }
    static lk::BoxCollider2D* Box(const BasicEntity* c) { return c->gameObject()->GetComponent<lk::BoxCollider2D>(); }
    static int Order(const BasicEntity* c) { return c->SpriteRenderer->sortingOrder; }
    /// Live cards of an item on the table.
    int CountOf(int id) {
        int n = 0;
        for (auto* c : em().Cards())
            if (!c->gameObject()->IsDestroying() && c->ItemId() == id) ++n;
        return n;
    }
    size_t Groups() { return user().basicEntityInfos.size(); }
};
