#pragma once
// An effect object that goes away once its animation has played (on real time).
#include "platform/Animator.hpp"
#include "platform/Behaviour.hpp"

class AniEndEvent : public lk::Behaviour {
public:
    LK_CLONEABLE(AniEndEvent)

    lk::Animator* childAnimator = nullptr;
    float stateinfo = 0;  ///< normalized time of animator layer 0, read in the last frame
    bool isDestory = true;
    /// Called by the death effect when its animation ends (wired in SetupFlow).
    bool callsHumanEndEvent = false;

    void Awake() override;
    void Update() override;
    /// Opens the revival dialog when no human is left.
    void HumanEndEvent();
    void RemapRefs(const lk::CloneMap& m) override { m.Remap(childAnimator); }

private:
    bool endHandled_ = false;
};
