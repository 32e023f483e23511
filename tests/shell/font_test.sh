#!/bin/bash
# The shipped font must hold every character the tables, the layouts and the source texts use,
# so a text change without regenerating the font (tools/make_font.py) fails here.
# Run by ctest as: bash tests/shell/font_test.sh <lingka binary> <source dir>
set -u
SRC="${2:-$(cd "$(dirname "$0")/../.." && pwd)}"
PY=/usr/bin/python3
if ! "$PY" -c 'import fontTools' 2>/dev/null; then
  echo "font_test: python3-fonttools is needed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
exec "$PY" "$SRC/tools/make_font.py" --check --root "$SRC"
