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
    b->OnEnable();
    return {go, rb, b};
}

TEST(GeneralBouncyObject, DampsOrStopsEachStep) {
    struct Case {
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
    lk::Collision2D hit{b.go, b.go->GetComponent<lk::Collider2D>(), a.go->GetComponent<lk::Collider2D>()};
    a.bouncy->OnCollisionEnter2D(hit);
    EXPECT_NEAR(a.rb->velocity().x, -a.bouncy->bounceForce / a.rb->mass(), 1e-3f);
    EXPECT_NEAR(a.rb->velocity().y, 0, 1e-3f);
}

TEST(GeneralBouncyObject, BodiesOnTheSameSpotBothGoToTheLowerRight) {
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {1, 1});
    Body b = MakeBody(engine.scene(), {1, 1});
    a.bouncy->OnCollisionEnter2D({b.go, b.go->GetComponent<lk::Collider2D>(), nullptr});
    b.bouncy->OnCollisionEnter2D({a.go, a.go->GetComponent<lk::Collider2D>(), nullptr});
    for (const Body* body : {&a, &b}) {
        EXPECT_NEAR(body->rb->velocity().x, 7.0711f, 1e-3f);
        EXPECT_NEAR(body->rb->velocity().y, -7.0711f, 1e-3f);
    }
}

TEST(GeneralBouncyObject, IgnoresAColliderWithoutBody) {
    lk::Engine engine;
    Body a = MakeBody(engine.scene(), {0, 0});
    auto* wall = engine.scene().CreateObject("wall");
    auto* box = wall->AddComponent<lk::BoxCollider2D>();
    a.bouncy->OnCollisionEnter2D({wall, box, nullptr});
    EXPECT_NEAR(a.rb->velocity().Length(), 0, 1e-6f);
}
}  // namespace
