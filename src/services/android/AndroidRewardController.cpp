/*
 * Carries reward requests from the game to the Java controller and the answers back through JNI.
 * init keeps global references to the controller and to one Java listener, which receives this
 * object's address as its handle. loadReward stores the game's listener in pending_ and calls
 * Java; the native callbacks turn the handle back into this object and call Answer. The mutex
 * guards pending_, because requests and answers can come from different threads. init has to run
 * before loadReward, or the request fails at once.
 */
#include "services/android/AndroidRewardController.hpp"

#include <cstdint>
#include <string>

#include "platform/Log.hpp"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace {

AndroidRewardController* FromHandle(jlong handle) {
    return reinterpret_cast<AndroidRewardController*>(static_cast<intptr_t>(handle));
}

extern "C" void JNICALL NativeSuccess(JNIEnv*, jobject, jlong handle) {
    // If Java passes 0, the value the destructor writes into the listener, the callback does
    // nothing.
    if (auto* c = FromHandle(handle)) c->Answer(true);
}

extern "C" void JNICALL NativeFail(JNIEnv*, jobject, jlong handle) {
    if (auto* c = FromHandle(handle)) c->Answer(false);
}

}  // namespace

AndroidRewardController::AndroidRewardController(JavaVM* vm, jobject activity) : vm_(vm) {
    // A local reference is valid only on its own thread and until its native call returns, so the
    // bridge keeps a global one.
    if (JNIEnv* env = Env(); env && activity) activity_ = env->NewGlobalRef(activity);
}

AndroidRewardController::~AndroidRewardController() {
    JNIEnv* env = Env();
    if (!env) return;
    // The Java listener may still call back: detach it from this object first.
    if (javaListener_) {
        if (jclass cls = env->GetObjectClass(javaListener_)) {
            if (jfieldID f = env->GetFieldID(cls, "handle", "J")) env->SetLongField(javaListener_, f, 0);
            env->DeleteLocalRef(cls);
        }
        env->ExceptionClear();
        env->DeleteGlobalRef(javaListener_);
    }
    if (appController_) env->DeleteGlobalRef(appController_);
    if (activity_) env->DeleteGlobalRef(activity_);
}

JNIEnv* AndroidRewardController::Env() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    // GetEnv succeeds only on a thread already attached to the VM; any other thread is attached
    // below.
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    JNIEnv* attached = nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    return attached;
}

// Clears the exception as well as reporting it, because JNI forbids most calls while one is
// pending. Callers that need a result also test it for null.
bool AndroidRewardController::Failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    lk::Log(std::string("reward bridge: ") + what + " failed");
    return true;
}

jclass AndroidRewardController::LoadAppClass(JNIEnv* env, const char* slashName) {
    if (!activity_) return nullptr;
    jclass activityClass = env->GetObjectClass(activity_);
    jmethodID getLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(activityClass);
    if (Failed(env, "getClassLoader") || !getLoader) return nullptr;
    jobject loader = env->CallObjectMethod(activity_, getLoader);
    if (Failed(env, "getClassLoader") || !loader) return nullptr;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    if (Failed(env, "ClassLoader.loadClass") || !loadClass) {
        env->DeleteLocalRef(loader);
        return nullptr;
    }
    // ClassLoader.loadClass expects dots where FindClass takes slashes: a/b/C becomes a.b.C.
    std::string dotted(slashName);
    for (char& ch : dotted)
        if (ch == '/') ch = '.';
    jstring jname = env->NewStringUTF(dotted.c_str());
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, jname));
    // DeleteLocalRef is allowed with an exception pending, so the references are released before
    // the check for a failed load.
    env->DeleteLocalRef(jname);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(loaderClass);
    if (Failed(env, slashName)) return nullptr;
    return cls;
}

jobject AndroidRewardController::ReadCurrentActivity(JNIEnv* env, jobject anyAppObject) {
    (void)anyAppObject;
    jclass player = env->FindClass(kPlayerClass);
    if (!player || env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    std::string sig = std::string("L") + kPlayerClass + ";";
    jfieldID field = env->GetStaticFieldID(player, kPlayerField, sig.c_str());
    jobject activity = field ? env->GetStaticObjectField(player, field) : nullptr;
    // A missing field leaves an exception behind; clearing it gives the caller a plain nullptr.
    env->ExceptionClear();
    env->DeleteLocalRef(player);
    return activity;
}

// Binds the Java native methods by pointer, so the callbacks need no exported JNI names. The
// signature (J)V takes one long, the handle, and returns nothing.
bool AndroidRewardController::RegisterNatives(JNIEnv* env, jclass bridgeClass) {
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeSuccess"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&NativeSuccess)},
        {const_cast<char*>("nativeFail"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&NativeFail)},
    };
    env->RegisterNatives(bridgeClass, methods, 2);
    return !Failed(env, "RegisterNatives");
}

void AndroidRewardController::init() {
    JNIEnv* env = Env();
    if (!env || !activity_) {
        lk::Log("reward bridge: no Java environment or activity");
        return;
    }
    jclass control = LoadAppClass(env, kControlClass);
    if (!control) return;
    std::string instSig = std::string("()L") + kControlClass + ";";
    jmethodID getInstance = env->GetStaticMethodID(control, "getInstance", instSig.c_str());
    if (Failed(env, "Control.getInstance") || !getInstance) return env->DeleteLocalRef(control);
    jobject ctrl = env->CallStaticObjectMethod(control, getInstance);
    if (Failed(env, "Control.getInstance") || !ctrl) return env->DeleteLocalRef(control);
    // A later failure does not undo this. loadReward also needs javaListener_ before it calls
    // Java, so a half-finished init ends in fail().
    appController_ = env->NewGlobalRef(ctrl);
    env->DeleteLocalRef(ctrl);

    jmethodID initM = env->GetMethodID(control, "init", "(Landroid/app/Activity;)V");
    if (!Failed(env, "Control.init lookup") && initM) {
        env->CallVoidMethod(appController_, initM, activity_);
        // Called only to log and clear an exception; the listener is set up either way.
        Failed(env, "Control.init");
    }
    env->DeleteLocalRef(control);

    // One Java listener for every request, pointing back at this bridge.
    jclass bridge = LoadAppClass(env, kBridgeClass);
    if (!bridge) return;
    if (RegisterNatives(env, bridge)) {
        jmethodID ctor = env->GetMethodID(bridge, "<init>", "(J)V");
        if (!Failed(env, "listener constructor") && ctor) {
            // The address travels as a 64-bit Java long, wide enough for 32-bit and 64-bit
            // pointers; FromHandle reverses the cast.
            jobject l = env->NewObject(bridge, ctor, static_cast<jlong>(reinterpret_cast<intptr_t>(this)));
            if (!Failed(env, "listener") && l) {
                javaListener_ = env->NewGlobalRef(l);
                env->DeleteLocalRef(l);
            }
        }
    }
    env->DeleteLocalRef(bridge);
}

void AndroidRewardController::FailNow(std::shared_ptr<IRewardListener> listener) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The comparison leaves a different request in the slot untouched. The lock ends before
        // fail(), so a listener that asks again at once does not lock the mutex twice on one
        // thread.
        if (pending_ == listener) pending_.reset();
    }
    if (listener) listener->fail();
}

void AndroidRewardController::loadReward(std::shared_ptr<IRewardListener> listener) {
    if (!listener) return;
    {
        // Stored before Java is called, because the answer may come before that call returns. The
        // lock is released first so that Answer can take it.
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = listener;
    }
    JNIEnv* env = Env();
    if (!env || !appController_ || !javaListener_) return FailNow(listener);
    jclass control = env->GetObjectClass(appController_);
    std::string sig = std::string("(Landroid/app/Activity;L") + kListenerInterface + ";)V";
    jmethodID load = env->GetMethodID(control, "loadReward", sig.c_str());
    env->DeleteLocalRef(control);
    if (Failed(env, "Control.loadReward lookup") || !load) return FailNow(listener);
    env->CallVoidMethod(appController_, load, activity_, javaListener_);
    if (Failed(env, "Control.loadReward")) FailNow(listener);
}

void AndroidRewardController::Answer(bool success) {
    std::shared_ptr<IRewardListener> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moved out under the lock, so two callbacks at the same moment cannot both get the
        // listener.
        listener = std::move(pending_);
        pending_.reset();
    }
    if (!listener) return;  // a late or repeated answer
    // The listener posts to the main loop; nothing of the game runs on this (Java UI) thread.
    if (success) listener->success();
    else listener->fail();
}

#ifdef __ANDROID__
std::shared_ptr<IRewardController> MakeAndroidRewardController() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return nullptr;
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    jobject activity = AndroidRewardController::ReadCurrentActivity(env, nullptr);
    // Both ways yield a local reference, deleted below once the constructor has made its global
    // one.
    if (!activity) activity = static_cast<jobject>(SDL_AndroidGetActivity());
    auto c = std::make_shared<AndroidRewardController>(vm, activity);
    if (activity) env->DeleteLocalRef(activity);
    return c;
}
#endif
