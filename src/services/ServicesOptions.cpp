/*
 * Turns the command-line word into a RewardMode, matching the exact lower-case spelling and
 * rejecting everything else.
 */
#include "services/ServicesOptions.hpp"

bool ServicesOptions::ParseRewardMode(const std::string& text, RewardMode& out) {
    if (text == "succeed") out = RewardMode::Succeed;
    else if (text == "fail") out = RewardMode::Fail;
    else if (text == "ask") out = RewardMode::Ask;
    else return false;
    return true;
}
