/*
 * Builds the screens at startup: each layout is loaded hidden, gets its behaviour, has its widgets
 * bound by name and is stored in a UIManager slot, through which the screens later find one
 * another. Views whose fields need nothing more go through SetupView; the HUD and the recipe book
 * also bind templates nested in their layouts. A missing layout or widget is logged and makes the
 * whole setup return false. The title screen is shown last, once every slot is filled.
 */
#include "screens/ScreensSetup.hpp"

#include <string>

#include "flow/GameControll.hpp"
#include "platform/Layout.hpp"
#include "platform/Log.hpp"
#include "screens/CardEndView.hpp"
#include "screens/CommonTip.hpp"
#include "screens/GameEndView.hpp"
#include "screens/GameGoodIcon.hpp"
#include "screens/GameView.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/LayoutBinder.hpp"
#include "screens/LoginView.hpp"
#include "screens/PauseView.hpp"
#include "screens/PeifangIcon.hpp"
#include "screens/PeifangView.hpp"
#include "screens/SettingView.hpp"
#include "screens/TipsView.hpp"
#include "screens/TypeIcon.hpp"
#include "screens/TypeListIcon.hpp"
#include "screens/UIManager.hpp"
#include "screens/VecLayoutContent.hpp"

namespace {

// Loads a view's layout as a hidden root; its behaviour is added and bound before it first shows.
lk::GameObject* LoadView(lk::Scene& scene, const std::string& file) {
    std::string error;
    lk::GameObject* root = lk::Layout::Load(scene, file, nullptr, &error);
    if (!root) {
        lk::Log("screens: " + error);
        return nullptr;
    }
    root->SetActive(false);
    return root;
}

// A view whose fields all lie in its own layout: loaded hidden, its behaviour added, `bind` wires
// the fields through the binder, and the UIManager's slot points at it.
template <class View, class Bind>
bool SetupView(lk::Scene& scene, const std::string& file, lk::Ref<View>& slot, Bind bind) {
    lk::GameObject* root = LoadView(scene, file);
    if (!root) return false;
    auto* v = root->AddComponent<View>();
    LayoutBinder b(root, file);
    // Binding does not stop at the first missing widget: the binder logs it and goes on, so one
    // run names all that bind asks for. The slot is set even then, and only the returned false
    // tells the caller.
    bind(v, b);
    slot = lk::Ref<View>(v);
    return b.ok();
}

// Does not use SetupView because the shop entry inside the layout needs a behaviour and a binder
// of its own.
bool SetupGameView(lk::Scene& scene, UIManager& ui) {
    const std::string file = "layout/game.json";
    lk::GameObject* root = LoadView(scene, file);
    if (!root) return false;
    auto* v = root->AddComponent<GameView>();
    LayoutBinder b(root, file);
    v->yindaoInfo = b.Ref<lk::Label>("GameView.yindaoInfo");
    v->peifangInfo = b.Ref<lk::Label>("GameView.peifangInfo");
    v->goodNum1 = b.Ref<lk::Label>("GameView.goodNum1");
    v->goodNum2 = b.Ref<lk::Label>("GameView.goodNum2");
    v->goodNum3 = b.Ref<lk::Label>("GameView.goodNum3");
    // OnClick returns the button it found, or nullptr after logging, so one call both wires the
    // click and fills the field. The lambda's v belongs to the root of the same layout as the
    // button.
    v->peifangBtn = lk::Ref<lk::Button>(b.OnClick("GameView.peifangBtn", [v] { v->ShowPeifangView(); }));
    v->stopBtn = lk::Ref<lk::Button>(b.OnClick("GameView.stopBtn", [v] { v->StopClick(); }));
    v->getBtn = lk::Ref<lk::Button>(b.OnClick("GameView.getBtn", [v] { v->GetTask(); }));
    v->getBtn2 = b.Ref<lk::Button>("GameView.getBtn2");
    v->loading = b.Ref<lk::Image>("GameView.loading");
    v->yearText = b.Ref<lk::Label>("GameView.yearText");
    v->timeText = b.Ref<lk::Label>("GameView.timeText");
    v->cardtipText = b.Ref<lk::Label>("GameView.cardtipText");
    v->cardTips = b.ObjectRef("GameView.cardTips");
    v->stopOff = b.ObjectRef("GameView.stopOff");
    v->stopOn = b.ObjectRef("GameView.stopOn");
    if (lk::GameObject* shop = b.Object("GameView._GameGoodIcon")) {
        auto* icon = shop->AddComponent<GameGoodIcon>();
        // Searches below the shop entry only and keeps its own ok flag, so b.ok() says nothing
        // about these widgets and sb has to be tested separately.
        LayoutBinder sb(shop, file);
        icon->infoName = sb.Ref<lk::Label>("GameGoodIcon.infoName");
        icon->coinNum = sb.Ref<lk::Label>("GameGoodIcon.coinNum");
        icon->goodIcon = sb.Ref<lk::Image>("GameGoodIcon.goodIcon");
        // The result is dropped on purpose: the call only checks that the entry carries a Button,
        // and a missing one makes b.ok() false.
        b.Get<lk::Button>("GameView._GameGoodIcon");
        v->_GameGoodIcon = lk::Ref<GameGoodIcon>(icon);
        if (!sb.ok()) return false;
    }
    ui.gameView = lk::Ref<GameView>(v);
    return b.ok();
}

bool SetupLoginView(lk::Scene& scene, UIManager& ui) {
    // The root stays hidden after this, so the screen's first enabling waits until SetupScreens
    // turns it on.
    return SetupView(scene, "layout/login.json", ui.loginView, [](LoginView* v, LayoutBinder& b) {
        v->loadingrect = b.ObjectRef("LoginView.loadingrect");
        v->gameagain = b.ObjectRef("LoginView.gameagain");
        v->gameStart = b.ObjectRef("LoginView.gameStart");
        v->loadingrectImg = b.Ref<lk::Image>("LoginView.loadingrectImg");
        // This widget is bound twice: as an object above, to be shown and hidden, and here as a
        // button, to be clicked. The same goes for gameagain.
        b.OnClick("LoginView.gameStart", [v] { v->GameStart(); });
        b.OnClick("LoginView.gameagain", [v] { v->GameAgainClick(); });
        b.OnClick("LoginView.settingBtn", [v] { v->OpenSettingView(); });
    });
}

// Binds three levels: the book itself, its header and list templates, and the entry template
// inside the list. Each level has its own binder, whose ok() must be tested on its own.
bool SetupPeifangView(lk::Scene& scene, UIManager& ui) {
    const std::string file = "layout/peifang.json";
    lk::GameObject* root = LoadView(scene, file);
    if (!root) return false;
    auto* v = root->AddComponent<PeifangView>();
    LayoutBinder b(root, file);
    v->cardIcon = b.Ref<lk::Image>("PeifangView.cardIcon");
    v->goodIcon = b.Ref<lk::Image>("PeifangView.goodIcon");
    v->T_goodName = b.Ref<lk::Label>("PeifangView.T_goodName");
    v->T_goodDes = b.Ref<lk::Label>("PeifangView.T_goodDes");
    // As many ingredient labels as the layout holds, numbered from 0.
    for (int k = 0;; ++k) {
        // Asks the tree directly instead of the binder, which would log the first absent number
        // and fail the setup. Labels 0 to 4 give five; with number 2 absent the search ends after
        // two.
        lk::Transform* t = root->transform().FindDeep("PeifangView.T_peifangIcons" + std::to_string(k));
        auto* l = t ? t->gameObject()->GetComponent<lk::Label>() : nullptr;
        if (!l) break;
        v->T_peifangIcons.emplace_back(l);
    }
    v->typeIcon = b.ObjectRef("PeifangView.typeIcon");
    v->typeListIcon = b.ObjectRef("PeifangView.typeListIcon");
    v->weijiesuo = b.ObjectRef("PeifangView.weijiesuo");
    v->isShowText = b.Ref<lk::Toggle>("PeifangView.isShowText");
    v->jiesuoBtn = lk::Ref<lk::Button>(b.OnClick("PeifangView.jiesuoBtn", [v] { v->JieSuoClick(); }));
    v->scroll = b.Ref<lk::ScrollRect>("PeifangView.scroll");
    b.OnClick("PeifangView.closeBtn", [v] { v->CloseView(); });
    if (lk::GameObject* h = v->typeIcon.Get()) {
        // The behaviour is put on the template, because SetInfo clones it for each section and
        // expects to find a TypeIcon on the clone.
        auto* header = h->AddComponent<TypeIcon>();
        LayoutBinder hb(h, file);
        header->_typeName = hb.Ref<lk::Label>("TypeIcon._typeName");
        header->image1 = hb.ObjectRef("TypeIcon.image1");
        header->image2 = hb.ObjectRef("TypeIcon.image2");
        if (!hb.ok()) return false;
    }
    if (lk::GameObject* l = v->typeListIcon.Get()) {
        // Likewise needed on the template: SetInfo gives up on a section whose clone has no
        // VecLayoutContent.
        auto* list = l->AddComponent<VecLayoutContent>();
        LayoutBinder lb(l, file);
        list->icon = lb.ObjectRef("VecLayoutContent.icon");
        if (lk::GameObject* e = list->icon.Get()) {
            auto* entry = e->AddComponent<TypeListIcon>();
            LayoutBinder eb(e, file);
            entry->_entryText = eb.Ref<lk::Label>("TypeListIcon._entryText");
            // Only checks that the entry has a Toggle, the part through which the book keeps a
            // single entry selected.
            eb.Get<lk::Toggle>("VecLayoutContent.icon");
            if (!eb.ok()) return false;
        }
        if (!lb.ok()) return false;
    }
    // Reached only when the nested templates are complete; a widget missing from the book itself
    // still sets the slot but returns false.
    ui.peifangView = lk::Ref<PeifangView>(v);
    return b.ok();
}

bool SetupSettingView(lk::Scene& scene, UIManager& ui) {
    return SetupView(scene, "layout/setting.json", ui.settingView, [](SettingView* v, LayoutBinder& b) {
        v->effectToggle = b.Ref<lk::Toggle>("SettingView.effectToggle");
        v->musicToggle = b.Ref<lk::Toggle>("SettingView.musicToggle");
        b.OnClick("SettingView.closeBtn", [v] { v->CloseView(); });
    });
}

bool SetupDialogs(lk::Scene& scene, UIManager& ui) {
    bool ok = SetupView(scene, "layout/tips.json", ui.tipsView, [](TipsView* v, LayoutBinder& b) {
        v->yearText = b.Ref<lk::Label>("TipsView.yearText");
        v->tipText = b.Ref<lk::Label>("TipsView.tipText");
    });
    // &= evaluates its right side whatever ok holds, so one broken dialog does not keep the others
    // from loading and logging their own gaps.
    ok &= SetupView(scene, "layout/commontip.json", ui.commonTip, [](CommonTip* v, LayoutBinder& b) {
        v->tipTrans = b.ObjectRef("CommonTip.tipTrans");
        v->tipText = b.Ref<lk::Label>("CommonTip.tipText");
    });
    ok &= SetupView(scene, "layout/pause.json", ui.pauseView, [](PauseView* v, LayoutBinder& b) {
        b.OnClick("PauseView.againBtn", [v] { v->AgainClick(); });
        b.OnClick("PauseView.endBtn", [v] { v->GameEnd(); });
    });
    ok &= SetupView(scene, "layout/gameend.json", ui.gameEndView, [](GameEndView* v, LayoutBinder& b) {
        v->showText = b.Ref<lk::Label>("GameEndView.showText");
        b.OnClick("GameEndView.endBtn", [v] { v->ClickEnd(); });
    });
    ok &= SetupView(scene, "layout/humanend.json", ui.humanEndView, [](HumanEndView* v, LayoutBinder& b) {
        v->tipText = b.Ref<lk::Label>("HumanEndView.tipText");
        b.OnClick("HumanEndView.recoverBtn", [v] { v->HumanRecover(); });
        b.OnClick("HumanEndView.overBtn", [v] { v->GameOver(); });
    });
    ok &= SetupView(scene, "layout/cardend.json", ui.cardEndView, [](CardEndView* v, LayoutBinder& b) {
        v->showText = b.Ref<lk::Label>("CardEndView.showText");
        b.OnClick("CardEndView.sellBtn", [v] { v->CardSell(); });
        b.OnClick("CardEndView.videoBtn", [v] { v->VideoCard(); });
    });
    return ok;
}

// This view serves as a template: its slot is read back in SetupScreens and handed to the
// controller.
bool SetupPeifangIcon(lk::Scene& scene, UIManager& ui) {
    return SetupView(
        scene, "layout/peifangicon.json", ui.peifangIconTemplate,
        [](PeifangIcon* icon, LayoutBinder& b) { icon->T_Name = b.Ref<lk::Label>("PeifangIcon.T_Name"); });
}

}  // namespace

bool SetupScreens(lk::Scene& scene) {
    lk::GameObject* uiGo = scene.CreateObject("UIManager");
    auto* ui = uiGo->AddComponent<UIManager>();
    // The views find each other through GetInstance, so the new manager must be the instance
    // before any of them runs. Awake is called by hand only if adding the component has not
    // already made it so.
    if (UIManager::GetInstance() != ui) ui->Awake();

    bool ok = SetupGameView(scene, *ui);
    // The call stands left of && so that it always runs; with ok first, one failure would skip the
    // remaining screens and their log lines.
    ok = SetupPeifangView(scene, *ui) && ok;
    ok = SetupSettingView(scene, *ui) && ok;
    ok = SetupDialogs(scene, *ui) && ok;
    ok = SetupPeifangIcon(scene, *ui) && ok;
    ok = SetupLoginView(scene, *ui) && ok;
    // On failure the controller gets no pointers and the title screen stays hidden, so no game can
    // be started from it.
    if (!ok) {
        lk::Log("screens: setup failed");
        return false;
    }
    // Done before the title screen appears, since its buttons start a game and the controller then
    // needs the HUD and the card template.
    if (auto* gc = GameControll::Instance()) {
        gc->gameView = ui->gameView.Get();
        gc->_peifangIcon = ui->PeifangIconTemplate();
    }
    // The title screen comes up last: its first enabling reads the settings and the stored game.
    ui->loginView->gameObject()->SetActive(true);
    return true;
}
