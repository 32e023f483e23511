#!/bin/bash
# Kills the game (SIGKILL) at random moments while it plays and saves often, restarts it on the same
# store each time, and checks the stored record: it always parses and is the last or the one-before-last
# text the game wrote (a kill can only cut short the write under way), and the game can continue it.
# Usage: crash_save_test.sh <lingka binary> <source dir>   (LINGKA_KILLS=N to change the 200 runs)
set -u
BIN=$1
SRC=$2
cd "$SRC" || exit 1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

python3 - "$BIN" "$TMP" "${LINGKA_KILLS:-200}" <<'PY'
import json, os, random, signal, sqlite3, subprocess, sys, threading, time

binary, tmp, kills = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = os.path.join(tmp, "data")
trace = os.path.join(tmp, "trace")
rng = random.Random(int(os.environ.get("LINGKA_KILL_SEED", "9")))
env = dict(os.environ, LINGKA_SAVE_TRACE=trace, SDL_AUDIODRIVER="dummy")


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def stored():
    db = os.path.join(data, "lingka.db")
    if not os.path.exists(db):
        return None
    con = sqlite3.connect(db)
    try:
        row = con.execute("SELECT value FROM kv WHERE key = 'localUser'").fetchone()
    finally:
        con.close()
    return row[0] if row else None


def written():
    """The record texts traced so far, in order; a line cut short by the kill is not complete."""
    if not os.path.exists(trace):
        return []
    with open(trace, encoding="utf-8") as f:
        lines = f.read().split("\n")
    return [l.split("\t", 1)[1] for l in lines[:-1] if l.startswith("localUser\t")]


# A new game with the first pack opened and a card to push about, or (after the first kill) the stored
# game continued; then, for as long as the game lives, drags that each end in a save, a purchase now
# and then, and waits long enough for year changes (which save too). Fed through stdin so the game
# is still playing when the kill comes, however fast the build.
NEW = ["new", "wait 1.5", "buy 0", "wait 2", "tap pack:0", "wait 3", "spawn 30102 0,0"]
CONTINUE = ["continue", "wait 1.5"]


def feed(pipe, opening):
    try:
        for line in opening:
            pipe.write((line + "\n").encode())
        i = 0
        while True:
            i += 1
            pipe.write(b"drag 0,0 3,-1\ndrag 3,-1 0,0\n")
            if i % 50 == 0:
                pipe.write(b"buy 0\nwait 4\n")
            pipe.flush()
    except (BrokenPipeError, OSError, ValueError):
        pass


def run(opening, seed):
    p = subprocess.Popen([binary, "--headless", "--data-dir", data, "--seed", str(seed), "--script", "-"],
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    t = threading.Thread(target=feed, args=(p.stdin, opening), daemon=True)
    t.start()
    return p, t


survived = saved_runs = 0
previous = None
for k in range(kills):
    before = len(written())
    p, feeder = run(CONTINUE if previous is not None and k % 2 else NEW, k + 1)
    time.sleep(rng.uniform(0.05, 0.6))
    if p.poll() is not None:
        err = p.stderr.read().decode(errors="replace")
        fail(f"run {k} ended by itself before the kill (exit {p.returncode}): {err[-400:]}")
    p.send_signal(signal.SIGKILL)
    p.wait()
    feeder.join()
    try:
        p.stdin.close()
    except OSError:
        pass  # the pipe died with the game
    p.stderr.close()
    # A trace line cut short by the kill was never stored (the trace is written first); drop it so
    # the next run's lines do not run on from it.
    if os.path.exists(trace):
        with open(trace, "rb+") as f:
            body = f.read()
            if body and not body.endswith(b"\n"):
                f.truncate(body.rfind(b"\n") + 1)
    texts = written()
    if len(texts) > before:
        saved_runs += 1
    text = stored()
    if text is None:
        if previous is not None:
            fail(f"run {k}: the stored record is gone")
        if texts:
            # Only the very first write may have been cut short.
            if len(texts) != 1:
                fail(f"run {k}: {len(texts)} records written, none stored")
        survived += 1
        continue
    try:
        json.loads(text)
    except ValueError as e:
        fail(f"run {k}: the stored record does not parse ({e}): {text[:200]}")
    if text not in texts[-2:]:
        where = "an older one" if text in texts else "never written"
        fail(f"run {k}: the stored record is not one of the last two written ({where}): {text[:200]}")
    previous = text
    survived += 1

# The game itself takes the last record back.
with open(os.path.join(tmp, "check.txt"), "w") as f:
    f.write("continue\nwait 1\ndump\n")
out = subprocess.run([binary, "--headless", "--data-dir", data, "--seed", "1", "--script",
                      os.path.join(tmp, "check.txt")], capture_output=True, env=env, timeout=120)
if out.returncode != 0:
    fail(f"continue after the last kill: exit {out.returncode}: {out.stderr.decode(errors='replace')[-400:]}")
dump = json.loads([l for l in out.stdout.decode().splitlines() if l.startswith("{")][-1])
if dump["invariant"] is not True:
    fail(f"the continued table breaks its bookkeeping: {dump['invariant']}")
if not dump["cards"]:
    fail("the continued game has no cards")

print(f"kills survived: {survived}/{kills}; runs that saved before the kill: {saved_runs}; "
      f"records written: {len(written())}")
PY
