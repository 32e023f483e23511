#!/usr/bin/env bash
# The real window under a virtual X server: the title screen is drawn, a click sent through the X
# server presses its start button, and the HUD of the new game shows the year.
# Usage: window_test.sh <lingka binary> <source dir>
set -u
# shellcheck source=lib/xvfb.sh
. "$(dirname "$0")/lib/xvfb.sh"
xvfb_args "$@"
xvfb_need_tools
xvfb_work
xvfb_start 91 160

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

xvfb_window
# The first frames may still be on their way: take the screen until it shows more than one colour.
for _ in $(seq 1 20); do
    sleep 0.5
    timeout 20 import -window root title.png || fail "import could not take the screen"
    "$PY" -c "import sys; from PIL import Image; sys.exit(0 if len(Image.open('title.png').convert('RGB').getcolors(1 << 20) or []) > 4 else 1)" && break
done

# The start button's centre, where the X server sees it.
read -r SX SY _ <<<"$START"
read -r CX CY <<<"$(xvfb_to_x screen "$SX" "$SY")"
timeout 10 xdotool mousemove --sync "$CX" "$CY" click 1 || fail "xdotool could not click"

xvfb_game_done 1200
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
