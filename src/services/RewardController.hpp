#pragma once
// The reward-video controller seen from the game. On Android it is the bridge to the Java side, on
// the desktop an in-game stand-in. The controller may answer on any thread; the listener it is
// given hands the answer to the main loop.
#include <memory>

class IRewardListener {
public:
    virtual ~IRewardListener() = default;
    /// The player watched to the end and earned the reward.
    virtual void success() = 0;
    /// No video was shown to the end.
    virtual void fail() = 0;
};

class IRewardController {
public:
    virtual ~IRewardController() = default;
    virtual void init() = 0;
    /// One request; answered later with exactly one success() or fail().
    virtual void loadReward(std::shared_ptr<IRewardListener> listener) = 0;
};
