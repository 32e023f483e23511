#pragma once
// The reward controller on Android: the JNI bridge to org.zolt.valdo.control.Control. The Java
// side answers on its UI thread through RewardListenerBridge (a ControlListener with native
// methods); the answer goes to the IRewardListener of the request, which posts it to the main loop.
#include <jni.h>

#include <memory>
#include <mutex>

#include "services/RewardController.hpp"

class AndroidRewardController : public IRewardController {
public:
    /// activity: the app's current activity (a local or global reference; the bridge keeps its own).
    AndroidRewardController(JavaVM* vm, jobject activity);
    ~AndroidRewardController() override;
    AndroidRewardController(const AndroidRewardController&) = delete;
    AndroidRewardController& operator=(const AndroidRewardController&) = delete;

    void init() override;
    void loadReward(std::shared_ptr<IRewardListener> listener) override;

    /// Called from Java on any thread: hands the pending request's answer over, once.
    void Answer(bool success);

    static constexpr const char* kControlClass = "org/zolt/valdo/control/Control";
    static constexpr const char* kListenerInterface = "org/zolt/valdo/control/ControlListener";
    static constexpr const char* kBridgeClass = "org/lingka/game/RewardListenerBridge";
    /// The static field of SDL's activity class that holds the running activity.
    static constexpr const char* kPlayerClass = "org/libsdl/app/SDLActivity";
    static constexpr const char* kPlayerField = "mSingleton";

    /// The activity from the player class's static field, or nullptr (a new local reference).
    static jobject ReadCurrentActivity(JNIEnv* env, jobject anyAppObject);

private:
    JNIEnv* Env();
    /// Loads an app class through the activity's class loader (FindClass on a native thread only
    /// sees system classes). A new local reference, or nullptr with the exception cleared.
    jclass LoadAppClass(JNIEnv* env, const char* slashName);
    bool Failed(JNIEnv* env, const char* what);
    bool RegisterNatives(JNIEnv* env, jclass bridgeClass);
    void FailNow(std::shared_ptr<IRewardListener> listener);

    JavaVM* vm_;
    jobject activity_ = nullptr;        // global
    jobject appController_ = nullptr;   // global
    jobject javaListener_ = nullptr;    // global: one for all requests
    std::mutex mutex_;
    std::shared_ptr<IRewardListener> pending_;
};

#ifdef __ANDROID__
/// The controller for the running app (SDL's JNI environment and activity).
std::shared_ptr<IRewardController> MakeAndroidRewardController();
#endif
