#include "flow/BagIcon.hpp"

BagIcon::BagIcon(const BagIcon& o) : lk::Behaviour(o) {}
void BagIcon::RemapRefs(const lk::CloneMap&) {}
void BagIcon::SetData(const BagPriceEntity*, bool, const BagInfo*) {}
void BagIcon::SetRandomBagEntity() {}
const BagEntity* BagIcon::GetRandomWeightedItem(const std::vector<const BagEntity*>&, lk::Random&, int) {
    return nullptr;
}
void BagIcon::ClickInfo() {}
lk::Routine BagIcon::SetCards() { co_return; }
void BagIcon::SetBagInfo() {}
void BagIcon::OnDispose() {}
void BagIcon::OnDestroy() {}
