/*
 * Gives the body an impulse away from whatever body it hits, then damps its motion on every
 * physics step until it is slow enough to be stopped outright.
 */
#include "flow/GeneralBouncyObject.hpp"

#include <cmath>

void GeneralBouncyObject::OnEnable() {
    if (!rb) rb = gameObject()->GetComponent<lk::Rigidbody2D>();
}

void GeneralBouncyObject::OnCollisionEnter2D(const lk::Collision2D& collision) {
    if (!rb || !collision.collider) return;
    lk::Rigidbody2D* other = collision.collider->attachedRigidbody();
    if (!other) return;
    lk::Vec3 mine = transform().position();
    lk::Vec3 theirs = other->gameObject()->transform().position();
    lk::Vec2 d = theirs.xy() - mine.xy();
    float dist = lk::Vec3::Distance(theirs, mine);
    lk::Vec2 impulse;
    if (dist < samePositionTolerance) {
        // Lying on the very same spot: no direction to push along, so push towards the lower right.
        const float k = 1.f / std::sqrt(2.f);
        impulse = lk::Vec2{k, -k} * bounceForce;
    } else {
        float len = d.Length();
        // The tolerance test above includes z, so two bodies can pass it and still share the same
        // x and y; the check avoids a division by zero.
        lk::Vec2 dir = len > 0 ? d * (1.f / len) : lk::Vec2{};
        // d points at the other body, hence the minus sign: a body hit from the right is pushed
        // left.
        impulse = dir * -bounceForce;
    }
    rb->AddForce(impulse, lk::ForceMode::Impulse);
}

void GeneralBouncyObject::FixedUpdate() {
    if (!rb) return;
    if (rb->velocity().Length() < stopThreshold) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
    } else {
        // At 0.98 per step, about 36% of the speed is left after 50 steps.
        rb->SetVelocity(rb->velocity() * damping);
        rb->SetAngularVelocity(rb->angularVelocity() * damping);
    }
}
