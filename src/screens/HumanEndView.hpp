#pragma once
// No human left: revive them for a reward video, or give up.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class HumanEndView : public lk::Behaviour {
public:
    LK_CLONEABLE(HumanEndView)
    ~HumanEndView() override;
    void ShowView();
    void HideView();
    void HumanRecover();
    void GameOver();
    void HumanEndClick();
    bool IsShown() const;
    void OnDestroy() override;

    lk::Ref<lk::Label> tipText;
    bool isinit = false;
};
