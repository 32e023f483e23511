#pragma once
// The pause dialog: continue, or leave the game for the title screen.
#include "platform/Behaviour.hpp"

class PauseView : public lk::Behaviour {
public:
    LK_CLONEABLE(PauseView)
    void ShowView();
    void HideView();
    void AgainClick();
    void GameEnd();
    bool IsShown() const;
};
