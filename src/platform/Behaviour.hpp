#pragma once
// Scripted component: engine callbacks, routines and delayed calls.
#include <functional>

#include "platform/Object.hpp"
#include "platform/Routine.hpp"

namespace lk {

struct Collision2D;

/// Handle of a delayed or repeating call.
struct InvokeHandle {
    uint64_t id = 0;
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour&);  // clones start with no routines or calls
    ~Behaviour() override;

    /// Once, when the object is first active in the hierarchy (for clones: after the whole tree is built).
    virtual void Awake() {}
    /// Once, before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    /// Each fixed physics step, before the step.
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// At the end of the frame in which it (or its object) was destroyed.
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(const Collision2D&) {}
    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(const RoutineHandle& h);
    void StopAllCoroutines();

    /// Calls fn after delay seconds of game time.
    InvokeHandle Invoke(std::function<void()> fn, float delay);
    /// Calls fn after delay, then every rate seconds of game time.
    InvokeHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
    void CancelInvoke(InvokeHandle h);
    void CancelInvoke();  ///< all of this behaviour's calls
    bool IsInvoking() const;

    // Engine bookkeeping.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  ///< OnEnable ran and OnDisable has not yet
};

}  // namespace lk
