#include "flow/SearchManager.hpp"

std::vector<lk::Collider2D*> SearchManager::RectangleSearch(lk::Vec3, lk::Vec2, float) { return {}; }
lk::Collider2D* SearchManager::CircleSearch(lk::Vec3, float, int) { return nullptr; }
std::vector<lk::Collider2D*> SearchManager::CircleSearchAll(lk::Vec3, float) { return {}; }
float SearchManager::GetAngleZ(lk::Vec3, lk::Vec3) { return 0; }
lk::Vec3 SearchManager::GetCircleRoundPoint(lk::Vec3 c, float, float) { return c; }
float SearchManager::OverlapArea(const lk::Rect&, const lk::Rect&) { return 0; }
