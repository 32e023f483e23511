// The bot's choices: which recipe to build from the free cards, what to sell, which pack to buy.
#include <algorithm>
#include <map>
#include <sstream>

#include "app/Autoplay.hpp"
#include "app/Driver.hpp"
#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "screens/GameGoodIcon.hpp"
#include "screens/GameView.hpp"
#include "screens/UIManager.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityInfo.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {

constexpr int kHuman = 101, kFood = 301, kProducer = 11, kChild = 10100;

bool Live(const BasicEntity* c) {
    return c && c->gameObject() && !c->gameObject()->IsDestroying() && c->gameObject()->activeInHierarchy() &&
           c->D_itemEntity;
}

bool Free(const BasicEntity* c) {
    return Live(c) && !c->ParentEntityInfo() && !c->isEnemy && c->basicState == BasicState::normal;
}

bool RecipeHuman(const BasicEntity* c) { return c->ItemType() == kHuman && c->ItemId() != kChild; }

std::vector<BasicEntity*> AllCards() {
    std::vector<BasicEntity*> out;
    if (auto* em = EntityManager::GetInstance())
        for (BasicEntity* c : em->Cards())
            if (Live(c)) out.push_back(c);
    return out;
}

std::vector<int> ParseIds(const std::string& list) {
    std::vector<int> out;
    if (list == "0" || list.empty()) return out;
    std::stringstream s(list);
    std::string piece;
    while (std::getline(s, piece, '|')) {
        try {
            out.push_back(std::stoi(piece));
        } catch (...) {
        }
    }
    return out;
}

int TypeOf(int id) {
    const ItemEntity* row = DataManager::Instance()->D_itemList.Find(id);
    return row ? row->type : 0;
}

/// What a stack of these items (top first) would start, as the stack's own test decides.
struct Match {
    int kind = 0;  // 0 nothing, 1 crafting, 2 special, 3 boost, 4 producer
    int row = 0;
    bool operator==(const Match&) const = default;
};

Match WouldMatch(const std::vector<int>& ids) {
    auto* dm = DataManager::Instance();
    if (ids.empty()) return {};
    if (auto* r = dm->GetIsCompose3(ids)) return {3, r->ID};
    if (auto* r = dm->GetIsCompose(ids)) return {1, r->ID};
    if (auto* r = dm->GetIsSpecial(std::to_string(ids[0]), ids)) return {2, r->ID};
    if (dm->D_outputList.Find(ids[0]) && TypeOf(ids[0]) == kProducer) return {4, ids[0]};
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (TypeOf(ids[i + 1]) == kHuman && dm->D_outputList.Find(ids[i])) return {4, ids[i]};
    return {};
}

/// An order of the cards (top first) in which each may lie below the one above, every partial stack
/// stays open for more cards, and the whole stack starts `want`. Empty when there is none.
std::vector<BasicEntity*> Arrange(std::vector<BasicEntity*> cards, Match want, int fixedTop) {
    std::sort(cards.begin(), cards.end());
    do {
        if (fixedTop && cards[0]->ItemId() != fixedTop) continue;
        bool ok = true;
        std::vector<int> ids{cards[0]->ItemId()};
        for (size_t i = 1; i < cards.size() && ok; ++i) {
            ok = cards[i - 1]->CanPlaceBasicEntity(cards[i]);
            ids.push_back(cards[i]->ItemId());
            if (ok && i + 1 < cards.size()) {
                Match m = WouldMatch(ids);
                ok = m.kind == 0 || m.kind == 4;
            }
        }
        if (ok && WouldMatch(ids) == want) return cards;
    } while (std::next_permutation(cards.begin(), cards.end()));
    return {};
}

/// Picks free cards for the IDs and the humans; false when the table lacks them.
bool PickCards(const std::vector<int>& ids, int humans, std::vector<BasicEntity*>& out) {
    std::vector<BasicEntity*> pool;
    for (BasicEntity* c : AllCards())
        if (Free(c)) pool.push_back(c);
    auto take = [&](auto pred) -> BasicEntity* {
        for (auto it = pool.begin(); it != pool.end(); ++it)
            if (pred(*it)) {
                BasicEntity* c = *it;
                pool.erase(it);
                return c;
            }
        return nullptr;
    };
    for (int id : ids) {
        BasicEntity* c = take([&](BasicEntity* x) { return x->ItemId() == id; });
        if (!c) return false;
        out.push_back(c);
    }
    // The weakest humans do the work; the strongest are kept for their own advancement.
    std::sort(pool.begin(), pool.end(), [](BasicEntity* a, BasicEntity* b) { return a->ItemId() < b->ItemId(); });
    for (int i = 0; i < humans; ++i) {
        BasicEntity* c = take([](BasicEntity* x) { return RecipeHuman(x); });
        if (!c) return false;
        out.push_back(c);
    }
    return true;
}

struct Plan {
    std::vector<BasicEntity*> cards;  // top first
    int score = 0;
};

bool FoodShort() {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    int satiety = dm->GetYearSatiety(dm->userData.year);
    return gc->GetHasfood() < (gc->GetHumanNum() + 1) * satiety;
}

int FoodIn(const std::vector<BasicEntity*>& cards) {
    int n = 0;
    for (auto* c : cards) n += c->ItemType() == kFood ? std::max(0, c->D_attackValue()) : 0;
    return n;
}

int ResultScore(int itemId, bool foodShort) {
    int type = TypeOf(itemId);
    if (type == kHuman) return foodShort ? 60 : 100 + itemId % 100;
    if (type == kFood) return foodShort ? 95 : 50;
    return 40;
}

}  // namespace

bool Autoplay::Craft() {
    auto* dm = DataManager::Instance();
    bool shortFood = FoodShort();
    auto& known = dm->userData.peifang;
    auto isKnown = [&](int id) { return std::find(known.begin(), known.end(), id) != known.end(); };
    std::vector<Plan> plans;
    auto consider = [&](const std::vector<int>& ids, int humans, Match want, int fixedTop, int score) {
        std::vector<BasicEntity*> cards;
        if (ids.size() + humans < 2 || !PickCards(ids, humans, cards)) return;
        auto order = Arrange(cards, want, fixedTop);
        if (order.empty()) return;
        int food = FoodIn(order);
        if (shortFood && food > 0 && TypeOf(want.row) != kFood) score -= 40;
        plans.push_back({order, score});
    };
    for (const auto& [id, row] : dm->D_compose1List) {
        if (!isKnown(id)) continue;
        consider(ParseIds(row->compose_data), row->compose_human, {1, id}, 0, ResultScore(row->compose_getID, shortFood));
    }
    for (const auto& [id, row] : dm->D_compose2List) {
        if (!isKnown(id)) continue;
        int top = 0;
        try {
            top = std::stoi(row->needspecial);
        } catch (...) {
            continue;
        }
        auto ids = ParseIds(row->needIDS);
        // The top card fills a place of the list when the list names it.
        if (auto it = std::find(ids.begin(), ids.end(), top); it != ids.end()) ids.erase(it);
        ids.insert(ids.begin(), top);
        consider(ids, row->needhuman, {2, id}, top, ResultScore(row->specialway_getID, shortFood) - 5);
    }
    for (const auto& [id, row] : dm->D_compose3List)
        consider(ParseIds(row->compose_data), row->compose_human, {3, id}, 0, shortFood ? 20 : 45);
    if (plans.empty()) return false;
    std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) { return a.score > b.score; });
    return BuildStack(plans.front().cards);
}

bool Autoplay::WorkProducer() {
    auto* dm = DataManager::Instance();
    for (BasicEntity* p : AllCards()) {
        if (!Free(p) || p->ItemType() == kProducer || !dm->D_outputList.Find(p->ItemId())) continue;
        std::vector<BasicEntity*> cards{p};
        if (!PickCards({}, 1, cards)) return false;
        auto order = Arrange(cards, {4, p->ItemId()}, p->ItemId());
        if (!order.empty()) return BuildStack(order);
    }
    return false;
}

bool Autoplay::BuildStack(const std::vector<BasicEntity*>& cards) {
    if (cards.size() < 2) return false;
    lk::Ref<BasicEntity> top(cards[0]);
    for (size_t i = 1; i < cards.size(); ++i) {
        lk::Ref<BasicEntity> c(cards[i]);
        if (!top || !c) return true;
        driver_.Drag(c->gameObject()->transform().position().xy(), top->gameObject()->transform().position().xy());
        driver_.Frames(3);
        if (!top || !c || !c->ParentEntityInfo()) return true;  // refused: the idle stack is broken up later
    }
    return true;
}

bool Autoplay::BreakIdleStack() {
    auto* em = EntityManager::GetInstance();
    for (ParentEntity* s : em->Stacks()) {
        if (!s || !s->gameObject() || s->gameObject()->IsDestroying() || s->Count() < 2) continue;
        EntityInfoPtr info = s->NowEntityInfo();
        if (info && info->EntityState != EntityState::normal) continue;
        auto cards = s->SetChildrens();
        if (cards.size() < 2) continue;
        // Taking the bottom card away leaves the rest as it was.
        BasicEntity* last = cards.back();
        driver_.Drag(last->gameObject()->transform().position().xy(), FreeSpot());
        driver_.Frames(3);
        return true;
    }
    return false;
}

bool Autoplay::SellSurplus(bool mustSell) {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    auto cards = AllCards();
    int limit = dm->GetYearCard(dm->userData.year);
    int count = static_cast<int>(cards.size());
    bool poor = dm->userData.good3 < 7;
    if (!mustSell && count < limit - 1 && !poor) return false;
    if (mustSell && count <= limit) return false;

    // How much each item is wanted: the known recipes naming it, less the copies already free.
    std::map<int, int> uses, copies;
    auto note = [&](const std::string& list) {
        for (int id : ParseIds(list)) ++uses[id];
    };
    for (const auto& [id, row] : dm->D_compose1List) note(row->compose_data);
    for (const auto& [id, row] : dm->D_compose2List) {
        note(row->needIDS);
        note(row->needspecial);
    }
    for (const auto& [id, row] : dm->D_compose3List) note(row->compose_data);
    for (BasicEntity* c : cards) ++copies[c->ItemId()];

    int satiety = dm->GetYearSatiety(dm->userData.year);
    int spareFood = gc->GetHasfood() - (gc->GetHumanNum() + 1) * satiety;
    BasicEntity* best = nullptr;
    int bestScore = 1 << 30;
    for (BasicEntity* c : cards) {
        if (!Free(c) || c->ItemType() == kHuman || c->ItemType() == kProducer) continue;
        if (dm->D_outputList.Find(c->ItemId())) continue;  // producers are worth more worked than sold
        int keep = uses[c->ItemId()] * 10 - copies[c->ItemId()] * 4;
        if (c->ItemType() == kFood) {
            if (spareFood < c->D_attackValue()) continue;
            keep += 5;
        }
        if (!mustSell && !poor && keep > 0) continue;
        if (poor && !mustSell && keep > 10 && count < limit - 1) continue;
        if (keep < bestScore) {
            bestScore = keep;
            best = c;
        }
    }
    if (!best) return false;
    Sell(best);
    return true;
}

bool Autoplay::BuyPack() {
    auto* ui = UIManager::GetInstance();
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    if (!ui || !ui->gameView || !ui->gameView->IsShown()) return false;
    int count = static_cast<int>(AllCards().size());
    int limit = dm->GetYearCard(dm->userData.year);
    int unopened = 0;
    for (BagIcon* b : gc->BagIcons)
        if (b && b->gameObject() && !b->gameObject()->IsDestroying()) ++unopened;
    if (unopened > 0 || count + 5 > limit) return false;
    const auto& icons = ui->gameView->GameGoodIcons();
    bool shortFood = FoodShort();
    int pick = -1, bestPrice = -1;
    for (size_t i = 0; i < icons.size(); ++i) {
        GameGoodIcon* icon = icons[i];
        if (!icon || !icon->Row() || !icon->gameObject() || !icon->gameObject()->activeInHierarchy()) continue;
        const BagPriceEntity* row = icon->Row();
        if (row->price > dm->userData.good3) continue;
        // Food first when the next year end is in doubt, else the richest pack within reach.
        int price = row->price + (shortFood && row->type == 3 ? 1000 : 0);
        if (price > bestPrice) {
            bestPrice = price;
            pick = static_cast<int>(i);
        }
    }
    if (pick < 0) return false;
    return driver_.Buy(pick);
}

lk::Vec2 Autoplay::FreeSpot() const {
    std::vector<lk::Vec2> taken;
    for (BasicEntity* c : AllCards()) taken.push_back(c->gameObject()->transform().position().xy());
    if (auto* gc = GameControll::Instance())
        for (BagIcon* b : gc->BagIcons)
            if (b && b->gameObject()) taken.push_back(b->gameObject()->transform().position().xy());
    for (float y = 1.0f; y >= -2.6f; y -= 1.5f)
        for (float x = -7.0f; x <= 5.0f; x += 1.3f) {
            lk::Vec2 p{x, y};
            bool clear = true;
            for (auto q : taken) clear = clear && (q - p).Length() > 1.2f;
            if (clear) return p;
        }
    return {0, -1};
}
