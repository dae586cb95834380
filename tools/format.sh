#!/usr/bin/env bash
# Formats the C++ sources git tracks with .clang-format, in place.
# Usage: tools/format.sh [--check]
# --check changes nothing and exits non-zero when any file differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (tools/packages.txt)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --check ]]; then
  clang-format --dry-run -Werror "${files[@]}"
elif [[ $# -eq 0 ]]; then
  # Twice: a braced list split by #if settles only on the second pass.
  clang-format -i "${files[@]}"
  clang-format -i "${files[@]}"
else
  echo "usage: tools/format.sh [--check]" >&2
  exit 2
fi
