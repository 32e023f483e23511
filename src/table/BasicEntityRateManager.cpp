#include "table/BasicEntityRateManager.hpp"

#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
lk::Ref<BasicEntityRateManager> g_instance;
constexpr float kStep = 0.1f;
}  // namespace

BasicEntityRateManager::~BasicEntityRateManager() = default;

BasicEntityRateManager* BasicEntityRateManager::Instance() { return g_instance.Get(); }

void BasicEntityRateManager::Awake() { g_instance = this; }

void BasicEntityRateManager::OnDestroy() {
    if (g_instance.Raw() == this) g_instance.Reset();
}

bool BasicEntityRateManager::IsRunning(const RateInfoPtr& info) const {
    auto it = loadingInfoCor.find(info);
    return it != loadingInfoCor.end() && it->second.Running();
}

void BasicEntityRateManager::StartRate(const RateInfoPtr& info) {
    if (!info || loadingInfoCor.count(info)) return;
    // Recorded before the first step runs, so that step already finds its own record.
    loadingInfoCor[info] = lk::RoutineHandle();
    lk::RoutineHandle h = StartCoroutine(LoadingRate(info));
    if (loadingInfoCor.count(info)) loadingInfoCor[info] = h;
}

void BasicEntityRateManager::StopRate(const RateInfoPtr& info) {
    if (!info) return;
    auto it = loadingInfoCor.find(info);
    if (it == loadingInfoCor.end()) return;
    lk::RoutineHandle h = it->second;
    loadingInfoCor.erase(it);
    // A timer stopped from inside its own completion simply ends when the completion returns.
    if (info != completing_ && !h.IsUnset()) StopCoroutine(h);
    if (ParentEntity* stack = info->ParentEntityInfo.Get()) stack->HideLoadingRect();
}

void BasicEntityRateManager::StopAll() {
    for (auto& [info, h] : loadingInfoCor)
        if (info != completing_ && !h.IsUnset()) StopCoroutine(h);
    loadingInfoCor.clear();
}

lk::Routine BasicEntityRateManager::LoadingRate(RateInfoPtr info) {
    bool first = true;
    while (true) {
        ParentEntity* stack = info->ParentEntityInfo.Get();
        if (!stack) co_return;  // the stack went with its top card
        if (info->leavetime > 0) {
            info->leavetime -= kStep;
            stack->SetLoadingRect(info->leavetime / info->allneedtime);
        } else if (!first) {
            completing_ = info;
            if (auto* em = EntityManager::GetInstance()) em->DeleteSpecial(stack);
            completing_.reset();
            co_return;
        }
        // A row of no time still waits one step, so it completes after its state is stored.
        first = false;
        co_await lk::WaitForSeconds{kStep};
    }
}
