#pragma once
// A card pack on the table: draws its contents when placed, deals them when tapped.
#include <array>
#include <vector>

#include "data/BagInfo.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Random.hpp"
#include "platform/Render.hpp"
#include "platform/Routine.hpp"

struct BagEntity;
struct BagPriceEntity;

class BagIcon : public lk::Behaviour {
public:
    BagIcon() = default;
    BagIcon(const BagIcon& o);  ///< a clone starts with no contents and no record
    LK_CLONEABLE(BagIcon)
    void RemapRefs(const lk::CloneMap& m) override;

    lk::Ref<lk::Label> t_goodNum;
    lk::Ref<lk::Label> t_bagName;
    lk::Ref<lk::Image> pic;
    const BagPriceEntity* D_bagPriceEntity = nullptr;  ///< owned by the data store
    std::vector<lk::Transform*> _Transforms;           ///< deal points, parts of this pack
    std::vector<const BagEntity*> BagEntities;
    bool isClick = false;
    std::array<int, 4> humanweight{100, 10, 3, 0};
    BagInfo bagInfo;

    void SetData(const BagPriceEntity* row, bool isAgain, const BagInfo* record = nullptr);
    void SetRandomBagEntity();
    /// nullptr when the list is empty or the weights leave nothing to draw.
    static const BagEntity* GetRandomWeightedItem(const std::vector<const BagEntity*>& items, lk::Random& random,
                                                  int totalWeight);
    void ClickInfo();
    lk::Routine SetCards();
    /// Copies the pack's world position into its record (and the save's copy of it).
    void SetBagInfo();
    void OnDispose();
    void OnDestroy() override;

private:
    bool disposed_ = false;
};
