#!/usr/bin/env bash
# The real window under a virtual X server: the title screen is drawn, a click sent through the X
# server presses its start button, and the HUD of the new game shows the year.
# Usage: window_test.sh <lingka binary> <source dir>
set -u
BIN=$(realpath "${1:?lingka binary}")
SRC=$(realpath "${2:?source dir}")

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 0
    fi
done

# Debian's python has Pillow (python3-pil); another python3 earlier on PATH may not.
PY=""
for p in /usr/bin/python3 python3; do
    if command -v "$p" >/dev/null 2>&1 && "$p" -c "import PIL" 2>/dev/null; then
        PY=$p
        break
    fi
done
if [ -z "$PY" ]; then
    echo "SKIP: no python3 with Pillow (python3-pil)"
    exit 0
fi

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

# A display nobody uses; every wait below is bounded.
DISPLAY_NUM=""
for n in $(seq 91 160); do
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
# Under the sanitizers: the X and D-Bus client libraries keep memory until exit, which would read as
# leaks of the game; the headless runs check the game's own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Where the widgets are, from the layouts themselves, in screen space (y up):
# "x y w h #colour atlas frame preserveAspect" (atlas and frame "-" for a plain colour).
widget() {
    "$PY" - "$SRC/assets/layout/$1" "$2" <<'PY'
import json, sys
def find(node, name, x=0.0, y=0.0):
    p = node.get("pos", [0, 0, 0])
    x, y = x + p[0], y + p[1]
    if node.get("name") == name:
        g = node.get("image") or node.get("label") or {}
        w, h = g.get("size", [0, 0])
        print(x, y, w, h, g.get("color", "#FFFFFF")[:7], g.get("atlas", "-"), g.get("frame", "-"),
              int(bool(g.get("preserveAspect", False))))
        return True
    return any(find(c, name, x, y) for c in node.get("children", []))
sys.exit(0 if find(json.load(open(sys.argv[1], encoding="utf-8")), sys.argv[2]) else 1)
PY
}
START=$(widget login.json LoginView.gameStart) || fail "no LoginView.gameStart in login.json"
YEAR=$(widget game.json GameView.yearText) || fail "no GameView.yearText in game.json"

cat >"$WORK/script.txt" <<'TXT'
# the title screen; the test clicks its start button during the wait
frames 30
wait 8
dump
TXT

cd "$WORK" || exit 1
timeout 120 "$BIN" --script script.txt --screenshot final.png --data-dir "$WORK/data" --assets "$SRC/assets" \
    >out.txt 2>err.txt &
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
# The first frames may still be on their way: take the screen until it shows more than one colour.
for _ in $(seq 1 20); do
    sleep 0.5
    timeout 20 import -window root title.png || fail "import could not take the screen"
    "$PY" -c "import sys; from PIL import Image; sys.exit(0 if len(Image.open('title.png').convert('RGB').getcolors(1 << 20) or []) > 4 else 1)" && break
done

# The start button's centre in X coordinates (y down), through the window's letterbox.
read -r CX CY <<<"$("$PY" - "$X" "$Y" "$WIDTH" "$HEIGHT" $START <<'PY'
import sys
wx, wy, ww, wh = map(float, sys.argv[1:5])
x, y = float(sys.argv[5]), float(sys.argv[6])
k = min(ww / 1280, wh / 720)
ox, oy = (ww - 1280 * k) / 2, (wh - 720 * k) / 2
print(int(wx + ox + x * k), int(wy + oy + (720 - y) * k))
PY
)"
timeout 10 xdotool mousemove --sync "$CX" "$CY" click 1 || fail "xdotool could not click"

for _ in $(seq 1 1200); do
    kill -0 "$GPID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GPID" 2>/dev/null && fail "the game did not finish its script in time"
wait "$GPID"
RC=$?
GPID=""
[ "$RC" -eq 0 ] || fail "the game exited with $RC"
[ -s final.png ] || fail "no screenshot from --screenshot"

"$PY" - "$X" "$Y" "$WIDTH" "$HEIGHT" "$START" "$YEAR" "$SRC/assets" <<'PY' || fail "checks failed"
import json, sys
from PIL import Image

wx, wy, ww, wh = map(int, sys.argv[1:5])
sx, sy, sw, sh, scolour, satlas, sframe, saspect = sys.argv[5].split()
yx, yy, yw, yh, ycolour = sys.argv[6].split()[:5]
sx, sy, sw, sh, yx, yy, yw, yh = map(float, (sx, sy, sw, sh, yx, yy, yw, yh))
hexrgb = lambda s: tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))
near = lambda a, b, tol: all(abs(p - q) <= tol for p, q in zip(a, b))
ok = True

def check(cond, what):
    global ok
    print(("ok   " if cond else "FAIL ") + what)
    ok = ok and cond

def sampler(img, left, top, width, height):
    k = min(width / 1280, height / 720)
    ox, oy = left + (width - 1280 * k) / 2, top + (height - 720 * k) / 2
    def at(x, y):
        px = min(max(int(ox + x * k), 0), img.width - 1)
        py = min(max(int(oy + (720 - y) * k), 0), img.height - 1)
        return img.getpixel((px, py))[:3]
    return at, k

# The title screen, as the X server shows it.
title = Image.open("title.png").convert("RGB")
at, k = sampler(title, wx, wy, ww, wh)
colours = {at(x, y) for x in range(0, 1280, 16) for y in range(0, 720, 16)}
check(len(colours) > 4, "the title screen is not blank (%d colours)" % len(colours))
# Inside the start button, clear of its caption: its plain colour, or its picture's pixel there
# tinted by its colour.
tint = hexrgb(scolour)
want, point = tint, (sx - sw / 2 + 0.1 * sw, sy)
if satlas != "-":
    frames = json.load(open(sys.argv[7] + "/" + satlas + ".json", encoding="utf-8"))["frames"]
    f = frames[sframe]
    pic = Image.open(sys.argv[7] + "/" + satlas + ".png").convert("RGBA")
    bw, bh = sw, sh
    if saspect == "1":
        a = f["w"] / f["h"]
        bw, bh = (bh * a, bh) if bw / bh > a else (bw, bw / a)
    for u in (0.1, 0.15, 0.2, 0.25, 0.3):
        p = pic.getpixel((int(f["x"] + u * f["w"]), int(f["y"] + 0.5 * f["h"])))
        if p[3] == 255:
            want = tuple(c * t // 255 for c, t in zip(p[:3], tint))
            point = (sx - bw / 2 + u * bw, sy)
            break
got = at(*point)
check(near(got, want, 16), "start button colour %s, want %s" % (got, want))

# The click reached the game: the dump shows the HUD of a new game.
dumps = [json.loads(l) for l in open("out.txt", encoding="utf-8") if l.startswith("{")]
check(bool(dumps), "the script printed a dump")
if dumps:
    d = dumps[-1]
    screens = d.get("screens", {})
    check(screens.get("GameView") is True, "GameView is shown after the click")
    check(screens.get("LoginView") is False, "LoginView is hidden after the click")
    check(d.get("texts", {}).get("GameView.yearText") == "第1年", "the HUD reads 第1年")

# The game's own screenshot: the year label has glyph pixels of its colour in its box.
final = Image.open("final.png").convert("RGB")
at, k = sampler(final, 0, 0, final.width, final.height)
glyphs = sum(1 for x in range(int(yx - yw / 2), int(yx + yw / 2)) for y in range(int(yy - yh / 2), int(yy + yh / 2))
             if near(at(x, y), hexrgb(ycolour), 40))
check(glyphs > 20, "第1年 has %d glyph pixels in its box" % glyphs)
frame = {at(x, y) for x in range(0, 1280, 16) for y in range(0, 720, 16)}
check(len(frame) > 4, "the game's screenshot is not blank")
sys.exit(0 if ok else 1)
PY
echo "PASS"
