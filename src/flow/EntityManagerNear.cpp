/*
 * Finds an enemy's quarry by one pass over the cards in GoodIcons, keeping the closest of item
 * type 101 that is not being destroyed, and yields null when there is none in range.
 */
#include "data/ItemEntity.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

BasicEntity* EntityManager::GetNearHuman(lk::Transform& enemy) {
    BasicEntity* best = nullptr;
    float bestDistance = 999.f;
    lk::Vec3 from = enemy.position();
    for (auto& ref : GoodIcons) {
        BasicEntity* card = ref.Get();
        if (!card || card->gameObject()->IsDestroying() || card->ItemType() != 101) continue;
        float d = lk::Vec3::Distance(card->transform().position(), from);
        // Ties go to the later card; nothing 999 or more away counts.
        if (d < 999.f && d <= bestDistance) {
            bestDistance = d;
            best = card;
        }
    }
    return best;
}
