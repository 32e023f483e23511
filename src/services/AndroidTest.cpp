/*
 * Forwards a request for a reward video to the controller and turns the outcome into a bus event
 * or a failure tip. LoadReward stores the step before asking, and LoadRewardSuccess dispatches
 * whichever step is stored when it is called. The first OnEnable registers the object and
 * initialises the controller, which must be set by then.
 */
#include "services/AndroidTest.hpp"

#include "platform/Log.hpp"
#include "screens/CommonTip.hpp"
#include "screens/UIManager.hpp"
#include "services/EventManager.hpp"

AndroidTest* AndroidTest::inst = nullptr;

AndroidTest::~AndroidTest() {
    if (inst == this) inst = nullptr;
}

AndroidTest* AndroidTest::Instance() { return inst; }

void AndroidTest::SetController(std::shared_ptr<IRewardController> controller) {
    appController = std::move(controller);
}

void AndroidTest::OnEnable() {
    inst = this;
    // The object may be enabled repeatedly, but the controller's init must run just once.
    if (!initialised_) TestInit();
}

void AndroidTest::OnDestroy() {
    if (inst == this) inst = nullptr;
}

void AndroidTest::TestInit() {
    initialised_ = true;
    // A listener assigned beforehand is kept, and the same one serves every request.
    if (!rewardControll) rewardControll = std::make_shared<ValdoControlListener>();
    if (appController) appController->init();
    else lk::Log("AndroidTest: no reward controller");
}

void AndroidTest::LoadReward(EventEnum step) {
    Step = step;
    if (!appController) {
        // Nothing can play a video: answer as a failure, on the main loop like any answer.
        rewardControll->fail();
        return;
    }
    appController->loadReward(rewardControll);
}

void AndroidTest::LoadRewardSuccess() {
    if (auto* bus = EventManager::Instance()) bus->DispatchEvent(Step);
}

void AndroidTest::LoadRewardFail() {
    auto* ui = UIManager::GetInstance();
    if (ui && ui->commonTip) ui->commonTip->ShowView("播放失败");
}
