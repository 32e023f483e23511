#pragma once
// Crafting timers: one routine per started RateInfo, stepping every 0.1 s of game time.
#include <map>

#include "platform/Behaviour.hpp"
#include "table/RateInfo.hpp"

class BasicEntityRateManager : public lk::Behaviour {
public:
    BasicEntityRateManager() = default;
    BasicEntityRateManager(const BasicEntityRateManager&) : lk::Behaviour() {}
    ~BasicEntityRateManager() override;
    LK_CLONEABLE(BasicEntityRateManager)

    static BasicEntityRateManager* Instance();

    std::map<RateInfoPtr, lk::RoutineHandle> loadingInfoCor;

    void Awake() override;
    void OnDestroy() override;

    /// Nothing for none or for a timer that already runs. The first step runs inside this call.
    void StartRate(const RateInfoPtr& info);
    /// Nothing for none or a timer that does not run; otherwise stops it and hides its stack's bar.
    void StopRate(const RateInfoPtr& info);
    /// Stops every timer; bars are left as they are.
    void StopAll();
    lk::Routine LoadingRate(RateInfoPtr info);
    bool IsRunning(const RateInfoPtr& info) const;

private:
    RateInfoPtr completing_;  ///< the timer whose completion is running right now
};
