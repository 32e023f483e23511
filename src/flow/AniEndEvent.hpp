#pragma once
// An effect object that goes away once its animation has played (on real time).
#include "platform/Animator.hpp"
#include "platform/Behaviour.hpp"

class AniEndEvent : public lk::Behaviour {
public:
    LK_CLONEABLE(AniEndEvent)

    lk::Animator* childAnimator = nullptr;
    float stateinfo = 0;  ///< normalized time of the animator's state, read in the last frame
    bool isDestory = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// Opens the revival dialog when no human is left. Bound to the animation event "HumanEndEvent"
    /// that a state of the effect's layout names at its end.
    void HumanEndEvent();
    void RemapRefs(const lk::CloneMap& m) override { m.Remap(childAnimator); }

private:
    bool ended_ = false;
};
