/*
 * Plays a pretend video by counting down unscaled time and then answering the pending listener.
 * Begin stores the request and its end time, Update watches the clock, and Answer ends the request
 * for the timer and the buttons alike. They share pending_: while it is null, Update and Answer do
 * nothing.
 */
#include "services/RewardVideoView.hpp"

#include <cmath>

#include "platform/Time.hpp"

RewardVideoView* RewardVideoView::instance = nullptr;

RewardVideoView::~RewardVideoView() {
    if (instance == this) instance = nullptr;
}

RewardVideoView* RewardVideoView::Instance() { return instance; }

void RewardVideoView::Awake() { instance = this; }

void RewardVideoView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RewardVideoView::Begin(std::shared_ptr<IRewardListener> listener) {
    if (pending_) Answer(false);
    pending_ = std::move(listener);
    endsAt_ = lk::Time::unscaledTime() + kVideoSeconds;
    // No countdown value is ever -1, so the first refresh always writes the label.
    shownSeconds_ = -1;
    asking_ = false;
    ShowView();
}

bool RewardVideoView::Answer(bool success) {
    if (!pending_) return false;
    // Taken out of the field before the call, so a listener that starts a new request from its
    // answer neither finds the old one pending nor has the new overlay hidden.
    auto listener = std::move(pending_);
    pending_.reset();
    HideView();
    if (success) listener->success();
    else listener->fail();
    return true;
}

void RewardVideoView::ShowView() {
    gameObject()->SetActive(true);
    SetButtonsShown(false);
    RefreshCountdown();
}

void RewardVideoView::HideView() { gameObject()->SetActive(false); }

void RewardVideoView::SuccessClick() { Answer(true); }
void RewardVideoView::FailClick() { Answer(false); }

void RewardVideoView::RefreshCountdown() {
    auto* label = timeText.Get();
    if (!label) return;
    float left = endsAt_ - lk::Time::unscaledTime();
    // Rounded up: 2.1 seconds left shows 3, and 0 appears only once the time is up.
    int secs = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    if (secs == shownSeconds_) return;
    shownSeconds_ = secs;
    label->text = std::to_string(secs) + " 秒后结束";
}

// Real time: the game's clock usually stands still under a dialog that asked for a video.
void RewardVideoView::Update() {
    if (!pending_ || asking_) return;
    RefreshCountdown();
    if (lk::Time::unscaledTime() < endsAt_) return;
    if (mode != RewardMode::Ask) {
        Answer(mode == RewardMode::Succeed);
        return;
    }
    // "ask": the tester decides how the video went.
    asking_ = true;
    SetButtonsShown(true);
    if (auto* label = timeText.Get()) label->text = "视频结束：是否发放奖励？";
}

void RewardVideoView::SetButtonsShown(bool on) {
    if (auto* b = successBtn.Get()) b->SetActive(on);
    if (auto* b = failBtn.Get()) b->SetActive(on);
}
