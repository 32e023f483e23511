#pragma once
// Music and effects on or off, stored under "music" and "effect".
#include "platform/Behaviour.hpp"
#include "platform/Ui.hpp"

class SettingView : public lk::Behaviour {
public:
    LK_CLONEABLE(SettingView)
    void ShowView();
    void Init();
    void CloseView();
    bool IsShown() const;

    lk::Ref<lk::Toggle> effectToggle;
    lk::Ref<lk::Toggle> musicToggle;

private:
    bool isInit = false;
};
