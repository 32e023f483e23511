#pragma once
// The registry of the game's screens. Every other module reaches a screen through it:
//   UIManager::GetInstance()->gameView->SetGoods();
// GetInstance() is nullptr until SetupScreens ran (unit tests of other modules may run without it).
//
// The recipe card that a pack reveals on the table is cloned from PeifangIconTemplate(): an
// inactive world-space object (layout/peifangicon.json) carrying PeifangIcon. SetupScreens also
// hands it to GameControll as its `_peifangIcon` and sets GameControll's `gameView`.
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.hpp"

class GameView;
class PeifangView;
class HumanEndView;
class LoginView;
class CardEndView;
class PauseView;
class TipsView;
class GameEndView;
class SettingView;
class CommonTip;
class PeifangIcon;

class UIManager : public lk::Behaviour {
public:
    LK_CLONEABLE(UIManager)
    ~UIManager() override;

    static UIManager* GetInstance();
    static UIManager* Instance() { return GetInstance(); }

    void Awake() override;
    void OnDestroy() override;

    /// View name -> shown, for the driver's dump ("GameView", "LoginView", ...).
    std::vector<std::pair<std::string, bool>> ViewStates() const;
    /// The recipe card template (inactive); nullptr when its layout failed to load.
    PeifangIcon* PeifangIconTemplate() const { return peifangIconTemplate.Get(); }

    lk::Ref<GameView> gameView;
    lk::Ref<PeifangView> peifangView;
    lk::Ref<HumanEndView> humanEndView;
    lk::Ref<LoginView> loginView;
    lk::Ref<CardEndView> cardEndView;
    lk::Ref<PauseView> pauseView;
    lk::Ref<TipsView> tipsView;
    lk::Ref<GameEndView> gameEndView;
    lk::Ref<SettingView> settingView;
    lk::Ref<CommonTip> commonTip;
    lk::Ref<PeifangIcon> peifangIconTemplate;

private:
    static UIManager* instance;
};
