# shellcheck shell=bash
# The window tests' shared half: tools, a work folder cleaned up on exit, a virtual X server on a
# free display, the game's window and the mapping of logical screen points to X coordinates.
# Sourced by tests/shell/*window_test.sh after `set -u`; every wait here is bounded.

# BIN and SRC from the test's arguments, absolute (the tests run the game from their work folder).
xvfb_args() {
    BIN=$(realpath "${1:?lingka binary}")
    SRC=$(realpath "${2:?source dir}")
}

# Skips the test when a tool is missing; PY becomes a python3 with Pillow (Debian's has python3-pil,
# another python3 earlier on PATH may not).
xvfb_need_tools() {
    local tool p
    for tool in Xvfb xdotool import; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 0
        fi
    done
    PY=""
    for p in /usr/bin/python3 python3; do
        if command -v "$p" >/dev/null 2>&1 && "$p" -c "import PIL" 2>/dev/null; then
            PY=$p
            return 0
        fi
    done
    echo "SKIP: no python3 with Pillow (python3-pil)"
    exit 0
}

# WORK is removed and the game (GPID) and X server (XPID) are stopped on exit, however the test ends.
xvfb_work() {
    WORK=$(mktemp -d)
    XPID=""
    GPID=""
    trap xvfb_cleanup EXIT
}
xvfb_cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    [ -n "$XPID" ] && wait "$XPID" 2>/dev/null
    rm -rf "$WORK"
}
fail() {
    local f
    echo "FAIL: $*"
    for f in err.txt xvfb.log; do
        [ -s "$WORK/$f" ] && { echo "--- $f"; tail -n 30 "$WORK/$f"; }
    done
    exit 1
}

# Starts Xvfb on the first free display from $1 to $2 (each test its own range, so they may run
# side by side) and points the game at it.
xvfb_start() {
    local n
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
        XPID=$!
        for _ in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$XPID" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$XPID" 2>/dev/null; then
            export DISPLAY=":$n"
            export SDL_AUDIODRIVER=dummy
            # Under the sanitizers: the X and D-Bus client libraries keep memory until exit, which
            # would read as leaks of the game; the headless runs check the game's own leaks.
            export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
            return 0
        fi
        kill "$XPID" 2>/dev/null
        wait "$XPID" 2>/dev/null
        XPID=""
    done
    fail "no virtual X server could be started"
}

# Waits for the game's (GPID) window; WID and its geometry X, Y, WIDTH, HEIGHT follow.
xvfb_window() {
    WID=""
    for _ in $(seq 1 300); do
        kill -0 "$GPID" 2>/dev/null || fail "the game ended before its window appeared"
        WID=$(timeout 5 xdotool search --onlyvisible --class lingka 2>/dev/null | head -n 1)
        [ -n "$WID" ] && break
        sleep 0.1
    done
    [ -n "$WID" ] || fail "the game's window did not appear"
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$WID")"
}

# Screen pixels a world unit: the table camera's 720 / (2 x its half-height of 4.5), set up with the
# table (src/flow/FlowSetup.cpp); it must follow that camera.
XVFB_UNIT_PIXELS=80

# "screen X Y" (logical 1280 x 720, y up) or "world X Y" (the table camera, centred on 0,0) to the
# X server's coordinates of that point (y down), through the window's letterbox.
xvfb_to_x() {
    "$PY" - "$X" "$Y" "$WIDTH" "$HEIGHT" "$XVFB_UNIT_PIXELS" "$@" <<'PY'
import sys
wx, wy, ww, wh, unit = map(float, sys.argv[1:6])
kind, x, y = sys.argv[6], float(sys.argv[7]), float(sys.argv[8])
if kind == "world":
    x, y = 640 + x * unit, 360 + y * unit
k = min(ww / 1280, wh / 720)
ox, oy = (ww - 1280 * k) / 2, (wh - 720 * k) / 2
print(int(wx + ox + x * k), int(wy + oy + (720 - y) * k))
PY
}

# Waits up to $1 tenths of a second for the game to finish its script, which must end it with 0.
xvfb_game_done() {
    local rc
    for _ in $(seq 1 "$1"); do
        kill -0 "$GPID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GPID" 2>/dev/null && fail "the game did not finish its script in time"
    wait "$GPID"
    rc=$?
    GPID=""
    [ "$rc" -eq 0 ] || fail "the game exited with $rc"
}
