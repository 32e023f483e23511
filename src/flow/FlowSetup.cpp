#include "flow/FlowSetup.hpp"

#include <string>

#include "flow/AniEndEvent.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "flow/GeneralBouncyObject.hpp"
#include "flow/SearchManager.hpp"
#include "platform/Assets.hpp"
#include "platform/Input.hpp"
#include "platform/Layout.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

namespace {
// Cards and packs that come to lie on one another push apart and settle. The default push sends a
// card some ten units across a table eighteen wide. This one still parts cards dropped on one
// another with room between them; at 1 each push carried a card into its next neighbour, so a full
// table kept jostling all year.
constexpr float kTableBounce = 0.6f;
constexpr float kTableHalfHeight = 4.5f;

void AddBounce(lk::GameObject* go) {
    if (!go || go->GetComponent<GeneralBouncyObject>()) return;
    go->AddComponent<GeneralBouncyObject>()->bounceForce = kTableBounce;
}

lk::Transform* Child(lk::GameObject* root, const std::string& name, bool& ok) {
    lk::Transform* t = root->transform().FindDeep(name);
    if (!t) {
        lk::Log("layout/table.json: no object " + name);
        ok = false;
    }
    return t;
}

template <class T>
lk::Ref<T> ComponentOf(lk::Transform* t) {
    return t ? lk::Ref<T>(t->gameObject()->GetComponent<T>()) : lk::Ref<T>();
}

AniEndEvent* AddEffectEnd(lk::Transform* t, bool destroy) {
    if (!t) return nullptr;
    auto* end = t->gameObject()->AddComponent<AniEndEvent>();
    end->isDestory = destroy;
    end->childAnimator = t->gameObject()->GetComponentInChildren<lk::Animator>(true);
    return end;
}
}  // namespace

bool SetupFlow(lk::Scene& scene) {
    std::string error;
    lk::GameObject* root = lk::Layout::Load(scene, "layout/table.json", nullptr, &error);
    if (!root) {
        lk::Log("SetupFlow: " + error);
        return false;
    }
    bool ok = true;

    lk::GameObject* controller = scene.CreateObject("GameControll");
    auto* gc = controller->AddComponent<GameControll>();
    gc->Awake();  // the instance is reachable at once, whatever the engine's wake order
    gc->gamecontent = &root->transform();
    for (int i = 0; i < 7; ++i) gc->bagpos[i] = Child(root, "GameControll.bagpos" + std::to_string(i), ok);
    gc->tradingpos.clear();
    for (int i = 0;; ++i) {
        lk::Transform* t = root->transform().FindDeep("GameControll.tradingpos" + std::to_string(i));
        if (!t) break;
        gc->tradingpos.push_back(t);
    }
    if (gc->tradingpos.empty()) {
        lk::Log("layout/table.json: no visitor positions");
        ok = false;
    }
    gc->aniendPos = Child(root, "GameControll.aniendPos", ok);

    // The pack template and its parts.
    if (lk::Transform* t = Child(root, "GameControll._bagIcon", ok)) {
        auto* bag = t->gameObject()->AddComponent<BagIcon>();
        bag->t_goodNum = ComponentOf<lk::Label>(t->FindDeep("BagIcon.t_goodNum"));
        bag->t_bagName = ComponentOf<lk::Label>(t->FindDeep("BagIcon.t_bagName"));
        bag->pic = ComponentOf<lk::Image>(t->FindDeep("BagIcon.pic"));
        for (int i = 0;; ++i) {
            lk::Transform* p = t->FindDeep("BagIcon._Transforms" + std::to_string(i));
            if (!p) break;
            bag->_Transforms.push_back(p);
        }
        gc->_bagIcon = bag;
        AddBounce(t->gameObject());
    }

    // Effects: the sale flash stays and is shown again; death and eating effects are templates.
    if (lk::Transform* t = Child(root, "GameControll.SellGoj", ok)) {
        AddEffectEnd(t, false);
        gc->SellGoj = t->gameObject();
    }
    if (lk::Transform* t = Child(root, "GameControll.disappearGoj", ok)) {
        AddEffectEnd(t, true);
        gc->disappearGoj = t->gameObject();
    }
    if (lk::Transform* t = Child(root, "GameControll.eatGoj", ok)) {
        AddEffectEnd(t, true);
        gc->eatGoj = t->gameObject();
    }

    if (auto* em = EntityManager::GetInstance())
        if (lk::GameObject* tmpl = em->CardTemplate()) {
            gc->basicEntity = tmpl->GetComponent<BasicEntity>();
            AddBounce(tmpl);
        }
    if (!gc->basicEntity) {
        lk::Log("SetupFlow: no card template (SetupTable must run first)");
        ok = false;
    }

    // Pictures are not needed to play: a missing atlas leaves the cards blank but the table works.
    gc->icon_SpriteAtlas = lk::Assets::LoadAtlas("atlas/icon");
    gc->card_SpriteAtlas = lk::Assets::LoadAtlas("atlas/card");

    scene.CreateObject("SearchManager")->AddComponent<SearchManager>();

    lk::Camera& cam = lk::Camera::main();
    // 80 pixels a unit on the 720-pixel screen: a card is 88 by 104 pixels, big enough for a thumb
    // and for its name to read at phone size; the table layout is placed for this view.
    cam.position = {0, 0, -10};
    cam.orthographicSize = kTableHalfHeight;
    return ok;
}
