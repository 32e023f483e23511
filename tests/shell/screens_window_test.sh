#!/usr/bin/env bash
# The screens in the real window under a virtual X server, as a player meets them: the title screen,
# a click on start, a drag through the X server that stacks a wood card on a human (a crafting stack
# with its bar), the recipe book and the pause dialog. Each screenshot must show something, and the
# final dump must show what the click and the drag did.
# Usage: screens_window_test.sh <lingka binary> <source dir>
set -u
# shellcheck source=lib/xvfb.sh
. "$(dirname "$0")/lib/xvfb.sh"
xvfb_args "$@"
xvfb_need_tools
xvfb_work
xvfb_start 161 230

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

xvfb_window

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
read -r CX CY <<<"$(xvfb_to_x screen 640 290)"
timeout 10 xdotool mousemove --sync "$CX" "$CY" click 1 || fail "xdotool could not click"

# Once the cards lie on the table: drag a wood card onto the human with the X server's pointer.
cue 1
read -r AX AY <<<"$(xvfb_to_x world 2 -1)"
read -r BX BY <<<"$(xvfb_to_x world -2 -1.1)"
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

xvfb_game_done 600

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
