// The bot's choices: which recipe to build from the free cards, what to sell, which pack to buy.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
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

constexpr int kHuman = 101, kFood = 301, kProducer = 11, kChild = 10100, kTool = 201, kVisitor = 501;
constexpr int kBeast = 601;
constexpr int kChest = 20201, kStoreHouse = 20202;

// Every chest and storehouse on the table raises the card limit.
bool IsStorage(int id) { return id == kChest || id == kStoreHouse; }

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
    // Ordered by what the cards are, never by where they lie in memory, so a seed plays the same game.
    auto before = [](const BasicEntity* a, const BasicEntity* b) {
        if (a->ItemId() != b->ItemId()) return a->ItemId() < b->ItemId();
        return a->gameObject()->InstanceId() < b->gameObject()->InstanceId();
    };
    std::sort(cards.begin(), cards.end(), before);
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
    } while (std::next_permutation(cards.begin(), cards.end(), before));
    return {};
}

/// How a fight would go, roughly: blows it can take times the blow it deals.
int Strength(const BasicEntity* human) { return std::max(0, human->D_MaxAttack) * std::max(0, human->D_hp); }

/// The strength a human needs to work a place whose beasts come out to fight.
int Danger(int producer) {
    auto* dm = DataManager::Instance();
    const OutputEntity* row = dm->D_outputList.Find(producer);
    if (!row) return 0;
    int worst = 0;
    for (int item : {row->item1, row->item2, row->item3, row->item4, row->item5, row->item6}) {
        const ItemEntity* beast = item ? dm->D_itemList.Find(item) : nullptr;
        if (beast && beast->type == kBeast) worst = std::max(worst, beast->value1 * beast->value2);
    }
    return worst;
}

/// Picks free cards for the IDs and the humans; false when the table lacks them.
bool PickCards(const std::vector<int>& ids, int humans, std::vector<BasicEntity*>& out, int minStrength = 0) {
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
        BasicEntity* c = take([&](BasicEntity* x) { return RecipeHuman(x) && Strength(x) >= minStrength; });
        if (!c) return false;
        out.push_back(c);
    }
    return true;
}

struct Plan {
    std::vector<BasicEntity*> cards;  // top first
    double score = 0;
};

// LINGKA_BOT_TRACE=1 shows each decision on stderr.
bool Trace() {
    static const bool on = std::getenv("LINGKA_BOT_TRACE") != nullptr;
    return on;
}

std::string Names(const std::vector<BasicEntity*>& cards) {
    std::string s;
    for (auto* c : cards) s += (s.empty() ? "" : "+") + (c->D_itemEntity ? c->D_itemEntity->name : "?");
    return s;
}

/// What each human eats at the coming year end: the year counts on before the meal, so the next
/// year's portion is the one to keep.
int Satiety() {
    auto* dm = DataManager::Instance();
    return std::max(dm->GetYearSatiety(dm->userData.year), dm->GetYearSatiety(dm->userData.year + 1));
}

/// Food the year end can count on: what lies loose; a stack may still cook or consume its share.
int LooseFood() {
    int n = 0;
    for (BasicEntity* c : AllCards())
        if (c->ItemType() == kFood && !c->ParentEntityInfo()) n += std::max(0, c->D_attackValue());
    return n;
}

/// Mouths at the year end: children eat too.
int Mouths() {
    int n = 0;
    for (BasicEntity* c : AllCards()) n += c->ItemType() == kHuman;
    return n;
}

bool FoodShort() { return LooseFood() < (Mouths() + 1) * Satiety(); }

int FoodIn(const std::vector<BasicEntity*>& cards) {
    int n = 0;
    for (auto* c : cards) n += c->ItemType() == kFood ? std::max(0, c->D_attackValue()) : 0;
    return n;
}

/// How much the bot wants each item now: goals (a better realm, more humans, food) pass their worth
/// back through the recipes that make them, a little less at each step.
struct Worth {
    std::map<int, double> value;
    std::map<int, int> cap;   ///< copies worth holding: the most any wanted recipe uses
    std::map<int, int> have;  ///< copies on the table
    std::map<int, int> missing;  ///< what the next realm takes and the table lacks, by copies
    double foodWorth = 35;    ///< what a card of food is worth as food, more when the year end is in doubt

    double Of(int id) const {
        auto it = value.find(id);
        return it == value.end() ? 0 : it->second;
    }
    int Cap(int id) const {
        auto it = cap.find(id);
        return it == cap.end() ? 0 : it->second;
    }
    int Have(int id) const {
        auto it = have.find(id);
        return it == have.end() ? 0 : it->second;
    }
    /// What one more copy of id is worth.
    double Marginal(int id) const {
        int t = TypeOf(id);
        if (t == kHuman) return Of(id);
        // Food beyond what the recipes take is only eaten.
        if (t == kFood) return Have(id) < Cap(id) ? std::max(Of(id), foodWorth) : foodWorth;
        return Have(id) < std::max(1, Cap(id)) ? Of(id) : Of(id) * 0.1;
    }
};

/// A tool is needed once: a second copy is worth little, and so is what it is made of.
bool HeldTool(const Worth& w, int id) {
    return TypeOf(id) == kTool && !IsStorage(id) && w.Have(id) > 0;
}

/// The recipes the bot knows that make id, as (inputs other than humans, top card or 0).
std::vector<std::pair<std::vector<int>, int>> KnownWaysToMake(int id) {
    auto* dm = DataManager::Instance();
    auto& known = dm->userData.peifang;
    auto isKnown = [&](int r) { return std::find(known.begin(), known.end(), r) != known.end(); };
    std::vector<std::pair<std::vector<int>, int>> out;
    for (const auto& [rid, row] : dm->D_compose1List)
        if (row->compose_getID == id && isKnown(rid)) {
            std::vector<int> in;
            for (int x : ParseIds(row->compose_data))
                if (TypeOf(x) != kHuman) in.push_back(x);
            out.push_back({in, 0});
        }
    for (const auto& [rid, row] : dm->D_compose2List) {
        if (row->specialway_getID != id || !isKnown(rid)) continue;
        int top = 0;
        try {
            top = std::stoi(row->needspecial);
        } catch (...) {
            continue;
        }
        // Visitors come and go; a chain is built from what the table can make.
        if (TypeOf(top) == kVisitor) continue;
        std::vector<int> in;
        for (int x : ParseIds(row->needIDS))
            if (TypeOf(x) != kHuman || x == kChild) in.push_back(x);
        out.push_back({in, top});
    }
    return out;
}

/// The next realm first: everything the strongest human's next step takes and the table lacks is
/// worth nearly as much as the step itself, and worth holding as many copies as it takes.
void RaiseNextRealm(Worth& w, int best) {
    auto* dm = DataManager::Instance();
    int pill = 0;
    for (const auto& [id, row] : dm->D_compose1List) {
        auto in = ParseIds(row->compose_data);
        if (std::find(in.begin(), in.end(), best) != in.end() && row->compose_getID > best &&
            TypeOf(row->compose_getID) == kHuman)
            for (int x : in)
                if (x != best) pill = x;
    }
    if (!pill) return;
    std::map<int, int> spare = w.have, asked;
    std::function<void(int, int)> need = [&](int id, int depth) {
        ++asked[id];
        w.cap[id] = std::max(w.Cap(id), asked[id]);
        if (spare[id] > 0) {
            --spare[id];
            return;
        }
        ++w.missing[id];
        if (w.Of(id) < 150 - 8 * depth) w.value[id] = 150 - 8 * depth;
        if (depth >= 4) return;
        auto ways = KnownWaysToMake(id);
        if (ways.empty()) return;
        // The shortest known way; a tool on the table counts as already there.
        auto& [in, top] = *std::min_element(ways.begin(), ways.end(), [](auto& a, auto& b) {
            return a.first.size() + (a.second ? 1 : 0) < b.first.size() + (b.second ? 1 : 0);
        });
        if (top && !(TypeOf(top) == kTool && w.Have(top) > 0)) need(top, depth + 1);
        for (int x : in) need(x, depth + 1);
    };
    need(pill, 0);
}

Worth ComputeWorth(bool foodShort) {
    auto* dm = DataManager::Instance();
    Worth w;
    int best = 0;
    for (BasicEntity* c : AllCards()) {
        ++w.have[c->ItemId()];
        if (RecipeHuman(c)) best = std::max(best, c->ItemId());
    }
    int satiety = Satiety();
    bool plenty = !foodShort && LooseFood() >= 2 * (Mouths() + 1) * satiety + 6;
    w.foodWorth = foodShort ? 70 : plenty ? 4 : 30;
    auto raise = [&](int id, double v) {
        if (v > w.Of(id)) w.value[id] = v;
    };
    if (best) RaiseNextRealm(w, best);
    // A full table leaves no room for packs: a chest makes room.
    int cards = 0;
    for (auto& [id, n] : w.have) cards += n;
    if (cards + 8 >= dm->GetYearCard(dm->userData.year)) raise(kChest, 110);
    // Goals.
    for (const auto& [id, row] : dm->D_itemList) {
        if (row->type == kHuman && id != kChild && id != 10101) raise(id, id > best ? 120 - 4 * (id - best) : 60);
        if (row->type == kFood) raise(id, w.foodWorth);
    }
    // Every mouth eats at each year end and takes a place on the table: a few hands are enough.
    raise(kChild, Mouths() < 7 ? 55 : 5);
    // What strengthens a human keeps it alive in fights.
    for (const auto& [id, row] : dm->D_compose3List)
        for (int in : ParseIds(row->compose_data)) raise(in, 25);
    // Back through the recipes, a few passes are enough for the chains of the tables.
    const double decay = 0.8;
    for (int pass = 0; pass < 12; ++pass) {
        for (const auto& [id, row] : dm->D_compose1List) {
            double v = w.Of(row->compose_getID) * decay * (HeldTool(w, row->compose_getID) ? 0.05 : 1);
            for (int in : ParseIds(row->compose_data))
                if (TypeOf(in) != kHuman) raise(in, v);
        }
        for (const auto& [id, row] : dm->D_compose2List) {
            double v = w.Of(row->specialway_getID) * decay * (HeldTool(w, row->specialway_getID) ? 0.05 : 1);
            for (int in : ParseIds(row->needIDS))
                if (TypeOf(in) != kHuman || in == kChild) raise(in, v);
            try {
                raise(std::stoi(row->needspecial), v);
            } catch (...) {
            }
        }
        for (const auto& [id, row] : dm->D_outputList) {
            const std::pair<int, int> yields[] = {{row->item1, row->weight1}, {row->item2, row->weight2},
                                                  {row->item3, row->weight3}, {row->item4, row->weight4},
                                                  {row->item5, row->weight5}, {row->item6, row->weight6}};
            // A producer that lets demon beasts loose is worth less by their share.
            double v = 0, all = 0, beasts = 0;
            for (auto [item, weight] : yields) {
                if (!item || weight <= 0) continue;
                v = std::max(v, w.Of(item));
                all += weight;
                if (TypeOf(item) == kBeast) beasts += weight;
            }
            raise(id, v * 0.9 * (all > 0 ? 1 - 2 * beasts / all : 1));
        }
    }
    // Copies worth holding.
    auto need = [&](const std::string& list, double worth) {
        if (worth < 10) return;
        std::map<int, int> n;
        for (int in : ParseIds(list)) ++n[in];
        for (auto [in, k] : n) w.cap[in] = std::max(w.Cap(in), k);
    };
    for (const auto& [id, row] : dm->D_compose1List) need(row->compose_data, w.Of(row->compose_getID));
    for (const auto& [id, row] : dm->D_compose2List) {
        need(row->needIDS, w.Of(row->specialway_getID));
        need(row->needspecial, w.Of(row->specialway_getID));
    }
    return w;
}

}  // namespace

bool Autoplay::Craft() {
    auto* dm = DataManager::Instance();
    bool shortFood = FoodShort();
    Worth w = ComputeWorth(shortFood);
    auto& known = dm->userData.peifang;
    auto isKnown = [&](int id) { return std::find(known.begin(), known.end(), id) != known.end(); };
    std::vector<Plan> plans;
    auto consider = [&](const std::vector<int>& ids, int humans, Match want, int fixedTop, double score,
                        int minStrength = 0) {
        std::vector<BasicEntity*> cards;
        if (score < 5 || ids.size() + humans < 2 || !PickCards(ids, humans, cards, minStrength)) return;
        auto order = Arrange(cards, want, fixedTop);
        if (order.empty()) return;
        if (shortFood) score -= 3 * FoodIn(order);
        plans.push_back({order, score});
    };
    for (const auto& [id, row] : dm->D_compose1List) {
        if (!isKnown(id)) continue;
        consider(ParseIds(row->compose_data), row->compose_human, {1, id}, 0, w.Marginal(row->compose_getID));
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
        consider(ids, row->needhuman, {2, id}, top, w.Marginal(row->specialway_getID));
    }
    for (const auto& [id, row] : dm->D_compose3List) {
        double spent = 0;
        for (int in : ParseIds(row->compose_data)) spent += w.Of(in);
        consider(ParseIds(row->compose_data), row->compose_human, {3, id}, 0, shortFood ? 0 : 25 - spent * 0.5);
    }
    // Producers worked by a human.
    for (BasicEntity* p : AllCards()) {
        if (!Free(p) || p->ItemType() == kProducer || !dm->D_outputList.Find(p->ItemId())) continue;
        // Only a human who would win the fight works a place where beasts come out.
        consider({p->ItemId()}, 1, {4, p->ItemId()}, p->ItemId(), w.Of(p->ItemId()) * 0.9 + (shortFood ? 20 : 0),
                 Danger(p->ItemId()));
    }
    if (plans.empty()) return false;
    std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) { return a.score > b.score; });
    if (Trace()) std::cerr << "bot: craft " << Names(plans.front().cards) << " (" << plans.front().score << ")\n";
    return BuildStack(plans.front().cards);
}

bool Autoplay::WorkProducer() { return false; }

bool Autoplay::BuildStack(const std::vector<BasicEntity*>& cards) {
    if (cards.size() < 2) return false;
    // Handles first: any card may be gone (eaten, consumed, killed) once frames have run.
    std::vector<lk::Ref<BasicEntity>> refs(cards.begin(), cards.end());
    const lk::Ref<BasicEntity>& top = refs[0];
    for (size_t i = 1; i < refs.size(); ++i) {
        const lk::Ref<BasicEntity>& c = refs[i];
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
        // Taking a lower card away leaves the cards above it. Which collider a press finds among
        // overlapping ones is the physics engine's choice, so try each card once, then leave it.
        uint64_t key = s->gameObject()->InstanceId();
        int& tries = breakTries_[key];
        if (tries >= 3 * (static_cast<int>(cards.size()) - 1)) continue;
        BasicEntity* last = cards[cards.size() - 1 - tries % (cards.size() - 1)];
        ++tries;
        if (Trace()) std::cerr << "bot: break " << Names(cards) << "\n";
        driver_.Drag(last->gameObject()->transform().position().xy(), FreeSpot());
        driver_.Frames(3);
        return true;
    }
    return false;
}

bool Autoplay::SellSurplus(bool mustSell) {
    auto* dm = DataManager::Instance();
    auto cards = AllCards();
    int limit = dm->GetYearCard(dm->userData.year);
    int count = static_cast<int>(cards.size());
    int cheapest = 1 << 30, packSize = 0;
    if (auto* ui = UIManager::GetInstance(); ui && ui->gameView)
        for (GameGoodIcon* icon : ui->gameView->GameGoodIcons())
            if (icon && icon->Row() && icon->gameObject() && icon->gameObject()->activeInHierarchy()) {
                cheapest = std::min(cheapest, icon->Row()->price);
                packSize = std::max(packSize, icon->Row()->times);
            }
    // Below this worth a card goes: everything at the limit, little to make room for a pack, less
    // still for the stones.
    double threshold = 0;
    if (mustSell) {
        if (count <= limit) return false;
        threshold = 1e9;
    } else if (count >= limit - 1) {
        threshold = 45;
    } else if (dm->userData.good3 >= cheapest && count + packSize + 1 > limit) {
        // Room for a pack: more of it when stones pile up or the next year end is in doubt.
        // Every pack also teaches a recipe, so stones are worth spending.
        threshold = FoodShort() ? 40 : (dm->userData.good3 >= 100 ? 70 : dm->userData.good3 >= 40 ? 45 : 25);
    } else if (dm->userData.good3 < cheapest) {
        threshold = 8;
    } else {
        return false;
    }
    Worth w = ComputeWorth(FoodShort());
    int satiety = Satiety();
    int spareFood = LooseFood() - (Mouths() + 2) * satiety;
    BasicEntity* best = nullptr;
    double bestValue = 1e18;
    for (BasicEntity* c : cards) {
        if (!Free(c) || c->ItemType() == kHuman || c->ItemType() == kProducer || IsStorage(c->ItemId())) continue;
        double v = w.Have(c->ItemId()) > w.Cap(c->ItemId()) ? w.Of(c->ItemId()) * 0.1 : w.Of(c->ItemId());
        if (c->ItemType() == kFood) {
            if (spareFood < c->D_attackValue()) continue;
            v = std::min(v, 15.0);
        }
        // Producers are worth more worked than sold; a visitor's recipes are the rarest.
        // Spare copies go like anything else.
        if (!mustSell && (dm->D_outputList.Find(c->ItemId()) || c->ItemType() == 201) && w.Of(c->ItemId()) > 0 &&
            (w.Have(c->ItemId()) <= 1 || IsStorage(c->ItemId())))
            continue;
        if (v < bestValue) {
            bestValue = v;
            best = c;
        }
    }
    if (!best || bestValue > threshold) return false;
    if (Trace()) std::cerr << "bot: sell " << Names({best}) << " (worth " << bestValue << ")\n";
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
    for (BagIcon* b : gc->BagIcons)
        if (b && b->gameObject() && !b->gameObject()->IsDestroying()) return false;  // open what we have first
    Worth w = ComputeWorth(FoodShort());
    int strongest = 0;
    for (BasicEntity* c : AllCards())
        if (RecipeHuman(c)) strongest = std::max(strongest, Strength(c));
    const auto& icons = ui->gameView->GameGoodIcons();
    int pick = -1;
    double bestWorth = -1e18;
    for (size_t i = 0; i < icons.size(); ++i) {
        GameGoodIcon* icon = icons[i];
        if (!icon || !icon->Row() || !icon->gameObject() || !icon->gameObject()->activeInHierarchy()) continue;
        const BagPriceEntity* row = icon->Row();
        if (row->price > dm->userData.good3 || count + row->times > limit) continue;
        // The worth of an average card of the pack, at this purchase's stage.
        int bought = 0;
        for (const auto& [key, n] : dm->userData.bagtimes)
            if (key == std::to_string(row->ID)) bought = n;
        double sum = 0, weights = 0, chain = 0;
        for (const auto& [id, bag] : dm->D_bagList) {
            if (bag->type != row->type || bag->stage > bought + 1 || bag->weight <= 0) continue;
            // A beast out of a pack fights at once: a loss when no human would beat it.
            const ItemEntity* item = dm->D_itemList.Find(bag->itemID);
            if (item && item->type == kBeast)
                sum -= bag->weight * (item->value1 * item->value2 > strongest ? 80 : 10);
            sum += bag->weight * w.Marginal(bag->itemID);
            weights += bag->weight;
            if (w.missing.count(bag->itemID)) chain += bag->weight;
        }
        // What the cards are worth, the stones they cost, and above all the chance of what the next
        // realm still lacks.
        double worth = weights > 0 ? (sum + 600 * chain) / weights * row->times - row->price : 0;
        if (Trace()) std::cerr << "bot:   pack " << row->name << " worth " << worth << "\n";
        if (worth > bestWorth) {
            bestWorth = worth;
            pick = static_cast<int>(i);
        }
    }
    if (pick < 0) return false;
    if (Trace()) std::cerr << "bot: buy " << icons[pick]->Row()->name << " (worth " << bestWorth << ")\n";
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
