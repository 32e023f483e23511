/*
 * Builds the service objects in the scene in a fixed order: sound, event bus, then the reward
 * bridge with its controller. A component whose static instance does not point at it after
 * creation is started by hand, so the services can be reached as soon as setup returns. A missing
 * overlay turns the result false but does not stop the setup: the bridge is still created.
 */
#include "services/ServicesSetup.hpp"

#include <string>

#include "platform/Layout.hpp"
#include "platform/Log.hpp"
#include "platform/Ui.hpp"
#include "screens/LayoutBinder.hpp"
#include "services/AndroidTest.hpp"
#include "services/AudioManager.hpp"
#include "services/DesktopRewardController.hpp"
#include "services/EventManager.hpp"
#include "services/RewardVideoView.hpp"
#ifdef __ANDROID__
#include "services/android/AndroidRewardController.hpp"
#endif

namespace {

// The desktop stand-in's overlay; hidden until a request comes.
RewardVideoView* MakeRewardOverlay(lk::Scene& scene, RewardMode mode) {
    std::string error;
    lk::GameObject* root = lk::Layout::Load(scene, "layout/reward.json", nullptr, &error);
    if (!root) {
        lk::Log("reward overlay: " + error);
        return nullptr;
    }
    root->SetActive(false);
    auto* view = root->AddComponent<RewardVideoView>();
    view->mode = mode;
    LayoutBinder bind(root, "layout/reward.json");
    view->timeText = bind.Ref<lk::Label>("RewardVideoView.timeText");
    view->successBtn = bind.ObjectRef("RewardVideoView.successBtn");
    view->failBtn = bind.ObjectRef("RewardVideoView.failBtn");
    bind.OnClick("RewardVideoView.successBtn", [view] { view->SuccessClick(); });
    bind.OnClick("RewardVideoView.failBtn", [view] { view->FailClick(); });
    if (!bind.ok()) return nullptr;
    // The root is inactive, so Awake may not have run yet; without this call Instance() would not
    // find the overlay.
    if (RewardVideoView::Instance() != view) view->Awake();
    return view;
}

}  // namespace

bool SetupServices(lk::Scene& scene, const ServicesOptions& options) {
    lk::GameObject* audioGo = scene.CreateObject("AudioManager");
    auto* audio = audioGo->AddComponent<AudioManager>();
    if (AudioManager::GetInstance() != audio) audio->Awake();

    lk::GameObject* busGo = scene.CreateObject("EventManager");
    auto* bus = busGo->AddComponent<EventManager>();
    if (EventManager::Instance() != bus) bus->Awake();

    std::shared_ptr<IRewardController> controller;
    bool ok = true;
#ifdef __ANDROID__
    (void)options;
    controller = MakeAndroidRewardController();
#else
    RewardVideoView* overlay = MakeRewardOverlay(scene, options.reward);
    if (!overlay) ok = false;
    // Built even when the overlay is null, so on the desktop the bridge below is always handed a
    // controller object.
    controller = std::make_shared<DesktopRewardController>(lk::Ref<RewardVideoView>(overlay));
#endif

    // Inactive while the controller is handed over: the bridge initialises when first enabled.
    lk::GameObject* bridgeGo = scene.CreateObject("AndroidTest");
    bridgeGo->SetActive(false);
    auto* bridge = bridgeGo->AddComponent<AndroidTest>();
    bridge->SetController(controller);
    bridgeGo->SetActive(true);
    // Runs OnEnable by hand if activation has not already made this bridge the instance.
    if (AndroidTest::Instance() != bridge) bridge->OnEnable();
    return ok;
}
