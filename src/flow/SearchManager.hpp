#pragma once
// Stateless spatial queries over the table's physics.
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Physics.hpp"

class SearchManager : public lk::Behaviour {
public:
    LK_CLONEABLE(SearchManager)

    /// Every collider overlapping the box (angle in degrees), largest overlap with the
    /// axis-aligned box first.
    static std::vector<lk::Collider2D*> RectangleSearch(lk::Vec3 center, lk::Vec2 size, float angle);
    /// One collider on the given layers overlapping the circle, or nullptr.
    static lk::Collider2D* CircleSearch(lk::Vec3 center, float radius, int layerMask);
    /// Every collider overlapping the circle, nearest object position first.
    static std::vector<lk::Collider2D*> CircleSearchAll(lk::Vec3 center, float radius);
    /// Counter-clockwise angle of end - start from the positive x axis, in [0, 360).
    static float GetAngleZ(lk::Vec3 end, lk::Vec3 start = lk::Vec3{});
    static lk::Vec3 GetCircleRoundPoint(lk::Vec3 center, float angle, float radius);

    /// Area shared by two axis-aligned rectangles; 0 when they only touch.
    static float OverlapArea(const lk::Rect& a, const lk::Rect& b);
};
