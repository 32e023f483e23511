#include "table/BasicEntityRateManager.hpp"

BasicEntityRateManager::~BasicEntityRateManager() = default;
BasicEntityRateManager* BasicEntityRateManager::Instance() { return nullptr; }
void BasicEntityRateManager::Awake() {}
void BasicEntityRateManager::OnDestroy() {}
void BasicEntityRateManager::StartRate(const RateInfoPtr&) {}
void BasicEntityRateManager::StopRate(const RateInfoPtr&) {}
void BasicEntityRateManager::StopAll() {}
lk::Routine BasicEntityRateManager::LoadingRate(RateInfoPtr) { co_return; }
bool BasicEntityRateManager::IsRunning(const RateInfoPtr&) const { return false; }
