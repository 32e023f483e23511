#pragma once
// The title screen: puts the sound settings in place, reads the stored game, starts or continues.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class LoginView : public lk::Behaviour {
public:
    LK_CLONEABLE(LoginView)

    void Awake() override;
    void OnEnable() override;

    void GameStart();
    void GameAgainClick();
    void OpenSettingView();
    void ShowView();
    bool IsShown() const;

    lk::Ref<lk::GameObject> loadingrect;
    lk::Ref<lk::GameObject> gameagain;
    lk::Ref<lk::GameObject> gameStart;
    lk::Ref<lk::Image> loadingrectImg;

private:
    void PlayLoading();
    bool firstEnabled_ = false;
};
