#pragma once
// A short tip that grows in and hides itself ("灵石不足", "播放失败"). It runs on real time, so a
// tip over a frozen table still grows and goes.
#include <string>

#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"
#include "platform/Tween.hpp"

class CommonTip : public lk::Behaviour {
public:
    LK_CLONEABLE(CommonTip)

    void ShowView(std::string showtext);
    void HideView();
    bool IsShown() const;

    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kShowSeconds = 0.6f;

    lk::Ref<lk::GameObject> tipTrans;
    lk::Ref<lk::Label> tipText;

private:
    lk::Routine HideLater();
    lk::RoutineHandle hide_;
    lk::TweenRef grow_;
};
