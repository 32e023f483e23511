/*
 * Runs a card pack from placing to opening. SetData ties the pack to its price row and save
 * record, and must come before SetRandomBagEntity, which picks the cards into BagEntities. A click
 * starts SetCards, which deals those cards one by one and ends in OnDispose, where the record is
 * removed, the game saved and the object destroyed. The pack's own bagInfo is a copy of the saved
 * record and serves as the key for finding it.
 */
#include "flow/BagIcon.hpp"

#include <algorithm>
#include <string>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "services/AudioManager.hpp"

namespace {
constexpr int kHumanRow = 101;
}  // namespace

// The drawn cards, record and click state are not copied, so a clone does not inherit them. The
// copied pointers still refer to the source's children until RemapRefs runs.
BagIcon::BagIcon(const BagIcon& o)
    : lk::Behaviour(o), t_goodNum(o.t_goodNum), t_bagName(o.t_bagName), pic(o.pic), _Transforms(o._Transforms),
      humanweight(o.humanweight) {}

void BagIcon::RemapRefs(const lk::CloneMap& m) {
    m.Remap(t_goodNum);
    m.Remap(t_bagName);
    m.Remap(pic);
    for (auto*& t : _Transforms) t = m.Remap(t);
}

void BagIcon::SetData(const BagPriceEntity* row, bool isAgain, const BagInfo* record) {
    isClick = false;
    if (!row) return;
    if (t_goodNum) t_goodNum->text = std::to_string(row->times);
    if (t_bagName) t_bagName->text = row->name;
    auto* gc = GameControll::Instance();
    if (pic && gc && gc->icon_SpriteAtlas) pic->sprite = gc->icon_SpriteAtlas->GetSprite(row->res);
    D_bagPriceEntity = row;
    auto* dm = DataManager::Instance();
    // A restored pack takes over its saved record and returns here, so it is neither listed nor
    // counted a second time.
    if (isAgain) {
        if (record) bagInfo = *record;
        return;
    }
    lk::Vec3 at = transform().position();
    bagInfo = BagInfo{at.x, at.y, at.z, row->ID};
    if (!dm) return;
    dm->userData.bagInfos.push_back(bagInfo);
    dm->userData.bagtimes[std::to_string(row->ID)] += 1;
}

void BagIcon::SetRandomBagEntity() {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    if (!dm || !gc || !D_bagPriceEntity) return;
    User& user = dm->userData;
    if (user.isfirst) {
        // The first pack of a game deals these three fixed rows, whatever its times says.
        for (int id : {101, 102, 103})
            if (const BagEntity* row = dm->D_bagList.Find(id)) BagEntities.push_back(row);
        user.isfirst = false;
        return;
    }
    bool human = false;
    if (D_bagPriceEntity->type == 1) {
        double r = gc->_random.NextDouble();
        int humans = gc->GetHumanNum();
        const BagEntity* humanRow = dm->D_bagList.Find(kHumanRow);
        if (humans == 0) {
            if (humanRow) BagEntities.push_back(humanRow);
            human = true;
        } else {
            // Zero humans was handled above, so the index is 1 to 3, and five humans use entry 3.
            // The entry acts as a percentage: with 40, a roll of 0.25 gives 25 and adds a human,
            // while 0.41 gives 41 and does not.
            int w = humanweight[std::min(humans, 3)];
            if (w >= r * 100) {
                if (humanRow) BagEntities.push_back(humanRow);
                human = true;
            }
        }
    }
    // SetData has already counted a newly placed pack, so a row with stage 3 joins the pool from
    // the third pack of this ID on.
    int bought = 0;
    if (const int* count = user.bagtimes.Find(std::to_string(D_bagPriceEntity->ID))) bought = *count;
    std::vector<const BagEntity*> candidates;
    int total = 0;
    for (const BagEntity& row : dm->D_bag.Sheet1) {
        if (row.type == D_bagPriceEntity->type && row.stage <= bought) {
            candidates.push_back(&row);
            total += row.weight;
        }
    }
    // The human card takes one of the pack's places: times 5 leaves 4 draws.
    int draws = D_bagPriceEntity->times - (human ? 1 : 0);
    for (int i = 0; i < draws; ++i) {
        // A pack kind with nothing to draw deals what it could: a missing row is skipped.
        if (const BagEntity* row = GetRandomWeightedItem(candidates, gc->_random, total)) BagEntities.push_back(row);
    }
}

const BagEntity* BagIcon::GetRandomWeightedItem(const std::vector<const BagEntity*>& items, lk::Random& random,
                                                int totalWeight) {
    // Each weight is taken off the roll until it is used up. With weights 30 and 70 and a roll of
    // 45, the first leaves 15 and the second -55, so the second is returned. totalWeight must be
    // the sum over items; an empty list gives null.
    double r = random.NextDouble() * totalWeight;
    for (const BagEntity* item : items) {
        r -= item->weight;
        if (r <= 0) return item;
    }
    return nullptr;
}

void BagIcon::ClickInfo() {
    auto* gc = GameControll::Instance();
    if ((gc && gc->isYearChange) || isClick) return;
    // Dealing lasts several frames, so further clicks must not start a second coroutine.
    isClick = true;
    if (D_bagPriceEntity && D_bagPriceEntity->ID == 101)
        if (auto* dm = DataManager::Instance()) dm->AddOverTask(102);
    AudioManager::PlayGameEffect("sound/kaibao");
    StartCoroutine(SetCards());
}

lk::Routine BagIcon::SetCards() {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    if (dm && gc && dm->userData.peifang.size() <= dm->D_compose2.Sheet1.size()) {
        int id = DataManager::GetRemainingRandom(dm->ShownRecipeIds(), dm->userData.peifang);
        if (id != DataManager::kNoRecipe) gc->InitPeifang(id, &transform());
    }
    // Copy: dealing may reach code that clears the table.
    const std::vector<const BagEntity*> rows = BagEntities;
    for (const BagEntity* row : rows) {
        lk::Transform* anchor = &transform();
        if (!_Transforms.empty() && gc) {
            int k = gc->DealRandom().Range(0, static_cast<int>(_Transforms.size()));
            if (_Transforms[k]) anchor = _Transforms[k];
        }
        if (gc) gc->InitGood(row, anchor);
        co_await lk::WaitForSeconds{0.1f};
    }
    OnDispose();
}

void BagIcon::SetBagInfo() {
    lk::Vec3 at = transform().position();
    if (auto* dm = DataManager::Instance()) {
        // The save holds pack records by value: update the entry that matches ours.
        auto& list = dm->userData.bagInfos;
        // The search needs the old bagInfo, so our copy is changed only after the saved entry has
        // been found.
        auto it = std::find(list.begin(), list.end(), bagInfo);
        if (it != list.end()) {
            it->x = at.x;
            it->y = at.y;
            it->z = at.z;
        }
    }
    bagInfo.x = at.x;
    bagInfo.y = at.y;
    bagInfo.z = at.z;
}

void BagIcon::OnDispose() {
    if (disposed_) return;
    // The record is erased before saving, so an opened pack does not come back on the next load.
    disposed_ = true;
    if (auto* gc = GameControll::Instance()) gc->RemoveBagIcon(this);
    if (auto* dm = DataManager::Instance()) {
        auto& list = dm->userData.bagInfos;
        auto it = std::find(list.begin(), list.end(), bagInfo);
        if (it != list.end()) list.erase(it);
        dm->SaveUserData();
    }
    gameObject()->scene().Destroy(gameObject());
}

void BagIcon::OnDestroy() {
    // A pack destroyed some other way must not stay listed.
    if (auto* gc = GameControll::Instance()) gc->RemoveBagIcon(this);
}
