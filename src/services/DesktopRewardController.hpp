#pragma once
// The reward controller on platforms without the Android side: plays the in-game stand-in.
#include "services/RewardController.hpp"
#include "services/RewardVideoView.hpp"

class DesktopRewardController : public IRewardController {
public:
    explicit DesktopRewardController(lk::Ref<RewardVideoView> view) : view_(view) {}
    void init() override;
    void loadReward(std::shared_ptr<IRewardListener> listener) override;

private:
    lk::Ref<RewardVideoView> view_;
};

/// The driver's `reward success|fail`: answers the pending request at once (the answer still
/// reaches the game through the main loop). False when no request is pending.
bool AnswerPendingReward(bool success);
/// Whether a reward request waits for its answer.
bool HasPendingReward();
