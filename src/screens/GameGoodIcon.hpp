#pragma once
// One pack offer of the HUD's shop: name, price, picture and its buy button.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

struct BagPriceEntity;

class GameGoodIcon : public lk::Behaviour {
public:
    LK_CLONEABLE(GameGoodIcon)

    void SetInfo(const BagPriceEntity& bagPriceEntity, int i);
    /// Buys the pack when the spirit stones suffice, else the tip "灵石不足".
    void ClickGoodIcon();
    const BagPriceEntity* Row() const { return _bagPriceEntity; }

    lk::Ref<lk::Label> infoName;
    lk::Ref<lk::Label> coinNum;
    int _bagID = 0;
    int _index = 0;
    lk::Ref<lk::Image> goodIcon;

    void RemapRefs(const lk::CloneMap& m) override {
        m.Remap(infoName);
        m.Remap(coinNum);
        m.Remap(goodIcon);
    }

private:
    const BagPriceEntity* _bagPriceEntity = nullptr;
};
