/*
 * Hands a reward request to the in-game video overlay, or fails it at once when there is none; the
 * free functions answer or query the overlay's pending request and return false without an
 * overlay.
 */
#include "services/DesktopRewardController.hpp"

#include "platform/Log.hpp"

void DesktopRewardController::init() {}

void DesktopRewardController::loadReward(std::shared_ptr<IRewardListener> listener) {
    if (!listener) return;
    if (auto* v = view_.Get()) {
        v->Begin(std::move(listener));
        return;
    }
    lk::Log("reward: no video overlay");
    listener->fail();
}

bool AnswerPendingReward(bool success) {
    auto* v = RewardVideoView::Instance();
    return v && v->Answer(success);
}

bool HasPendingReward() {
    auto* v = RewardVideoView::Instance();
    return v && v->HasPending();
}
