#pragma once
// The year banner: a main line revealed character by character on real time, and a second line.
#include <string>

#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class TipsView : public lk::Behaviour {
public:
    LK_CLONEABLE(TipsView)

    void ShowView(std::string _showText, bool isStart);
    /// Reveals the main line (0.15 s a character), holds 1.5 s and hides the banner; real time.
    /// Start it from any behaviour and co_await its handle.
    lk::Routine StartText();
    void HideView();
    bool IsShown() const;

    lk::Ref<lk::Label> yearText;
    std::string showText;
    lk::Ref<lk::Label> tipText;
};
