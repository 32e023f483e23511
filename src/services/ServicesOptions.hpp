#pragma once
// Options of the services that come from the command line.
#include <string>

/// How the desktop stand-in answers a reward-video request (--reward).
enum class RewardMode { Succeed, Fail, Ask };

struct ServicesOptions {
    RewardMode reward = RewardMode::Succeed;
    /// "succeed", "fail" or "ask"; false (out unchanged) for anything else.
    static bool ParseRewardMode(const std::string& text, RewardMode& out);
};
