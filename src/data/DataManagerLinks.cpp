// The store's calls into the registry, the game controller and the HUD.
#include <algorithm>

#include "data/DataManager.hpp"

lk::Random& DataManager::SharedRandom() { return fallbackRandom_; }

std::vector<int> DataManager::TableCardIds() const { return {}; }

const lk::Sprite* DataManager::GetTypeSprite(int) const { return nullptr; }

void DataManager::SaveUserData() { SetData(kUserKey, userData); }

void DataManager::AddOverTask(int taskID) {
    if (std::find(userData.overTaskid.begin(), userData.overTaskid.end(), taskID) != userData.overTaskid.end()) return;
    userData.overTaskid.push_back(taskID);
}
