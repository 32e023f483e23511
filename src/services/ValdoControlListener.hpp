#pragma once
// Receives the controller's answer, from whatever thread, and posts it to the main loop.
#include "services/RewardController.hpp"

class ValdoControlListener : public IRewardListener {
public:
    void success() override;
    void fail() override;
};
