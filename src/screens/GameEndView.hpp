#pragma once
// The end of a game: the years survived and the highest realm reached.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class GameEndView : public lk::Behaviour {
public:
    LK_CLONEABLE(GameEndView)
    void ShowView();
    void HideView();
    void ClickEnd();
    bool IsShown() const;

    /// Leaves the running game for the title screen. The table is written as it stands first, and
    /// the clearing that follows writes nothing, so the stored record is exactly the game left.
    static void LeaveGame();

    lk::Ref<lk::Label> showText;
};
