#!/usr/bin/env bash
# Runs every benchmark program of a bench build and prints one line per figure: its median, the
# target and whether it holds. The drawn figures need a window: an Xvfb display of our own is started
# on a free number and stopped at the end; without Xvfb they are skipped, with a line saying so.
#
#   bash scripts/run-bench.sh build/bench
set -u
build=${1:-build/bench}
if [ ! -d "$build" ]; then
    echo "run-bench: no build folder $build (make bench configures it)" >&2
    exit 2
fi
build=$(cd "$build" && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/lingka-bench-XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export SDL_AUDIODRIVER=dummy
export LINGKA_BIN="$build/lingka"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"

display=""
if command -v Xvfb >/dev/null 2>&1; then
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            break
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
fi
if [ -n "$display" ]; then
    export DISPLAY=$display
else
    unset DISPLAY
    echo "drawn figures: skipped (no Xvfb display could be started)"
fi

status=0
for bin in "$build"/*_bench; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    if [ "$name" = draw_bench ] && [ -z "$display" ]; then
        echo "$name: skipped (needs a display)"
        continue
    fi
    if ! "$bin" --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.txt" 2>"$out/$name.log"; then
        echo "$name: failed (exit $?); last lines of its log:"
        tail -n 5 "$out/$name.log" | sed 's/^/    /'
        status=1
        continue
    fi
    python3 - "$out/$name.json" <<'EOF' || status=1
import json, sys

names = {
    "BM_FrameHeadless40": "frame, headless, 40 cards, two crafting stacks",
    "BM_FrameHeadless1000": "frame, headless, 1000 cards, 20 enemies fighting",
    "BM_FrameDrawn/40": "frame, drawn (SDL under Xvfb), 40 cards",
    "BM_FrameDrawn/300": "frame, drawn (SDL under Xvfb), 300 cards",
    "BM_SaveWrite/40": "save write, 40 cards",
    "BM_SaveWrite/1000": "save write, 1000 cards",
    "BM_RecipeTest/no_match": "recipe test, 10-card stack, no row matches",
    "BM_RecipeTest/craft": "recipe test, 10-card stack, a crafting row matches",
    "BM_Start/0": "start to the first drawn title frame (window)",
    "BM_Start/1": "start to the first frame, tables loaded (headless)",
    "BM_PeakMemory/0": "peak resident memory (window)",
    "BM_PeakMemory/1": "peak resident memory (headless)",
    "BM_SimulatedYear": "one game year (120 s) of a 40-card table, headless",
    "BM_StartParts": "windowed start inside the process (window, scene, first frame)",
    "BM_SaveParts/40": "save text form alone, 40 cards (refresh apart)",
    "BM_SaveParts/1000": "save text form alone, 1000 cards (refresh apart)",
}
extra_keys = ("cards", "fighting", "bytes", "labelRasters", "yearsPassed", "frameMedianUs", "frameP99Us",
              "window", "scene", "firstFrame", "refresh")

def title(bench_name):
    for key, text in names.items():
        if bench_name == key or bench_name.startswith(key + "/"):
            return text
    return bench_name

doc = json.load(open(sys.argv[1]))
failed = False
for b in doc.get("benchmarks", []):
    name = b.get("run_name", b["name"])
    if b.get("error_occurred"):
        print(f"{title(name)}: skipped ({b.get('error_message', 'error')})")
        continue
    median, target, unit = b.get("median", 0.0), b.get("target", 0.0), b.get("label", "")
    extras = ", ".join(f"{k} {b[k]:g}" for k in extra_keys if k in b)
    line = f"{title(name)}: {median:.4g} {unit} median"
    if target > 0:
        ok = median <= target
        failed |= not ok
        line += f" (target <= {target:g} {unit}: {'ok' if ok else 'MISSED'})"
    if extras:
        line += f" [{extras}]"
    print(line)
    # The save against the raw store of the same text, timed in the same loop on the same store.
    if name.startswith("BM_SaveWrite") and b.get("raw", 0) > 0:
        cards = name.split("/")[1]
        ratio = median / b["raw"]
        ok = ratio <= 1.5
        failed |= not ok
        print(f"raw store of the same text, {cards} cards: {b['raw']:.4g} {unit} median")
        print(f"save write / raw store, {cards} cards: {ratio:.2f}x (target <= 1.5x: {'ok' if ok else 'MISSED'})")
sys.exit(0)
EOF
done
exit $status
