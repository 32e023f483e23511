// Debug check of the table's bookkeeping: scene, registry and save groups agree.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "data/DataManager.hpp"
#include "platform/Scene.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
/// Destroyed at the end of this frame, by itself or with something above it.
bool Doomed(const lk::GameObject* go) {
    // Climbs to the root because destroying an object takes its children along, and a child need
    // not be marked itself.
    for (const lk::Transform* t = &go->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroying()) return true;
    return false;
}

// The root counts as below itself. A null root gives false, so without a card template no card is
// left out.
bool Below(const lk::GameObject* go, const lk::GameObject* root) {
    return root && (go == root || go->transform().IsChildOf(&root->transform()));
}

// The instance id tells apart two cards of the same item.
std::string Name(const BasicEntity* c) {
    std::ostringstream s;
    s << "card uid " << c->gameObject()->InstanceId() << " (item " << c->ItemId() << ")";
    return s.str();
}

// Lets each check report and leave in one return statement; why may be null.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}
}  // namespace

// Changes nothing on the table or in the save and stops at the first fault. The stages build on
// each other: the scene gives the reference sets, the registry is compared with them, then stacks
// and finally save groups are tested against what passed before.
bool EntityManager::CheckInvariant(std::string* why) const {
    auto* dm = DataManager::Instance();
    if (!dm) return Fail(why, "no data store");
    const User& user = dm->userData;
    lk::Scene& scene = gameObject()->scene();
    const lk::GameObject* tmpl = cardTemplate_.Get();

    // The scene's live cards and stacks.
    std::set<const BasicEntity*> sceneCards;
    // The search includes inactive objects, so the inactive card template would be counted as a
    // card if it were not excluded here.
    for (auto* c : scene.FindObjectsOfType<BasicEntity>(true))
        if (!c->IsDestroying() && !Doomed(c->gameObject()) && !Below(c->gameObject(), tmpl)) sceneCards.insert(c);
    std::set<const ParentEntity*> sceneStacks;
    // A disposed stack counts as gone at once, even while its component can still be found in the
    // scene.
    for (auto* p : scene.FindObjectsOfType<ParentEntity>(true))
        if (!p->IsDestroying() && !p->IsDisposed() && !Doomed(p->gameObject())) sceneStacks.insert(p);

    // The registry against the scene.
    std::set<const BasicEntity*> listed;
    for (auto& r : GoodIcons) {
        const BasicEntity* c = r.Get();
        if (!c || c->IsDestroying() || Doomed(c->gameObject())) continue;  // goes at the end of this frame
        // insert reports false in second when the card is already in the set, which is how a
        // double entry shows.
        if (!listed.insert(c).second) return Fail(why, "GoodIcons lists " + Name(c) + " twice");
        if (!sceneCards.count(c)) return Fail(why, "GoodIcons lists " + Name(c) + " that is not on the table");
    }
    // The loop above proved that listed cards are in the scene; this one proves the reverse, so
    // together the two sets are equal.
    for (auto* c : sceneCards)
        if (!listed.count(c)) return Fail(why, Name(c) + " is on the table but not in GoodIcons");
    std::set<const ParentEntity*> stacks;
    for (auto& r : ItemSParents) {
        const ParentEntity* p = r.Get();
        if (!p || p->IsDestroying() || p->IsDisposed() || Doomed(p->gameObject())) continue;
        if (!stacks.insert(p).second) return Fail(why, "ItemSParents lists a stack twice");
    }
    for (auto* p : sceneStacks)
        if (!stacks.count(p)) return Fail(why, "a stack on the table is not in ItemSParents");
    for (auto* p : stacks)
        if (!sceneStacks.count(p)) return Fail(why, "ItemSParents lists a stack that is gone");

    // Each stack: cards, data list and layout agree.
    std::set<const EntityGroup*> stackLists;
    for (const ParentEntity* p : stacks) {
        std::vector<BasicEntity*> cards = p->SetChildrens();
        // SetChildrens gives live cards only, so a shorter list than Childrens means that a
        // destroyed card is still held.
        if (cards.size() != p->Childrens.size()) return Fail(why, "a stack holds a destroyed card");
        if (cards.empty()) return Fail(why, "a stack holds no card");
        // Item type 11 is the producer, which may stand as a stack of its own; another lone card
        // should be loose.
        if (cards.size() == 1 && cards[0]->ItemType() != 11)
            return Fail(why, "a one-card stack on " + Name(cards[0]) + " that is no producer");
        if (cards[0]->gameObject() != p->gameObject()) return Fail(why, "a stack is not on its top card's object");
        // Equal sizes are established here so that the loop below can index both lists with the
        // same k.
        if (p->_dataInfos->size() != cards.size())
            return Fail(why, "the stack on " + Name(cards[0]) + " has " + std::to_string(cards.size()) + " cards but " +
                                 std::to_string(p->_dataInfos->size()) + " records");
        for (size_t k = 0; k < cards.size(); ++k) {
            // Compares pointers, not contents: the list must hold the very record objects of the
            // cards, in the same order from the top.
            if ((*p->_dataInfos)[k] != cards[k]->basicEntityInfo)
                return Fail(why, "the stack's data list is out of order at " + Name(cards[k]));
            if (cards[k]->ParentEntityInfo() != p) return Fail(why, Name(cards[k]) + " does not know its stack");
            if (!sceneCards.count(cards[k])) return Fail(why, Name(cards[k]) + " of a stack is not on the table");
            // The top card, k = 0, is exempt because it has no card above it; card 2, for example,
            // must be a child of card 1's childTrans.
            if (k > 0 && cards[k]->transform().parent() != cards[k - 1]->childTrans)
                return Fail(why, Name(cards[k]) + " does not hang from the card above it");
        }
        stackLists.insert(p->_dataInfos.get());
    }

    // The save: each live card's record once, in its stack's data list or in its own group.
    std::map<const BasicEntityInfo*, int> seen;
    for (const EntityGroupPtr& g : user.basicEntityInfos) {
        if (!g) return Fail(why, "the save holds a null group");
        // Counts by address over all groups. A record left in its old own group after joining a
        // stack's list comes out as 2 and fails below.
        for (const BasicEntityInfoPtr& rec : *g) ++seen[rec.get()];
    }
    std::set<const BasicEntityInfo*> cardRecords;
    for (const BasicEntity* c : sceneCards) {
        if (!c->basicEntityInfo) return Fail(why, Name(c) + " has no record");
        cardRecords.insert(c->basicEntityInfo.get());
        // Tested with count first, so a missing record reads as 0 without adding an entry to the
        // map.
        int n = seen.count(c->basicEntityInfo.get()) ? seen[c->basicEntityInfo.get()] : 0;
        if (n != 1) return Fail(why, Name(c) + " is in the save " + std::to_string(n) + " times");
        if (const ParentEntity* p = c->ParentEntityInfo()) {
            if (!stacks.count(p)) return Fail(why, Name(c) + " belongs to a stack that is gone");
        } else {
            // A loose card needs a group holding its record and nothing else, and the save must
            // hold that same group object once. A copy with equal contents does not pass.
            const EntityGroupPtr& own = c->basicEntityInfos;
            if (!own || own->size() != 1 || own->front() != c->basicEntityInfo)
                return Fail(why, "loose " + Name(c) + " has an own group that is not its record alone");
            if (std::count(user.basicEntityInfos.begin(), user.basicEntityInfos.end(), own) != 1)
                return Fail(why, "loose " + Name(c) + "'s own group is not in the save once");
        }
    }
    // The opposite direction: no record without a card. Cards about to be destroyed are not in
    // cardRecords, so their records must already have left the save.
    for (auto& [rec, n] : seen)
        if (!cardRecords.count(rec)) return Fail(why, "the save holds a record of item " + std::to_string(rec->ID) + " with no card");
    for (const EntityGroupPtr& g : user.basicEntityInfos)
        if (g->empty() && !stackLists.count(g.get())) return Fail(why, "the save holds an empty group of no stack");
    // Empties the text so that a string reused between calls does not keep an earlier fault.
    if (why) why->clear();
    return true;
}
