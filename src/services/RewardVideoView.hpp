#pragma once
// The desktop stand-in for a reward video: an overlay "广告视频（模拟）" with a countdown of real
// time, then the answer the run's mode asks for; in "ask" mode two buttons answer instead.
#include <memory>

#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"
#include "services/RewardController.hpp"
#include "services/ServicesOptions.hpp"

class RewardVideoView : public lk::Behaviour {
public:
    LK_CLONEABLE(RewardVideoView)
    ~RewardVideoView() override;

    static RewardVideoView* Instance();
    static constexpr float kVideoSeconds = 3.f;

    /// Shows the overlay for a new request; an earlier pending one is answered as failed first.
    void Begin(std::shared_ptr<IRewardListener> listener);
    /// Answers the pending request now and hides the overlay; false when none is pending.
    bool Answer(bool success);
    bool HasPending() const { return pending_ != nullptr; }
    void ShowView();
    void HideView();
    void SuccessClick();
    void FailClick();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    RewardMode mode = RewardMode::Succeed;
    lk::Ref<lk::Label> timeText;
    lk::Ref<lk::GameObject> successBtn;
    lk::Ref<lk::GameObject> failBtn;

private:
    void RefreshCountdown();
    void SetButtonsShown(bool on);
    bool asking_ = false;
    std::shared_ptr<IRewardListener> pending_;
    float endsAt_ = 0;
    int shownSeconds_ = -1;
    static RewardVideoView* instance;
};
