/*
 * Counts down the uses a producer card has left, in a map keyed by its InstanceId. An entry
 * appears on the first counted use and stays, even at zero, until DeleteOutPut erases it.
 */
#include "table/OutputManager.hpp"

#include "data/OutputEntity.hpp"
#include "table/BasicEntity.hpp"

namespace {
lk::Ref<OutputManager> g_instance;
}

OutputManager::~OutputManager() = default;

OutputManager* OutputManager::Instance() { return g_instance.Get(); }

void OutputManager::Awake() { g_instance = this; }

void OutputManager::OnDestroy() {
    // Only the current instance clears the pointer, so a manager that replaced this one stays
    // reachable.
    if (g_instance.Raw() == this) g_instance.Reset();
}

bool OutputManager::OutputInfoRed(const OutputEntity* row, const BasicEntity* card) {
    if (!card) return false;
    auto it = basicOutPutList.find(card->InstanceId());
    if (it != basicOutPutList.end()) {
        // With times 3, successive calls leave 2, 1 and 0, and the third returns true.
        it->second -= 1;
        return it->second <= 0;
    }
    // The first use never uses a producer up.
    basicOutPutList[card->InstanceId()] = (row ? row->times : 0) - 1;
    return false;
}

void OutputManager::DeleteOutPut(const BasicEntity* card) {
    if (card) basicOutPutList.erase(card->InstanceId());
}
