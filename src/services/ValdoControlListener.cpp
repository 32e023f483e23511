#include "services/ValdoControlListener.hpp"

#include "platform/MainThreadQueue.hpp"
#include "services/AndroidTest.hpp"

// The Android side answers on its UI thread: never touch the game here, only post.
void ValdoControlListener::success() {
    lk::MainThreadQueue::Post([] {
        if (auto* a = AndroidTest::Instance()) a->LoadRewardSuccess();
    });
}

void ValdoControlListener::fail() {
    lk::MainThreadQueue::Post([] {
        if (auto* a = AndroidTest::Instance()) a->LoadRewardFail();
    });
}
