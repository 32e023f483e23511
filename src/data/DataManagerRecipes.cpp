/*
 * Decides which recipe a set of cards satisfies and lists the recipes marked as shown. The three
 * searches walk their dictionary in table order and pass each row's needs to GetHasNeedIDS,
 * returning the first row that fits or nullptr. Surplus cards do not spoil a match, so moving a
 * row with few needs ahead of a stricter one can hide the stricter one.
 */
#include <unordered_map>

#include "data/DataManager.hpp"
#include "data/TableLoader.hpp"

bool DataManager::IsRecipeHuman(int itemId) const {
    if (itemId == 10100) return false;
    const ItemEntity* item = D_itemList.Find(itemId);
    return item && item->type == 101;
}

bool DataManager::GetHasNeedIDS(const std::string& needIDs, const std::vector<int>& ids, int needHuman) const {
    std::vector<int> work = ids;
    // With needHuman at 0 the humans stay in work and can fill places in the ID list.
    if (needHuman > 0) {
        if (work.empty()) return false;
        // Every human leaves the list, also those beyond the number needed: none fills an ID-list place.
        for (size_t i = work.size(); i-- > 0;) {
            if (IsRecipeHuman(work[i])) {
                work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
                // May go below zero: three humans for a need of 2 end at -1, which passes.
                --needHuman;
            }
        }
        if (needHuman > 0) return false;
    }
    // "0" stands for an empty ID list, so whatever cards remain are accepted.
    if (needIDs == "0") return true;

    std::unordered_map<int, int> required, available;
    for (const std::string& piece : TableLoader::SplitBars(needIDs)) {
        int id = 0;
        // A piece that is no number is a data error; it can never be satisfied.
        if (!TableLoader::ParseInt(piece, id)) return false;
        ++required[id];
    }
    for (int id : work) ++available[id];
    // Counts matter: needs 5, 5, 7 fail against cards 5, 7, 7, because 5 is there only once.
    for (const auto& [id, count] : required) {
        auto it = available.find(id);
        if (it == available.end() || it->second < count) return false;
    }
    return true;
}

std::vector<int> DataManager::ShownRecipeIds() const {
    std::vector<int> ids;
    // Compose2 rows come before Compose1 rows, each in table order.
    for (const auto& row : D_compose2.Sheet1)
        if (row.show == 1) ids.push_back(row.ID);
    for (const auto& row : D_compose1.Sheet1)
        if (row.show == 1) ids.push_back(row.ID);
    return ids;
}

const Compose1Entity* DataManager::GetIsCompose(const std::vector<int>& ids) const {
    for (const auto& [id, row] : D_compose1List)
        if (GetHasNeedIDS(row->compose_data, ids, row->compose_human)) return row;
    return nullptr;
}

const Compose3Entity* DataManager::GetIsCompose3(const std::vector<int>& ids) const {
    for (const auto& [id, row] : D_compose3List)
        if (GetHasNeedIDS(row->compose_data, ids, row->compose_human)) return row;
    return nullptr;
}

const Compose2Entity* DataManager::GetIsSpecial(const std::string& needspecialID, const std::vector<int>& ids) const {
    for (const auto& [id, row] : D_compose2List)
        if (row->needspecial == needspecialID && GetHasNeedIDS(row->needIDS, ids, row->needhuman)) return row;
    return nullptr;
}
