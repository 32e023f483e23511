/*
 * Collects the state of the running game into one JSON object and offers two direct checks on the
 * live table. Build reads the clock, input, scene widgets, managers and key-value store afresh on
 * each call, leaving cards, stacks and packs to helpers that return an empty array when their
 * manager does not exist. Objects being destroyed are left out of the widget, card, stack and pack
 * lists. Uids tie the parts together: a card's "stack" is the uid of its top card, which is also
 * the "top" of that stack's entry.
 */
#include "app/StateDump.hpp"

#include "data/DataManager.hpp"
#include "data/SaveText.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "screens/UIManager.hpp"
#include "services/DesktopRewardController.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

using nlohmann::json;

namespace {

const char* StateName(BasicState s) {
    switch (s) {
        case BasicState::normal: return "normal";
        case BasicState::attack: return "attack";
        case BasicState::searching: return "searching";
    }
    return "?";
}

const char* StateName(EntityState s) {
    switch (s) {
        case EntityState::normal: return "normal";
        case EntityState::compose1: return "compose1";
        case EntityState::compose2: return "compose2";
        case EntityState::compose3: return "compose3";
        case EntityState::output: return "output";
    }
    return "?";
}

// A missing object becomes null, so the key stays in the dump.
json Uid(const lk::GameObject* go) { return go ? json(go->InstanceId()) : json(nullptr); }

json Cards() {
    json out = json::array();
    auto* em = EntityManager::GetInstance();
    if (!em) return out;
    for (BasicEntity* c : em->Cards()) {
        lk::GameObject* go = c->gameObject();
        // The manager may still list a card whose object is already being destroyed. Inactive
        // cards do stay in the dump, marked by "active".
        if (!go || go->IsDestroying()) continue;
        lk::Vec3 p = go->transform().position();
        ParentEntity* stack = c->ParentEntityInfo();
        BasicEntity* top = stack ? stack->GetTopParent() : nullptr;
        json j;
        j["uid"] = go->InstanceId();
        j["id"] = c->ItemId();
        j["name"] = c->D_itemEntity ? c->D_itemEntity->name : "";
        j["type"] = c->ItemType();
        j["x"] = p.x;
        j["y"] = p.y;
        j["z"] = p.z;
        j["hp"] = c->D_hpValue();
        j["maxHp"] = c->D_MaxHp;
        j["attack"] = c->D_attackValue();
        j["maxAttack"] = c->D_MaxAttack;
        j["layer"] = lk::Layers::LayerToName(go->layer());
        j["tag"] = go->tag();
        // Without a sprite renderer the order comes from the card's own nowSortOrderIndex.
        j["order"] = c->SpriteRenderer ? c->SpriteRenderer->sortingOrder : c->nowSortOrderIndex;
        // Cards of one pile share this value. A card without a stack gets null here and index 0,
        // so index 0 alone does not show that a card is in a stack.
        j["stack"] = top ? Uid(top->gameObject()) : json(nullptr);
        j["index"] = stack ? stack->IndexOf(c) : 0;
        j["state"] = StateName(c->basicState);
        j["enemy"] = c->isEnemy;
        j["active"] = go->activeInHierarchy();
        out.push_back(std::move(j));
    }
    return out;
}

json Stacks() {
    json out = json::array();
    auto* em = EntityManager::GetInstance();
    if (!em) return out;
    for (ParentEntity* s : em->Stacks()) {
        if (!s->gameObject() || s->gameObject()->IsDestroying()) continue;
        BasicEntity* top = s->GetTopParent();
        json j;
        // A stack without a top card is identified by its own object's uid instead.
        j["top"] = top ? Uid(top->gameObject()) : Uid(s->gameObject());
        json cards = json::array();
        for (BasicEntity* c : s->SetChildrens()) cards.push_back(Uid(c->gameObject()));
        j["cards"] = std::move(cards);
        EntityInfoPtr info = s->NowEntityInfo();
        j["state"] = info ? StateName(info->EntityState) : "normal";
        // Holds the ID of the first recipe or output row that is set, tried in the order below,
        // and stays null when none is. IDs come from different tables, so read row together with
        // "state".
        json row = nullptr;
        if (info) {
            if (info->D_Compose1Entity) row = info->D_Compose1Entity->ID;
            else if (info->D_Compose2Entity) row = info->D_Compose2Entity->ID;
            else if (info->D_Compose3Entity) row = info->D_Compose3Entity->ID;
            else if (info->D_outputEntity) row = info->D_outputEntity->ID;
        }
        j["row"] = row;
        // Both time keys are written either way, so a path to them resolves to null rather than to
        // nothing when no work is under way.
        if (info && info->RateInfo) {
            j["leavetime"] = info->RateInfo->leavetime;
            j["allneedtime"] = info->RateInfo->allneedtime;
        } else {
            j["leavetime"] = nullptr;
            j["allneedtime"] = nullptr;
        }
        out.push_back(std::move(j));
    }
    return out;
}

json Packs() {
    json out = json::array();
    auto* gc = GameControll::Instance();
    if (!gc) return out;
    for (BagIcon* b : gc->BagIcons) {
        if (!b || !b->gameObject() || b->gameObject()->IsDestroying()) continue;
        lk::Vec3 p = b->gameObject()->transform().position();
        json j;
        j["uid"] = b->gameObject()->InstanceId();
        // An ID of 0 means the pack has no price row attached.
        j["id"] = b->D_bagPriceEntity ? b->D_bagPriceEntity->ID : 0;
        j["x"] = p.x;
        j["y"] = p.y;
        j["opening"] = b->isClick;
        out.push_back(std::move(j));
    }
    return out;
}

// Widgets are named View.field; only what is on screen is listed.
bool IsWidgetName(const std::string& n) { return n.find('.') != std::string::npos; }

// Gives null when no record is stored, the string "unreadable" when the stored text is not JSON,
// and otherwise the parsed record.
json StoredUser() {
    auto& store = lk::KeyValueStore::Get();
    if (!store.HasKey(DataManager::kUserKey)) return nullptr;
    json j = json::parse(store.GetString(DataManager::kUserKey), nullptr, false);
    if (j.is_discarded()) return "unreadable";
    return j;
}

// Null means the key was never stored, which keeps it apart from a stored 0.
json Pref(const char* key) {
    auto& store = lk::KeyValueStore::Get();
    if (!store.HasKey(key)) return nullptr;
    return store.GetInt(key);
}

}  // namespace

json StateDump::Build(lk::Scene& scene) {
    json j = json::object();
    j["frame"] = lk::Time::frameCount();
    j["time"] = lk::Time::time();
    j["timeScale"] = lk::Time::timeScale();
    j["realtime"] = lk::Time::unscaledTime();

    {
        lk::Vec2 sp = lk::Input::mousePosition();
        lk::Vec3 wp = lk::Camera::main().ScreenToWorldPoint(lk::Vec3(sp));
        // The inner pairs of numbers become arrays, because nlohmann::json makes an object only
        // from a list of pairs that each start with a string. World x is thus reached as
        // pointer.world[0].
        j["pointer"] = {{"screen", {sp.x, sp.y}}, {"world", {wp.x, wp.y}}, {"down", lk::Input::GetMouseButton(0)}};
    }

    json screens = json::object();
    if (auto* ui = UIManager::GetInstance())
        for (auto& [name, shown] : ui->ViewStates()) screens[name] = shown;
    j["screens"] = std::move(screens);

    json texts = json::object();
    json buttons = json::array();
    json toggles = json::object();
    // The component tests are independent, so one object can appear under several keys. If two
    // objects share a name, the later one overwrites the entry in texts or toggles, while buttons
    // lists the name twice.
    for (lk::GameObject* go : scene.AllObjects()) {
        if (!go->activeInHierarchy() || go->IsDestroying() || !IsWidgetName(go->name())) continue;
        if (auto* l = go->GetComponent<lk::Label>()) texts[go->name()] = l->text;
        if (go->GetComponent<lk::Button>()) buttons.push_back(go->name());
        if (auto* t = go->GetComponent<lk::Toggle>()) toggles[go->name()] = t->isOn();
    }
    j["texts"] = std::move(texts);
    j["buttons"] = std::move(buttons);
    j["toggles"] = std::move(toggles);

    j["cards"] = Cards();
    j["stacks"] = Stacks();
    j["packs"] = Packs();

    // "user" is the record in memory, written out as save text and parsed back, whereas "stored"
    // is what the key-value store holds. The two can differ while changes are unsaved.
    if (auto* dm = DataManager::Instance())
        j["user"] = json::parse(SaveText::Write(dm->userData), nullptr, false);
    else
        j["user"] = nullptr;
    j["stored"] = StoredUser();
    j["prefs"] = {{"music", Pref("music")}, {"effect", Pref("effect")}};
    j["pendingReward"] = HasPendingReward();
    // Without a GameControll the key is absent, unlike "user", which is then null.
    if (auto* gc = GameControll::Instance()) j["killHuman"] = gc->killHuman.size();
    return j;
}

// An empty string means no complaint, which includes the case where no EntityManager exists.
std::string StateDump::Invariant() {
    auto* em = EntityManager::GetInstance();
    if (!em) return "";
    std::string why;
    if (em->CheckInvariant(&why)) return "";
    // A broken invariant without a reason still needs some text, since an empty result would read
    // as success.
    return why.empty() ? "invariant broken" : why;
}

// Scans the scene for the uid and leaves out untouched when it returns false. An object being
// destroyed counts as not found; an inactive one is still found.
bool StateDump::PositionOfUid(lk::Scene& scene, uint64_t uid, lk::Vec2& out) {
    for (auto* go : scene.AllObjects())
        if (go->InstanceId() == uid && !go->IsDestroying()) {
            out = go->transform().position().xy();
            return true;
        }
    return false;
}
