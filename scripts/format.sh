#!/usr/bin/env bash
# Formats the C++ sources with the root .clang-format (clang-format 14), or checks them.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' ':!:assets/**')

if [[ "${1:-}" == "--check" ]]; then
  unformatted=()
  for file in "${files[@]}"; do
    "$clang_format" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  if ((${#unformatted[@]} > 0)); then
    echo "format-check: ${#unformatted[@]} files differ from .clang-format (run 'make format'):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  echo "format-check: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$clang_format" -i
  echo "format: ${#files[@]} files"
fi
