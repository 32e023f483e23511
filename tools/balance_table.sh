#!/bin/bash
# Plays the autoplay bot over ten seeds, crafting and packs-only, and prints the balance table of
# docs/balance.md as Markdown.
# Usage: tools/balance_table.sh [LINGKA_BINARY] [YEARS]      (default build/release/lingka, 20 years)
set -u
BIN="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/release/lingka}"
YEARS="${2:-20}"
JOBS="${JOBS:-8}"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
[[ -x "$BIN" ]] || { echo "no lingka binary at $BIN" >&2; exit 2; }

run() {  # mode seed
  local extra=()
  [[ "$1" == packs ]] && extra=(--bot-packs-only)
  "$BIN" --headless --autoplay --bot-years "$YEARS" --seed "$2" "${extra[@]}" 2>/dev/null |
    grep '^summary:' | tail -1 > "$OUT/$1_$2"
}
export -f run
export BIN YEARS OUT
for mode in craft packs; do for seed in 1 2 3 4 5 6 7 8 9 10; do echo "$mode $seed"; done; done |
  xargs -P "$JOBS" -n 2 bash -c 'run "$0" "$1"'

# summary: seed 3, years 21, humans 1, cards 37, stones 488, realm 凡人 (10102), ending alive
field() { sed -n "s/.*$1 \([^,]*\),.*/\1/p" "$2"; }
echo "| bot | seed | years | humans | cards | stones | highest realm | ending |"
echo "|---|---|---|---|---|---|---|---|"
for mode in craft packs; do
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    f="$OUT/${mode}_$seed"
    if [[ ! -s "$f" ]]; then echo "| $mode | $seed | - | - | - | - | - | no summary |"; continue; fi
    realm=$(sed -n 's/.*realm \([^,]*\), ending.*/\1/p' "$f")
    ending=$(sed -n 's/.*ending \(.*\)$/\1/p' "$f")
    echo "| $mode | $seed | $(field years "$f") | $(field humans "$f") | $(field cards "$f") | $(field stones "$f") | $realm | $ending |"
  done
done
survived=$(for s in 1 2 3 4 5 6 7 8 9 10; do f="$OUT/craft_$s"; [[ -s "$f" ]] && y=$(field years "$f") && ((y >= 15)) && echo; done | wc -l)
naive=$(for s in 1 2 3 4 5 6 7 8 9 10; do f="$OUT/packs_$s"; [[ -s "$f" ]] && y=$(field years "$f") && ((y <= 5)) && grep -q 'ending starved' "$f" && echo; done | wc -l)
echo
echo "crafting bot: at least 15 years in $survived of 10 seeds; packs-only bot: dead within 5 years in $naive of 10"
