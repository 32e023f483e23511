#pragma once
// The HUD of a running game: year clock, counters, shop, task, pinned recipe, sell notice, pause.
// It owns the one-second year clock; at zero it freezes game time and runs the year end.
#include <array>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"

class GameGoodIcon;

class GameView : public lk::Behaviour {
public:
    LK_CLONEABLE(GameView)
    GameView();

    void ShowView();
    /// Prepares the HUD for a new or continued game and starts the clock.
    void Init();
    /// Stops the clock (and a running year end) and hides the HUD.
    void HideView();
    /// One clock tick.
    void SetYear();
    /// The year cycle's hand-back: restarts the clock and saves.
    void NextYear();
    void SetGoods();
    void SetData();
    void SetTaskInfo();
    void GetTask();
    void CardSellState();
    void StopClick();
    void ShowPeifangView();
    void SetPeifangInfo(std::string _text);
    bool IsShown() const;
    /// Keeps the year text and the counters in step with the table between clock ticks:
    /// cards die, are eaten and consumed, and the year turns, while the clock is stopped.
    void Update() override;
    /// The repeating clock call is scheduled.
    bool ClockRunning() const { return clockRunning_; }

    static std::string TimeToText(int time);
    static std::string StringBuilderContent(std::initializer_list<std::variant<int, double, std::string>> str);
    static std::string StringBuilderContent(const std::vector<int>& str);
    static std::string StringBuilderContent(const std::vector<std::string>& str);

    const std::vector<GameGoodIcon*>& GameGoodIcons() const { return GameGoodIcons_; }

    lk::Ref<lk::Label> yindaoInfo;
    lk::Ref<lk::Label> peifangInfo;
    lk::Ref<lk::Label> goodNum1;
    lk::Ref<lk::Label> goodNum2;
    lk::Ref<lk::Label> goodNum3;
    lk::Ref<lk::Button> peifangBtn;
    lk::Ref<lk::Button> stopBtn;
    lk::Ref<lk::Button> getBtn;
    lk::Ref<lk::Button> getBtn2;
    lk::Ref<GameGoodIcon> _GameGoodIcon;
    std::array<std::string, 7> gamegoodNames;
    lk::Ref<lk::Image> loading;
    lk::Ref<lk::Label> yearText;
    lk::Ref<lk::Label> timeText;
    lk::Ref<lk::Label> cardtipText;
    lk::Ref<lk::GameObject> cardTips;
    bool sellState = false;
    lk::Ref<lk::GameObject> stopOff;
    lk::Ref<lk::GameObject> stopOn;
    bool isPause = false;

private:
    void StartClock();
    void StopClock();
    std::vector<GameGoodIcon*> GameGoodIcons_;
    lk::InvokeHandle clock_;
    bool clockRunning_ = false;
    lk::RoutineHandle yearEnd_;
    // What the HUD last wrote, so a frame only rewrites texts when something changed.
    int shownYear_ = -1;
    int shownCards_ = -1;
    static std::string stringBuilder;
};
