#!/bin/bash
# The shipped tables must pass the game's own checker and the content report (every item reachable
# and used, every recipe stackable and unambiguous, packs below their price, every picture present).
# Run by ctest as: bash tests/shell/content_test.sh <lingka binary> <source dir>
set -u
BIN="$1"
SRC="${2:-$(cd "$(dirname "$0")/../.." && pwd)}"
"$BIN" --check-data "$SRC/assets/data" || exit 1
exec /usr/bin/python3 "$SRC/tools/content_report.py" "$SRC/assets/data" --atlas "$SRC/assets/atlas" --quiet
