/*
 * Holds the tuning values for push and damping, along with the body they act on, which OnEnable
 * looks up if it is unset.
 */
#pragma once
// Bodies that push themselves apart when they touch, then settle.
#include "platform/Behaviour.hpp"
#include "platform/Physics.hpp"

class GeneralBouncyObject : public lk::Behaviour {
public:
    LK_CLONEABLE(GeneralBouncyObject)

    float bounceForce = 10.f;
    float stopThreshold = 0.1f;
    float samePositionTolerance = 0.01f;
    float damping = 0.98f;
    lk::Rigidbody2D* rb = nullptr;

    void OnEnable() override;
    void OnCollisionEnter2D(const lk::Collision2D& collision) override;
    void FixedUpdate() override;
    // Redirects rb in a clone, which would otherwise keep pointing at the template's body.
    void RemapRefs(const lk::CloneMap& m) override { m.Remap(rb); }
};
