#pragma once
// Too many cards at the year end: sell some, or waive the limit this year for a reward video.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class CardEndView : public lk::Behaviour {
public:
    LK_CLONEABLE(CardEndView)
    ~CardEndView() override;
    void ShowView();
    void HideView();
    void CardSell();
    void VideoCard();
    void cardEndClick();
    bool IsShown() const;
    void OnDestroy() override;

    lk::Ref<lk::Label> showText;
    bool isinit = false;
};
