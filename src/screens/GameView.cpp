/*
 * Runs the main HUD: the year clock, the food, card and stone counts, the shop offers, the task
 * line and the prompt to sell surplus cards. A tick each second counts the year down; at zero the
 * game time freezes and GameControll's UpdateYear routine takes over, and NextYear starts the
 * clock again. Between ticks, Update catches changes of year or card count.
 */
#include "screens/GameView.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "screens/GameGoodIcon.hpp"
#include "screens/PauseView.hpp"
#include "screens/PeifangView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/LayoutBinder.hpp"
#include "screens/UIManager.hpp"
#include "table/EntityManager.hpp"

// Scratch buffer shared by TimeToText and the StringBuilderContent overloads. Each clears it first
// and returns a copy, so no text carries over, but they must not run on two threads at once.
std::string GameView::stringBuilder;

namespace {
// Spacing of the shop's pack offers, left to right from the template's place.
constexpr float kShopStep = 132.f;

int CardCount() {
    auto* em = EntityManager::GetInstance();
    return em ? static_cast<int>(em->GoodIcons.size()) : 0;
}
}  // namespace

GameView::GameView()
    : gamegoodNames{"天地玄黄", "道法自然", "珍馐美肴", "仙草灵药", "晶脉华宝", "远行创险", "锤金熔铸"} {}

bool GameView::IsShown() const { return gameObject()->activeSelf(); }

void GameView::ShowView() { gameObject()->SetActive(true); }

void GameView::Init() {
    if (auto* l = yindaoInfo.Get()) l->text.clear();
    if (auto* b = getBtn.Get()) b->gameObject()->SetActive(false);
    SetData();
    if (auto* gc = GameControll::Instance()) gc->isYearChange = false;
    sellState = false;
    SetTaskInfo();
    SetGoods();
    // Pausing and the year end both set the scale to 0, so a game started after either would
    // otherwise stand still.
    lk::Time::SetTimeScale(1);
    if (auto* o = stopOn.Get()) o->SetActive(true);
    if (auto* o = stopOff.Get()) o->SetActive(false);
    isPause = false;
    StartClock();
}

void GameView::HideView() {
    StopClock();
    // The year end runs as a routine of the HUD: leaving the game ends it.
    if (!yearEnd_.IsUnset()) StopCoroutine(yearEnd_);
    yearEnd_ = {};
    gameObject()->SetActive(false);
}

void GameView::StartClock() {
    StopClock();
    clockRunning_ = true;
    SetYear();  // the first tick comes at once
    // The first tick may already end the year: with yearTime at 1 it reaches 0 and SetYear calls
    // StopClock. Without this check a repeating tick would then be scheduled into the year end.
    if (clockRunning_) clock_ = InvokeRepeating([this] { SetYear(); }, 1.f, 1.f);
}

void GameView::StopClock() {
    // An id of 0 means nothing is scheduled, so stopping twice does no harm.
    if (clock_.id != 0) CancelInvoke(clock_);
    clock_ = {};
    clockRunning_ = false;
}

void GameView::SetYear() {
    auto* dm = DataManager::Instance();
    if (!dm) return;
    User& user = dm->userData;
    user.yearTime -= 1;
    if (auto* l = yearText.Get()) l->text = "第" + std::to_string(user.year) + "年";
    shownYear_ = user.year;
    // A food card half eaten changes no count; the tick catches it.
    SetGoods();
    if (auto* l = timeText.Get()) l->text = TimeToText(std::max(0, user.yearTime));
    if (auto* img = loading.Get()) {
        float all = static_cast<float>(user.nowYearAllTime);
        // The bar shows the share of the year gone: 60 in all with 45 left gives 15 / 60 = 0.25. A
        // total of 0 shows a full bar instead of dividing by zero.
        img->fillAmount = all > 0 ? (all - static_cast<float>(user.yearTime)) / all : 1.f;
    }
    if (user.yearTime > 0) return;
    // The year is over. The flag goes up before the routine starts because CardSellState moves the
    // year on only while it is set. The handle is kept so that HideView can stop the routine.
    lk::Time::SetTimeScale(0);
    auto* gc = GameControll::Instance();
    if (gc) gc->isYearChange = true;
    StopClock();
    if (gc) yearEnd_ = StartCoroutine(gc->UpdateYear());
}

void GameView::NextYear() {
    lk::Time::SetTimeScale(1);
    if (auto* gc = GameControll::Instance()) gc->isYearChange = false;
    if (auto* dm = DataManager::Instance()) {
        User& user = dm->userData;
        // The length is looked up for user.year as it stands; the number is not raised here.
        // Saving before StartClock stores the full year, as the first tick takes one off at once.
        user.nowYearAllTime = user.yearTime = dm->GetYearTime(user.year);
        dm->SaveUserData();
    }
    StartClock();
}

void GameView::Update() {
    auto* dm = DataManager::Instance();
    if (!dm) return;
    // Compared with what the labels last showed. SetGoods stores the card count it displays, so
    // one change causes one refresh, not one a frame.
    int year = dm->userData.year;
    if (year != shownYear_) {
        // The new year's banner names the new year; the HUD says the same at once.
        if (auto* l = yearText.Get()) l->text = "第" + std::to_string(year) + "年";
        shownYear_ = year;
        SetGoods();  // the card limit is the year's
    } else if (CardCount() != shownCards_) {
        SetGoods();
    }
}

// Food reads need/have and cards read count/limit, so the order differs. Needing 5 with 3 in hand
// shows a red "5/3"; 12 cards under a limit of 10 show a red "12/10". Equal numbers are green in
// both.
void GameView::SetGoods() {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    if (!dm) return;
    shownCards_ = CardCount();
    const char* red = "<color=#C83434>";
    const char* green = "<color=#58B64E>";
    if (auto* l = goodNum1.Get()) {
        int need = gc ? gc->GetNeedfood() : 0;
        int have = gc ? gc->GetHasfood() : 0;
        l->text = std::string(have < need ? red : green) + std::to_string(need) + "/" + std::to_string(have) +
                  "</color>";
    }
    if (auto* l = goodNum2.Get()) {
        int count = CardCount();
        int limit = dm->GetYearCard(dm->userData.year);
        l->text = std::string(limit < count ? red : green) + std::to_string(count) + "/" + std::to_string(limit) +
                  "</color>";
    }
    if (auto* l = goodNum3.Get()) l->text = std::to_string(dm->userData.good3);
}

void GameView::SetData() {
    auto* dm = DataManager::Instance();
    GameGoodIcon* tmpl = _GameGoodIcon.Get();
    if (!dm || !tmpl) return;
    lk::Transform* parent = tmpl->transform().parent();
    lk::Vec3 origin = tmpl->transform().localPosition();
    const auto& rows = dm->D_bagPrice.Sheet1;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Clones are made once and reused when Init runs again. The click listener is added only
        // on creation; adding it on each call would make one click buy several times.
        if (GameGoodIcons_.size() < i + 1) {
            lk::GameObject* go = gameObject()->scene().Instantiate(*tmpl->gameObject(), parent);
            go->SetName("GameView.GameGoodIcon" + std::to_string(i));
            // Offsets count from the template's place: the third offer, i = 2, sits 264 to its
            // right.
            go->transform().SetLocalPosition(origin + lk::Vec3{kShopStep * static_cast<float>(i), 0, 0});
            auto* icon = go->GetComponent<GameGoodIcon>();
            LayoutBinder::NameCloneParts(go, "GameGoodIcon");
            if (auto* b = go->GetComponent<lk::Button>()) b->AddListener([icon] { icon->ClickGoodIcon(); });
            GameGoodIcons_.push_back(icon);
        }
        GameGoodIcon* icon = GameGoodIcons_[i];
        icon->gameObject()->SetActive(true);
        icon->SetInfo(rows[i], static_cast<int>(i));
    }
}

void GameView::SetTaskInfo() {
    auto* dm = DataManager::Instance();
    if (!dm) return;
    const User& user = dm->userData;
    const TaskEntity* task = dm->D_taskList.Find(user.nowTaskid);
    if (!task) {
        if (auto* l = yindaoInfo.Get()) l->text.clear();
        if (auto* b = getBtn.Get()) b->gameObject()->SetActive(false);
        return;
    }
    if (auto* l = yindaoInfo.Get()) l->text = task->taskDes + "\n奖励：灵石X" + std::to_string(task->reward);
    // The claim button shows only once the current task's id is among the finished ones.
    bool done = std::find(user.overTaskid.begin(), user.overTaskid.end(), user.nowTaskid) != user.overTaskid.end();
    if (auto* b = getBtn.Get()) b->gameObject()->SetActive(done);
}

void GameView::GetTask() {
    PlayClick();
    auto* dm = DataManager::Instance();
    if (!dm) return;
    User& user = dm->userData;
    const TaskEntity* task = dm->D_taskList.Find(user.nowTaskid);
    if (!task) return;  // nothing left to claim (the button is hidden then)
    user.good3 += task->reward;
    // Tasks follow one another by id: claiming 3 makes 4 current and records 4 in getTaskid. When
    // no row has the new id, SetTaskInfo clears the line and hides the button.
    user.nowTaskid += 1;
    user.getTaskid.push_back(user.nowTaskid);
    SetGoods();
    SetTaskInfo();
}

// Starts or ends the selling prompt. With a limit of 10 and 12 cards it asks for 2 to be sold and
// waits; called again with the count within the limit, it hides the prompt and asks GameControll
// for the next year. Outside a year change it just clears the prompt.
void GameView::CardSellState() {
    auto* gc = GameControll::Instance();
    auto* dm = DataManager::Instance();
    auto hide = [this] {
        sellState = false;
        if (auto* o = cardTips.Get()) o->SetActive(false);
    };
    if (!gc || !dm || !gc->isYearChange) {
        hide();
        return;
    }
    int limit = dm->GetYearCard(dm->userData.year);
    int count = CardCount();
    if (limit < count) {
        sellState = true;
        if (auto* o = cardTips.Get()) o->SetActive(true);
        if (auto* l = cardtipText.Get())
            l->text = "出售<color=red>" + std::to_string(count - limit) + "</color>张卡牌后可继续";
        return;
    }
    hide();
    gc->GetCanNextYear();
}

void GameView::StopClick() {
    PlayClick();
    // stopOn is visible while the game runs and stopOff while it is paused, the same pairing Init
    // sets.
    isPause = !isPause;
    if (isPause) {
        if (auto* o = stopOff.Get()) o->SetActive(true);
        if (auto* o = stopOn.Get()) o->SetActive(false);
        lk::Time::SetTimeScale(0);
        if (auto* ui = UIManager::GetInstance(); ui && ui->pauseView) ui->pauseView->ShowView();
    } else {
        if (auto* o = stopOn.Get()) o->SetActive(true);
        if (auto* o = stopOff.Get()) o->SetActive(false);
        lk::Time::SetTimeScale(1);
    }
}

void GameView::ShowPeifangView() {
    if (auto* ui = UIManager::GetInstance(); ui && ui->peifangView) {
        ui->peifangView->gameObject()->SetActive(true);
        ui->peifangView->SetInfo();
    }
    PlayDialogOpen();
}

void GameView::SetPeifangInfo(std::string _text) {
    auto* l = peifangInfo.Get();
    if (!l) return;
    // The strip behind the pinned text shows only while something is pinned.
    if (lk::Transform* p = l->transform().parent())
        if (auto* back = p->gameObject()->GetComponent<lk::Image>()) back->color.a = _text.empty() ? 0 : 0x90;
    // The move comes last because the strip's alpha above still reads _text.
    l->text = std::move(_text);
}

// Hours appear only above 3600, so 3600 itself reads "60:00". 3725 gives "01:", leaves 125 for
// "02:" and then "05", so "01:02:05". 75 reads "1:15", 9 reads "0:09", and negative times count as
// 0.
std::string GameView::TimeToText(int time) {
    stringBuilder.clear();
    if (time < 0) time = 0;
    bool hours = false;
    if (time > 3600) {
        int h = time / 3600;
        if (h < 10) stringBuilder += '0';
        stringBuilder += std::to_string(h);
        stringBuilder += ':';
        time %= 3600;
        hours = true;
    }
    if (hours || time >= 60) {
        if (hours && time < 600) stringBuilder += '0';
        stringBuilder += std::to_string(time / 60);
        stringBuilder += ':';
        time %= 60;
    } else {
        stringBuilder += "0:";
    }
    if (time <= 9) stringBuilder += '0';
    stringBuilder += std::to_string(time);
    return stringBuilder;
}

// Joins the parts without separators. A double goes through std::to_string and gets six decimals:
// 1.5 becomes "1.500000".
std::string GameView::StringBuilderContent(std::initializer_list<std::variant<int, double, std::string>> str) {
    stringBuilder.clear();
    for (const auto& v : str) {
        if (auto* i = std::get_if<int>(&v)) stringBuilder += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&v)) stringBuilder += std::to_string(*d);
        else stringBuilder += std::get<std::string>(v);
    }
    return stringBuilder;
}

// The numbers run together: {1, 2, 3} gives "123", and an empty list gives an empty string.
std::string GameView::StringBuilderContent(const std::vector<int>& str) {
    stringBuilder.clear();
    for (int i : str) stringBuilder += std::to_string(i);
    return stringBuilder;
}

std::string GameView::StringBuilderContent(const std::vector<std::string>& str) {
    stringBuilder.clear();
    for (const auto& s : str) stringBuilder += s;
    return stringBuilder;
}
