#pragma once
// Asks the reward-video controller for a video and turns its answer into an event on the bus.
#include <memory>

#include "platform/Behaviour.hpp"
#include "services/EventEnum.hpp"
#include "services/RewardController.hpp"
#include "services/ValdoControlListener.hpp"

class AndroidTest : public lk::Behaviour {
public:
    LK_CLONEABLE(AndroidTest)
    ~AndroidTest() override;

    static AndroidTest* Instance();

    /// The controller to use; set before the object is first enabled (ServicesSetup does).
    void SetController(std::shared_ptr<IRewardController> controller);
    void OnEnable() override;
    void OnDestroy() override;

    void TestInit();
    /// Remembers the step (a later request replaces it) and asks for a video.
    void LoadReward(EventEnum step);
    /// Main thread: dispatches the pending step on the bus.
    void LoadRewardSuccess();
    /// Main thread: the tip "播放失败".
    void LoadRewardFail();

    void* currentActivity = nullptr;  ///< jobject on Android, unused elsewhere
    std::shared_ptr<IRewardController> appController;
    std::shared_ptr<ValdoControlListener> rewardControll;
    EventEnum Step = EventEnum::ChestOver;

private:
    bool initialised_ = false;
    static AndroidTest* inst;
};
