#!/usr/bin/env bash
# Builds the art generator and (re)writes every picture it draws under assets/, plus the contact sheet
# docs/screenshots/art-contact-sheet.png. Only files whose bytes change are touched.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release --target artgen
./build/release/bin/artgen --write .
python3 tools/update-catalog.py
