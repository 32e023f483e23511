/*
 * Builds bodies with the bounce component and checks the velocity they end up with. MakeBody adds
 * the rigidbody and box first and the component last. The short tests then call FixedUpdate or
 * OnCollisionEnter2D by hand, so no physics step mixes into the numbers. The sleeping-card test
 * goes through engine.Step instead, because it depends on real contacts and on bodies falling
 * asleep.
 */
#include "flow/GeneralBouncyObject.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace {
struct Body {
    lk::GameObject* go;
    lk::Rigidbody2D* rb;
    GeneralBouncyObject* bouncy;
};

Body MakeBody(lk::Scene& scene, lk::Vec2 at) {
    auto* go = scene.CreateObject("body");
    go->transform().SetPosition({at.x, at.y, 0});
    auto* rb = go->AddComponent<lk::Rigidbody2D>();
    go->AddComponent<lk::BoxCollider2D>();
    auto* b = go->AddComponent<GeneralBouncyObject>();
    // Called by hand before any step, since several tests use the component's callbacks without
    // ever stepping the engine.
    b->OnEnable();
    return {go, rb, b};
}

TEST(GeneralBouncyObject, DampsOrStopsEachStep) {
    struct Case {
        // 0.09 must stop dead, while the faster bodies keep 98 % of their speed: 1 * 0.98 = 0.98
        // and 5 * 0.98 = 4.9.
        float speed, after;
    } cases[] = {{0.09f, 0.f}, {1.f, 0.98f}, {5.f, 4.9f}};
    for (const auto& c : cases) {
        lk::Engine engine;
        Body b = MakeBody(engine.scene(), {0, 0});
        b.rb->SetVelocity({c.speed, 0});
        b.bouncy->FixedUpdate();
        EXPECT_NEAR(b.rb->velocity().x, c.after, 1e-4f) << "speed " << c.speed;
    }
}

TEST(GeneralBouncyObject, PushesAwayFromTheOtherBody) {
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {0, 0});
    Body b = MakeBody(engine.scene(), {2, 0});
    // The hit names b as the other side, so a at x = 0 is pushed away from x = 2, towards negative
    // x.
    lk::Collision2D hit{b.go, b.go->GetComponent<lk::Collider2D>(), a.go->GetComponent<lk::Collider2D>()};
    a.bouncy->OnCollisionEnter2D(hit);
    EXPECT_NEAR(a.rb->velocity().x, -a.bouncy->bounceForce / a.rb->mass(), 1e-3f);
    EXPECT_NEAR(a.rb->velocity().y, 0, 1e-3f);
}

TEST(GeneralBouncyObject, BodiesOnTheSameSpotBothGoToTheLowerRight) {
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {1, 1});
    Body b = MakeBody(engine.scene(), {1, 1});
    // Equal centres give no direction (1 - 1 = 0 on both axes), so a fixed diagonal has to stand
    // in: 7.0711 right and 7.0711 down make a speed of 10.
    a.bouncy->OnCollisionEnter2D({b.go, b.go->GetComponent<lk::Collider2D>(), nullptr});
    b.bouncy->OnCollisionEnter2D({a.go, a.go->GetComponent<lk::Collider2D>(), nullptr});
    for (const Body* body : {&a, &b}) {
        EXPECT_NEAR(body->rb->velocity().x, 7.0711f, 1e-3f);
        EXPECT_NEAR(body->rb->velocity().y, -7.0711f, 1e-3f);
    }
}

TEST(GeneralBouncyObject, ACardLetGoOnRestingCardsStillPushesThemApart) {
    // The drag takes the card's box away; held still long enough, its body falls asleep like the
    // resting cards around it. Let go, the box comes back on top of them.
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {0, 0});
    Body b = MakeBody(engine.scene(), {0, 3});
    Body held = MakeBody(engine.scene(), {5, 0});
    for (Body* body : {&a, &b, &held}) body->bouncy->bounceForce = 1;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    };
    step(100);
    // The case means something only if the resting bodies really sleep before the box comes back.
    ASSERT_FALSE(a.rb->IsAwake());
    ASSERT_FALSE(b.rb->IsAwake());
    held.go->GetComponent<lk::BoxCollider2D>()->SetEnabled(false);
    // Slightly right of a, so the push has a clear direction: a goes left, held goes right.
    held.go->transform().SetPosition({0.1f, 0, 0});
    step(100);
    ASSERT_FALSE(held.rb->IsAwake());
    held.go->GetComponent<lk::BoxCollider2D>()->SetEnabled(true);
    // A single step must be enough to notice the new overlap between sleeping bodies and push
    // both.
    step(1);
    EXPECT_LT(a.rb->velocity().x, -0.5f);
    EXPECT_GT(held.rb->velocity().x, 0.5f);
    // A speed of 1 that loses 2 % a step is down to about 0.1 after 114 steps, so 200 leave time
    // to stop and fall asleep again.
    step(200);
    EXPECT_GT(held.go->transform().position().x - a.go->transform().position().x, 1.f) << "apart";
    EXPECT_FALSE(a.rb->IsAwake()) << "at rest again";
}

TEST(GeneralBouncyObject, IgnoresAColliderWithoutBody) {
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {0, 0});
    // It has a collider but no Rigidbody2D, and such a hit must leave a's velocity at zero.
    auto* wall = engine.scene().CreateObject("wall");
    auto* box = wall->AddComponent<lk::BoxCollider2D>();
    a.bouncy->OnCollisionEnter2D({wall, box, nullptr});
    EXPECT_NEAR(a.rb->velocity().Length(), 0, 1e-6f);
}
}  // namespace
