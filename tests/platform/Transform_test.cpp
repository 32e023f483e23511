/*
 * Checks how local and world placement are derived from each other along the parent chain, and how
 * the hierarchy reacts to reparenting and reordering. Every test builds its own Engine and creates
 * objects in its scene, and no frame is stepped: transforms answer correctly straight after a
 * setter.
 */
#include "platform/Object.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"

using namespace lk;

namespace {
void ExpectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPositionFollowsParentPositionScaleAndAngle) {
    Engine engine;
    auto* parent = engine.scene().CreateObject("p");
    auto* child = engine.scene().CreateObject("c", &parent->transform());
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalAngle(90);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then translate: (1,0) doubles to (2,0), turns by 90 degrees to (0,2),
    // and adding (1,2) gives (1,4).
    ExpectVec(child->transform().position(), {1, 4, 0});
    EXPECT_NEAR(child->transform().angle(), 90, 1e-4);
    ExpectVec(child->transform().lossyScale(), {2, 2, 1});
    child->transform().SetPosition({3, 2, 0});
    // The inverse path: (3,2) less (1,2) is (2,0), turned back by 90 degrees it is (0,-2), and
    // halved it is (0,-1).
    ExpectVec(child->transform().localPosition(), {0, -1, 0});
    ExpectVec(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({0.3f, -0.7f, 0})),
              {0.3f, -0.7f, 0});
}

TEST(Transform, SetParentKeepsWorldPositionUnlessAsked) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    a->transform().SetLocalPosition({5, 5, 0});
    b->transform().SetLocalPosition({1, 1, 0});
    b->transform().SetParent(&a->transform());
    ExpectVec(b->transform().position(), {1, 1, 0});
    // World (1,1) is kept by rewriting the local position to (1,1) less (5,5).
    ExpectVec(b->transform().localPosition(), {-4, -4, 0});
    // With false the local value is kept instead, so (-4,-4) becomes the world position.
    b->transform().SetParent(nullptr, false);
    ExpectVec(b->transform().position(), {-4, -4, 0});
    EXPECT_TRUE(a->transform().children().empty());
}

TEST(Transform, RefusesToMakeACycle) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b", &a->transform());
    // Moving a under its own child is ignored, and both existing links stay as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Transform, SiblingOrder) {
    Engine engine;
    auto* p = engine.scene().CreateObject("p");
    auto* a = engine.scene().CreateObject("a", &p->transform());
    auto* b = engine.scene().CreateObject("b", &p->transform());
    auto* c = engine.scene().CreateObject("c", &p->transform());
    // Order goes from a, b, c to b, c, a, and then to c, b, a once c is moved to index 0.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(p->transform().GetChild(1), &b->transform());
}
