/*
 * Turns raw physics overlap queries into ordered results, and converts between directions and
 * angles. Box hits are ranked by shared area, circle hits by distance. Nothing is stored between
 * calls, so results depend only on the arguments and the current physics world.
 */
#include "flow/SearchManager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Object.hpp"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// x and y are the lower left corner. For {0,0,4,4} and {3,2,4,4} the shared part spans x 3 to 4
// and y 2 to 4, which gives 2.
float SearchManager::OverlapArea(const lk::Rect& a, const lk::Rect& b) {
    float left = std::max(a.x, b.x);
    float right = std::min(a.x + a.w, b.x + b.w);
    float bottom = std::max(a.y, b.y);
    float top = std::min(a.y + a.h, b.y + b.h);
    if (left < right && bottom < top) return (right - left) * (top - bottom);
    return 0.f;
}

std::vector<lk::Collider2D*> SearchManager::RectangleSearch(lk::Vec3 center, lk::Vec2 size, float angle) {
    auto found = lk::Physics2D::OverlapBoxAll(center.xy(), size, angle);
    // The area is measured against the unrotated box: the drop box is never turned.
    lk::Rect box{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    std::vector<std::pair<float, lk::Collider2D*>> scored;
    scored.reserve(found.size());
    for (auto* c : found) scored.emplace_back(OverlapArea(box, c->bounds()), c);
    // Stable, so colliders with equal overlap keep the order in which physics returned them.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    std::vector<lk::Collider2D*> out;
    out.reserve(scored.size());
    for (auto& s : scored) out.push_back(s.second);
    return out;
}

lk::Collider2D* SearchManager::CircleSearch(lk::Vec3 center, float radius, int layerMask) {
    auto found = lk::Physics2D::OverlapCircleAll(center.xy(), radius, layerMask);
    // Simply the first hit of the query, not necessarily the nearest.
    return found.empty() ? nullptr : found.front();
}

std::vector<lk::Collider2D*> SearchManager::CircleSearchAll(lk::Vec3 center, float radius) {
    auto found = lk::Physics2D::OverlapCircleAll(center.xy(), radius);
    // Measures to the object's position rather than to the collider's edge, and a difference in z
    // counts too.
    auto dist = [center](lk::Collider2D* c) {
        return lk::Vec3::Distance(c->gameObject()->transform().position(), center);
    };
    std::stable_sort(found.begin(), found.end(), [&](auto* l, auto* r) { return dist(l) < dist(r); });
    return found;
}

float SearchManager::GetAngleZ(lk::Vec3 end, lk::Vec3 start) {
    lk::Vec3 d = end - start;
    float len = d.Length();
    if (len <= 0.f) return 0.f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    double cosA = std::clamp(static_cast<double>(d.x) / len, -1.0, 1.0);
    double deg = std::acos(cosA) * 180.0 / kPi;
    // acos only covers 0 to 180, so the sign of y selects the lower half: straight down gives 90,
    // which becomes 270.
    if (d.y < 0) deg = 360.0 - deg;
    // A tiny negative y can round to exactly 360, which must wrap to 0 to stay in range.
    if (deg >= 360.0) deg = 0.0;
    return static_cast<float>(deg);
}

// The reverse of GetAngleZ: angle 90 and radius 2 give the point 2 above the center, with z
// unchanged.
lk::Vec3 SearchManager::GetCircleRoundPoint(lk::Vec3 center, float angle, float radius) {
    double rad = angle * kPi / 180.0;
    return {static_cast<float>(center.x + std::cos(rad) * radius), static_cast<float>(center.y + std::sin(rad) * radius),
            center.z};
}
