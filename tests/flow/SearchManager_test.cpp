/*
 * Checks the geometry helpers against values worked out by hand, then the overlap search against
 * real colliders. The helpers are static and need no engine, while the search needs a scene with
 * boxes that has been stepped once before the query. Box makes its bodies static so that neither
 * gravity nor contacts can shift them during that step.
 */
#include "flow/SearchManager.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"

namespace {
struct AreaCase {
    lk::Rect a, b;
    float area;
};

TEST(SearchManager, OverlapAreaOfRectangles) {
    const AreaCase cases[] = {
        {{0, 0, 2, 2}, {1, 1, 2, 2}, 1.f},      // corner overlap
        {{0, 0, 2, 2}, {0.5f, 0.5f, 1, 1}, 1.f},  // inside
        {{0, 0, 1, 1}, {1, 0, 1, 1}, 0.f},      // shared edge only
        {{0, 0, 1, 1}, {3, 3, 1, 1}, 0.f},      // apart
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SearchManager::OverlapArea(c.a, c.b), c.area, 1e-5f);
        // Swapping the arguments must not change the area.
        EXPECT_NEAR(SearchManager::OverlapArea(c.b, c.a), c.area, 1e-5f);
    }
}

TEST(SearchManager, AngleRunsCounterClockwiseFromX) {
    struct Case {
        // The angle is that of end - start: (3, 3) seen from (2, 2) is (1, 1), which is 45
        // degrees. Downward directions come out as 270 or 315, not as negative angles.
        lk::Vec3 end, start;
        float deg;
    } cases[] = {
        {{1, 0, 0}, {}, 0.f},    {{0, 1, 0}, {}, 90.f},          {{-1, 0, 0}, {}, 180.f},
        {{0, -1, 0}, {}, 270.f}, {{3, 3, 0}, {2, 2, 0}, 45.f},  {{1, -1, 0}, {}, 315.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(SearchManager::GetAngleZ(c.end, c.start), c.deg, 1e-3f);
}

TEST(SearchManager, CircleRoundPoint) {
    // 90 degrees points straight up, so radius 2 lifts y from 2 to 4 while x stays and z is
    // carried over.
    lk::Vec3 p = SearchManager::GetCircleRoundPoint({1, 2, 5}, 90, 2);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 5, 1e-5f);
}

lk::Collider2D* Box(lk::Scene& scene, lk::Vec2 at, lk::Vec2 size) {
    auto* go = scene.CreateObject("box");
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<lk::Rigidbody2D>()->SetBodyType(lk::BodyType::Static);
    auto* box = go->AddComponent<lk::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

TEST(SearchManager, RectangleSearchPutsLargestOverlapFirst) {
    lk::Engine engine;
    auto& scene = engine.scene();
    // The 1x1 search box at the origin shares 0.2 with one box, 0.5 with another, an edge with a third.
    auto* small = Box(scene, {0.8f, 0.f}, {1.f, 1.f});
    // Spans -1 to 0 in x against the search box's -0.5 to 0.5, so they share 0.5 * 1. It is made
    // after the small one, so creation order alone would give the wrong result.
    auto* large = Box(scene, {-0.5f, 0.f}, {1.f, 1.f});
    auto* edge = Box(scene, {0.f, 1.f}, {1.f, 1.f});
    engine.Step(1.f / 60);
    auto found = SearchManager::RectangleSearch({0, 0, 0}, {1, 1}, 0);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0], large);
    EXPECT_EQ(found[1], small);
    // A box that merely touches may or may not be found; if it is, its zero overlap must put it
    // last.
    if (found.size() == 3) {
        EXPECT_EQ(found[2], edge);
    }
}
}  // namespace
