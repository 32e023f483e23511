/*
 * Draws random results: an enemy's loot, a producer's yield, and one id from a first list that a
 * second list lacks. The loot and yield methods have a short form that passes SharedRandom() to
 * the form doing the work, while the id pick makes a fresh generator. Returned items point into
 * the loaded item table and are not the caller's to free.
 */
#include "data/DataManager.hpp"
#include "platform/Log.hpp"

std::vector<const ItemEntity*> DataManager::GetEnemyDrop(int enemyID) { return GetEnemyDrop(enemyID, SharedRandom()); }

std::vector<const ItemEntity*> DataManager::GetEnemyDrop(int enemyID, lk::Random& rng) {
    std::vector<const ItemEntity*> result;
    // An unknown enemyID gives the dictionary's empty row, with all chances 0.
    const FightEntity& row = D_fightList[enemyID];
    const std::pair<int, int> slots[3] = {
        {row.dropID1, row.probability1}, {row.dropID2, row.probability2}, {row.dropID3, row.probability3}};
    for (int k = 0; k < 3; ++k) {
        double r = rng.NextDouble();  // every call draws exactly three numbers
        // Slots are tested independently: with chances 25 and 60, two draws of 0.5 miss the first
        // and hit the second.
        if (r * 100 <= slots[k].second) {
            if (k == 0) lk::Log("**");
            if (const ItemEntity* item = D_itemList.Find(slots[k].first)) result.push_back(item);
            else lk::Log("enemy " + std::to_string(enemyID) + " drops unknown item " + std::to_string(slots[k].first));
        }
    }
    return result;
}

const ItemEntity* DataManager::OutPutGetItem(const OutputEntity& row) { return OutPutGetItem(row, SharedRandom()); }

const ItemEntity* DataManager::OutPutGetItem(const OutputEntity& row, lk::Random& rng) {
    const std::pair<int, int> slots[6] = {{row.item1, row.weight1}, {row.item2, row.weight2},
                                          {row.item3, row.weight3}, {row.item4, row.weight4},
                                          {row.item5, row.weight5}, {row.item6, row.weight6}};
    double total = 0;
    for (const auto& [item, weight] : slots)
        if (item != 0) total += weight;
    // Weights need not sum to 100: for 30 and 10, a draw of 0.9 gives x = 36; the first slot
    // leaves 6, the second -4, so the second wins.
    double x = rng.NextDouble() * total;
    int chosen = row.item1;
    for (const auto& [item, weight] : slots) {
        if (item == 0) continue;
        x -= weight;
        if (x <= 0) {
            chosen = item;
            break;
        }
    }
    const ItemEntity* found = D_itemList.Find(chosen);
    if (!found) lk::Log("producer " + std::to_string(row.ID) + " yields unknown item " + std::to_string(chosen));
    return found;
}

int DataManager::GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2) {
    lk::Random fresh;  // seeded from the clock, or from the run's fixed seed sequence
    return GetRemainingRandom(arr1, arr2, fresh);
}

int DataManager::GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2, lk::Random& rng) {
    std::vector<int> candidates;
    // An id repeated in arr1 stays repeated, which raises its odds.
    for (int id : arr1)
        if (std::find(arr2.begin(), arr2.end(), id) == arr2.end()) candidates.push_back(id);
    if (candidates.empty()) return kNoRecipe;
    return candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))];
}
