#!/usr/bin/env bash
# The screens in the real window under a virtual X server, as a player meets them: the title screen,
# a click on start, a drag through the X server that stacks a wood card on a human (a crafting stack
# with its bar), the recipe book and the pause dialog. Each screenshot must show something, and the
# final dump must show what the click and the drag did.
# Usage: screens_window_test.sh <lingka binary> <source dir>
set -u
BIN=${1:?lingka binary}
SRC=${2:?source dir}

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
        break
    fi
done
[ -n "$PY" ] || { echo "SKIP: no python3 with Pillow (python3-pil)"; exit 0; }

WORK=$(mktemp -d)
XPID=""
GPID=""
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    [ -n "$XPID" ] && wait "$XPID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in err.txt xvfb.log; do
        [ -s "$WORK/$f" ] && { echo "--- $f"; tail -n 30 "$WORK/$f"; }
    done
    exit 1
}

DISPLAY_NUM=""
for n in $(seq 161 230); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$XPID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$XPID" 2>/dev/null; then
        DISPLAY_NUM=$n
        break
    fi
    kill "$XPID" 2>/dev/null
    wait "$XPID" 2>/dev/null
    XPID=""
done
[ -n "$DISPLAY_NUM" ] || fail "no virtual X server could be started"
export DISPLAY=":$DISPLAY_NUM"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The script's dumps are the test's cue: each one says the game has reached the next step, and the
# waits after them leave the test time to act (a loaded machine only makes them longer).
cat >"$WORK/script.txt" <<'TXT'
frames 30
wait 8
spawn 10102 -2,-1
spawn 20001 2,-1
spawn 20001 4,-1.2
frames 10
dump
wait 8
dump
button GameView.peifangBtn
button PeifangView.section1
toggle PeifangView.entry301 on
frames 10
dump
wait 4
button PeifangView.closeBtn
button GameView.stopBtn
frames 10
dump
wait 4
dump
TXT

cd "$WORK" || exit 1
timeout 200 "$BIN" --script script.txt --screenshot final.png --data-dir "$WORK/data" --assets "$SRC/assets" \
    --tables "$SRC/tests/fixtures/data" >out.txt 2>err.txt &
GPID=$!

WID=""
for _ in $(seq 1 300); do
    kill -0 "$GPID" 2>/dev/null || fail "the game ended before its window appeared"
    WID=$(timeout 5 xdotool search --onlyvisible --class lingka 2>/dev/null | head -n 1)
    [ -n "$WID" ] && break
    sleep 0.1
done
[ -n "$WID" ] || fail "the game's window did not appear"
eval "$(timeout 10 xdotool getwindowgeometry --shell "$WID")"

# Logical screen (1280 x 720, y up) or world (ortho camera of half-height 5) to X coordinates.
to_x() {
    "$PY" - "$X" "$Y" "$WIDTH" "$HEIGHT" "$@" <<'PY'
import sys
wx, wy, ww, wh = map(float, sys.argv[1:5])
kind, x, y = sys.argv[5], float(sys.argv[6]), float(sys.argv[7])
if kind == "world":
    x, y = 640 + x * 72, 360 + y * 72
k = min(ww / 1280, wh / 720)
ox, oy = (ww - 1280 * k) / 2, (wh - 720 * k) / 2
print(int(wx + ox + x * k), int(wy + oy + (720 - y) * k))
PY
}

# Waits until the script has printed n dumps.
dumps() {
    local n
    n=$(grep -c '^{' "$WORK/out.txt" 2>/dev/null)
    echo "${n:-0}"
}
cue() {
    for _ in $(seq 1 900); do
        [ "$(dumps)" -ge "$1" ] && return 0
        kill -0 "$GPID" 2>/dev/null || fail "the game ended before step $1"
        sleep 0.1
    done
    fail "the game did not reach step $1"
}

sleep 1.5
timeout 20 import -window root title.png || fail "import could not take the screen"
read -r CX CY <<<"$(to_x screen 640 290)"
timeout 10 xdotool mousemove --sync "$CX" "$CY" click 1 || fail "xdotool could not click"

# Once the cards lie on the table: drag a wood card onto the human with the X server's pointer.
cue 1
read -r AX AY <<<"$(to_x world 2 -1)"
read -r BX BY <<<"$(to_x world -2 -1.1)"
timeout 10 xdotool mousemove --sync "$AX" "$AY" mousedown 1 || fail "xdotool could not press"
for i in $(seq 1 12); do
    timeout 5 xdotool mousemove --sync $((AX + (BX - AX) * i / 12)) $((AY + (BY - AY) * i / 12))
    sleep 0.03
done
sleep 0.2
timeout 10 xdotool mouseup 1 || fail "xdotool could not release"
sleep 1
timeout 20 import -window root table.png || fail "import could not take the table"
cue 3
sleep 0.5
timeout 20 import -window root book.png || fail "import could not take the recipe book"
cue 4
sleep 0.5
timeout 20 import -window root dialog.png || fail "import could not take the dialog"

for _ in $(seq 1 600); do
    kill -0 "$GPID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GPID" 2>/dev/null && fail "the game did not finish its script in time"
wait "$GPID"
RC=$?
GPID=""
[ "$RC" -eq 0 ] || fail "the game exited with $RC"

[ -n "${KEEP_SHOTS:-}" ] && cp ./*.png out.txt "$KEEP_SHOTS"/
"$PY" - <<'PY' || fail "checks failed"
import json
from PIL import Image
ok = True
def check(cond, what):
    global ok
    print(("ok   " if cond else "FAIL ") + what)
    ok = ok and cond

shots = {}
for name in ("title", "table", "book", "dialog"):
    img = Image.open(name + ".png").convert("RGB").resize((320, 180))
    shots[name] = img
    colours = {img.getpixel((x, y)) for x in range(0, 320, 4) for y in range(0, 180, 4)}
    check(len(colours) > 8, "%s screenshot is not blank (%d colours)" % (name, len(colours)))

def differs(a, b):
    pa, pb = shots[a].getdata(), shots[b].getdata()
    return sum(1 for p, q in zip(pa, pb) if sum(abs(x - y) for x, y in zip(p, q)) > 60) / len(pa)
for a, b in (("title", "table"), ("table", "book"), ("book", "dialog")):
    d = differs(a, b)
    check(d > 0.05, "%s and %s differ (%.0f%% of pixels)" % (a, b, 100 * d))

dumps = [json.loads(l) for l in open("out.txt", encoding="utf-8") if l.startswith("{")]
check(len(dumps) == 5, "the script printed its five dumps")
if len(dumps) == 5:
    d = dumps[-1]
    s = d.get("screens", {})
    check(s.get("GameView") is True and s.get("LoginView") is False, "the click started a game")
    # The stacked pair crafts its product (wood + human: ore, 5 s): the stack or its product shows it.
    first = dumps[1]
    human = [c["uid"] for c in first.get("cards", []) if c.get("id") == 10102]
    stacked = any(human and human[0] in st.get("cards", []) + [st.get("top")] for st in first.get("stacks", []))
    crafted = any(c.get("id") == 20002 for c in first.get("cards", []))
    check(stacked or crafted, "the drag made a crafting stack of the wood and the human")
    check(s.get("PauseView") is True, "the pause dialog is up")
    check(d.get("texts", {}).get("PeifangView.T_goodName") is None, "the recipe book is closed")
import sys
sys.exit(0 if ok else 1)
PY
echo "PASS"
