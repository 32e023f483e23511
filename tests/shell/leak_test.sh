#!/bin/bash
# The whole app under LeakSanitizer: ten games started, played, left, then a restart and a continue,
# and the run ends; LeakSanitizer reports at exit what is no longer reachable. Only meaningful for a
# binary built with AddressSanitizer (the asan preset); any other binary just runs the script.
# Usage: leak_test.sh <lingka binary> <source dir>
set -u
BIN=$1
SRC=$2
cd "$SRC" || exit 1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
{
    for i in $(seq 10); do
        printf 'new\nwait 1.5\nbuy 0\nwait 2\ntap pack:0\nwait 3\ndrag card:10102 2,1\nwait 40\n'
        printf 'button GameView.stopBtn\nbutton PauseView.endBtn\nwait 1\n'
    done
    printf 'new\nwait 1.5\nbuy 0\nwait 2\ntap pack:0\nwait 2\nrestart\ncontinue\nwait 2\nexpect invariant == true\n'
} >"$TMP/play.txt"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:detect_leaks=1
"$BIN" --headless --seed 4 --data-dir "$TMP/data" --script "$TMP/play.txt" >"$TMP/out" 2>"$TMP/err"
code=$?
if grep -q "LeakSanitizer" "$TMP/err"; then
    echo "FAIL: LeakSanitizer:"
    grep -A12 "LeakSanitizer" "$TMP/err" | head -40
    exit 1
fi
[[ $code == 0 ]] || { echo "FAIL: exit $code: $(tail -5 "$TMP/err")"; exit 1; }
if nm -C "$BIN" 2>/dev/null | grep -q __lsan_do_leak_check || grep -q __asan_init "$BIN"; then
    echo "leak test: ten games and a continue, no leak"
else
    echo "leak test: ran (this binary has no LeakSanitizer; the asan build checks for leaks)"
fi
