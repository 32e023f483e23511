package org.lingka.game;

import org.zolt.valdo.control.ControlListener;

/** The game's listener for the reward controller: forwards both answers to native code. */
public final class RewardListenerBridge implements ControlListener {
    /** The native bridge; 0 once it is gone. */
    private volatile long handle;

    public RewardListenerBridge(long handle) {
        this.handle = handle;
    }

    @Override
    public void success() {
        long h = handle;
        if (h != 0) nativeSuccess(h);
    }

    @Override
    public void fail() {
        long h = handle;
        if (h != 0) nativeFail(h);
    }

    private static native void nativeSuccess(long handle);

    private static native void nativeFail(long handle);
}
