/*
 * Publishes one UIManager through a static pointer and reports which screens are showing. Awake
 * sets the pointer that GetInstance returns, and both OnDestroy and the destructor withdraw it.
 * ViewStates only reads the view references, which are filled in from outside.
 */
#include "screens/UIManager.hpp"

#include "screens/CardEndView.hpp"
#include "screens/CommonTip.hpp"
#include "screens/GameEndView.hpp"
#include "screens/GameView.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/LoginView.hpp"
#include "screens/PauseView.hpp"
#include "screens/PeifangView.hpp"
#include "screens/SettingView.hpp"
#include "screens/TipsView.hpp"
#include "services/RewardVideoView.hpp"

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
    // Only the registered object clears the pointer, so destroying an older manager does not
    // unregister one that woke after it.
    if (instance == this) instance = nullptr;
}

UIManager* UIManager::GetInstance() { return instance; }

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
// An empty reference is reported as not shown instead of being left out, so the ten fixed names
// keep their order whichever views exist.
template <class T>
void AddState(std::vector<std::pair<std::string, bool>>& out, const char* name, const lk::Ref<T>& view) {
    auto* v = view.Get();
    out.emplace_back(name, v && v->gameObject()->activeInHierarchy());
}
}  // namespace

std::vector<std::pair<std::string, bool>> UIManager::ViewStates() const {
    std::vector<std::pair<std::string, bool>> out;
    AddState(out, "GameView", gameView);
    AddState(out, "PeifangView", peifangView);
    AddState(out, "HumanEndView", humanEndView);
    AddState(out, "LoginView", loginView);
    AddState(out, "CardEndView", cardEndView);
    AddState(out, "PauseView", pauseView);
    AddState(out, "TipsView", tipsView);
    AddState(out, "GameEndView", gameEndView);
    AddState(out, "SettingView", settingView);
    AddState(out, "CommonTip", commonTip);
    // The desktop stand-in for reward videos, when there is one.
    if (auto* v = RewardVideoView::Instance()) out.emplace_back("RewardVideoView", v->gameObject()->activeInHierarchy());
    return out;
}
