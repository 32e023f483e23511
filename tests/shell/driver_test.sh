#!/bin/bash
# The binary's command line and the driver's basic contract, as a user meets them.
# Usage: driver_test.sh <lingka binary> <source dir>
set -u
BIN=$1
SRC=$2
cd "$SRC" || exit 1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$BIN" --headless --seed 1 --tables tests/fixtures/data --data-dir "$TMP/data" "$@" </dev/null; }

# wait 2 then dump: time is 2 to within one frame.
printf 'wait 2\ndump\n' > "$TMP/wait.txt"
out=$(run --script "$TMP/wait.txt" 2>"$TMP/err") || fail "wait script exited $?: $(tail -5 "$TMP/err")"
python3 - "$out" <<'PY' || fail "dump: $out"
import json, sys
lines = [l for l in sys.argv[1].splitlines() if l.startswith('{')]
assert len(lines) == 1, lines
d = json.loads(lines[0])
assert abs(d["time"] - 2) <= 1 / 60 + 1e-6, d["time"]
for key in ("frame", "time", "timeScale", "screens", "texts", "buttons", "cards", "stacks", "packs",
            "user", "stored", "prefs", "sounds", "log", "invariant"):
    assert key in d, key
PY

# The script from stdin works the same.
out=$(printf 'frames 3\ndump\n' | "$BIN" --headless --tables tests/fixtures/data --data-dir "$TMP/data" --script - 2>/dev/null) \
    || fail "stdin script exited $?"
[[ $out == *'"frame"'* ]] || fail "stdin script printed no dump: $out"

# An unknown command: its line number, exit 2.
printf 'wait 0.1\n\n# note\nbogus 1\ndump\n' > "$TMP/bad.txt"
run --script "$TMP/bad.txt" >"$TMP/out" 2>"$TMP/err"
code=$?
[[ $code == 2 ]] || fail "unknown command: exit $code, expected 2"
grep -q "bad.txt:4: unknown command 'bogus'" "$TMP/err" || fail "unknown command message: $(tail -3 "$TMP/err")"
grep -q '^{' "$TMP/out" && fail "the dump after the bad line ran"

# Impossible targets and bad arguments are errors with their line too.
for line in 'tap card:99999999' 'tap pack:3' 'press 1,x' 'wait -1' 'frames' 'toggle A maybe' 'spawn 1 nowhere' \
            'reward success' 'button NoSuch.widget'; do
    printf '%s\n' "$line" > "$TMP/t.txt"
    run --script "$TMP/t.txt" >/dev/null 2>"$TMP/err"
    code=$?
    [[ $code == 2 ]] || fail "'$line': exit $code, expected 2"
    grep -q "t.txt:1: " "$TMP/err" || fail "'$line': no line number in: $(tail -2 "$TMP/err")"
done

# A failed expectation: exit 1 and the actual value.
printf 'dump\nexpect timeScale == 5\n' > "$TMP/x.txt"
run --script "$TMP/x.txt" >/dev/null 2>"$TMP/err"
code=$?
[[ $code == 1 ]] || fail "failed expectation: exit $code, expected 1"
grep -q "x.txt:2: expectation failed" "$TMP/err" || fail "expectation message: $(tail -2 "$TMP/err")"

# A missing script file.
run --script "$TMP/none.txt" >/dev/null 2>"$TMP/err"
[[ $? == 2 ]] || fail "missing script: expected exit 2"

# Bad command lines: a clear message, the usage, exit 2.
for args in "--bogus" "--seed" "--seed abc" "--reward maybe" "--headless"; do
    # shellcheck disable=SC2086
    "$BIN" $args >/dev/null 2>"$TMP/err" </dev/null
    code=$?
    [[ $code == 2 ]] || fail "'$args': exit $code, expected 2"
    grep -q "usage: lingka" "$TMP/err" || fail "'$args': no usage shown"
done

# Bad tables: the checker's messages on stderr, exit 1, no crash.
printf 'dump\n' > "$TMP/d.txt"
"$BIN" --headless --tables tests/fixtures/data_bad_refs --data-dir "$TMP/data" --script "$TMP/d.txt" >/dev/null 2>"$TMP/err"
code=$?
[[ $code == 1 ]] || fail "bad tables: exit $code, expected 1"
grep -qE '\.csv:[0-9]+:[0-9]+: ' "$TMP/err" || fail "bad tables: no file:line:column message: $(tail -3 "$TMP/err")"

# --check-data runs the checker and exits with its code.
"$BIN" --check-data tests/fixtures/data >/dev/null 2>&1 || fail "--check-data on good tables failed"
"$BIN" --check-data tests/fixtures/data_bad_refs >"$TMP/out" 2>&1
[[ $? == 1 ]] || fail "--check-data on bad tables: expected exit 1"
grep -qE '\.csv:[0-9]+:[0-9]+: ' "$TMP/out" || fail "--check-data printed no fault"

echo "driver_test: ok"
