/*
 * Prepares a scene for play: it names the physics layers, sets which of them collide, creates the
 * three table managers and loads the card template. The template's named parts are bound to
 * BasicEntity fields and checked before EntityManager receives it, so a layout lacking a required
 * part stops the setup with a log line. Layers come first because table code looks them up by
 * name. The managers are created before the layout is loaded, and they remain in the scene when
 * the template fails.
 */
#include "table/TableSetup.hpp"

#include <string>

#include "platform/Layout.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"
#include "table/BasicEntity.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"
#include "table/OutputManager.hpp"

namespace {
struct LayerName {
    int index;
    const char* name;
};
// The collision lists below repeat these indexes as plain numbers, so a changed index must be
// changed there too.
constexpr LayerName kLayers[] = {{0, "Default"}, {5, "UI"},     {7, "sale"},  {8, "gameCollider"},
                                 {9, "parent"},  {10, "child"}, {11, "enemy"}, {12, "attack"}};

// Loose cards, stacks and enemies push each other apart and touch (a human touching an enemy starts
// a fight). Cards inside a column ride on their top card, and a fighting pair stays locked in place,
// so "child" and "attack" touch nothing; the sale zone and the UI are found by queries, never touched.
void SetupCollisionMatrix() {
    // These are gameCollider, parent and enemy; the double loop covers pairs within one layer as
    // well, such as card against card.
    const int touching[] = {8, 9, 11};
    const int untouched[] = {5, 7, 10, 12};
    for (int a : touching)
        for (int b : touching) lk::Physics2D::IgnoreLayerCollision(a, b, false);
    // The inner loop runs over all 32 layer indexes, 0 to 31, so layers without a name here are
    // ignored too.
    for (int a : untouched)
        for (int b = 0; b < 32; ++b) lk::Physics2D::IgnoreLayerCollision(a, b, true);
}

template <class T>
T* Part(lk::GameObject* root, const std::string& field) {
    // Layout objects must carry the prefix, as in "BasicEntity.T_Name". A missing object and an
    // object without the wanted component both give null, which Bind then reports under the same
    // name.
    lk::Transform* t = root->transform().FindDeep("BasicEntity." + field);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

lk::GameObject* PartObject(lk::GameObject* root, const std::string& field) {
    lk::Transform* t = root->transform().FindDeep("BasicEntity." + field);
    return t ? t->gameObject() : nullptr;
}

/// Binds the card's fields to the template's named parts; false with the first missing one.
bool Bind(lk::GameObject* root, BasicEntity& card, std::string& missing) {
    card.T_Name = Part<lk::Label>(root, "T_Name");
    card.T_price = Part<lk::Label>(root, "T_price");
    card.T_hpValue = Part<lk::Label>(root, "T_hpValue");
    card.g_price = PartObject(root, "g_price");
    card.g_hp = PartObject(root, "g_hp");
    card._goodSprite = Part<lk::Image>(root, "_goodSprite");
    // Taking the address needs a live object, so a missing anchor leaves the field unassigned for
    // the check below to catch.
    if (lk::GameObject* anchor = PartObject(root, "childTrans")) card.childTrans = &anchor->transform();
    card.loadingrect = PartObject(root, "loadingrect");
    card.loading = Part<lk::Image>(root, "loading");
    card.SpriteRenderer = root->GetComponent<lk::SpriteRenderer>();
    card.canvas = Part<lk::Canvas>(root, "canvas");
    card.fightgoj = PartObject(root, "fightgoj");
    card.redText = Part<lk::Label>(root, "redText");
    card.pos.clear();
    // Positions are numbered from 0 without gaps: pos0, pos1 and pos3 would bind only the first
    // two. One is enough to pass the check below.
    for (int k = 0;; ++k) {
        lk::GameObject* p = PartObject(root, "pos" + std::to_string(k));
        if (!p) break;
        card.pos.push_back(&p->transform());
    }
    // The order decides which name is logged when several parts are missing. The collider and the
    // body have no field on the card, but stack code fetches them from the card's object.
    const std::pair<const char*, bool> required[] = {
        {"T_Name", card.T_Name.Alive()},       {"T_price", card.T_price.Alive()},
        {"T_hpValue", card.T_hpValue.Alive()}, {"g_price", card.g_price.Alive()},
        {"g_hp", card.g_hp.Alive()},           {"_goodSprite", card._goodSprite.Alive()},
        {"childTrans", card.childTrans != nullptr}, {"loadingrect", card.loadingrect.Alive()},
        {"loading", card.loading.Alive()},     {"SpriteRenderer", card.SpriteRenderer.Alive()},
        {"canvas", card.canvas.Alive()},       {"fightgoj", card.fightgoj.Alive()},
        {"redText", card.redText.Alive()},     {"pos0", !card.pos.empty()},
        {"box collider", root->GetComponent<lk::BoxCollider2D>() != nullptr},
        {"body", root->GetComponent<lk::Rigidbody2D>() != nullptr},
    };
    for (auto& [name, ok] : required)
        if (!ok) {
            missing = name;
            return false;
        }
    return true;
}

template <class T>
T* Manager(lk::Scene& scene, const char* name) {
    T* m = scene.CreateObject(name)->AddComponent<T>();
    m->Awake();  // the instance is reachable at once, whatever the engine's wake order
    return m;
}
}  // namespace

bool SetupTable(lk::Scene& scene) {
    for (auto& l : kLayers) lk::Layers::Define(l.index, l.name);
    SetupCollisionMatrix();

    auto* entities = Manager<EntityManager>(scene, "EntityManager");
    Manager<BasicEntityRateManager>(scene, "BasicEntityRateManager");
    Manager<OutputManager>(scene, "OutputManager");

    std::string error;
    lk::GameObject* tmpl = lk::Layout::Load(scene, "layout/card.json", nullptr, &error);
    if (!tmpl) {
        lk::Log("card template: " + error);
        return false;
    }
    // The template is a pattern for cards, not a card in play, so it stays inactive.
    tmpl->SetActive(false);
    auto* card = tmpl->AddComponent<BasicEntity>();
    std::string missing;
    if (!Bind(tmpl, *card, missing)) {
        lk::Log("card template: layout/card.json has no part " + missing);
        // The half-bound template is removed so that it does not linger in the scene.
        scene.Destroy(tmpl);
        return false;
    }
    entities->SetCardTemplate(tmpl);
    return true;
}
