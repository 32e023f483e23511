#pragma once
// A minimal animator: one state at a time, a sequence of sprite frames over a length in seconds,
// optionally on real time. normalizedTime() runs from 0 and passes 1 at the end of the state
// (it keeps growing while it loops).
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.hpp"
#include "platform/Render.hpp"

namespace lk {

class Animator : public Component {
public:
    Animator() { isAnimator_ = true; }
    LK_CLONEABLE(Animator)
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<const Sprite*> frames;  ///< shown on the object's Image or SpriteRenderer
        float scaleFrom = 1, scaleTo = 1;   ///< optional scale over the state
        float alphaFrom = 1, alphaTo = 1;   ///< optional fade over the state
        std::string endEvent;               ///< name of the game's handler for the end (layout "event")
    };
    /// The current state, or nullptr.
    const State* current() const;
    bool realTime = false;  ///< the "unscaled time" update mode
    float speed = 1;
    std::vector<State> states;
    /// Runs each time the current state reaches its end (every pass when it loops).
    std::function<void(const std::string& state)> onStateEnd;

    void Play(const std::string& state);
    float normalizedTime() const;
    const std::string& currentState() const { return current_; }
    /// Engine: advance by the frame's game or real time.
    void Advance(float gameDt, float realDt);

private:
    std::string current_;
    float elapsed_ = 0;
    void ApplyFrame();
};

}  // namespace lk
