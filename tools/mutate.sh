#!/usr/bin/env bash
# Seeds one fault at a time and tells whether the tests catch it.
# Usage: tools/mutate.sh FAULTS [BUILD_DIR]
# FAULTS holds one fault per three lines: the file (from the tree's root), the
# exact text to replace (it must occur once), its replacement; blank lines and
# lines starting with # between faults are skipped. In either text <NL> stands
# for a line break; a replacement of <NONE> removes the text. A fourth line "-R REGEX"
# may follow to name the CTest subset (default: every test).
# For each fault: the file is changed, BUILD_DIR (default build/release) is
# rebuilt, the tests are run, the file is put back; the line printed is
# CAUGHT (a test failed or the build broke), SURVIVED, or SKIPPED (text not
# found once). The tally comes last.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
faults=$(realpath "$1")
build=${2:-$root/build/release}
caught=0 survived=0 skipped=0

seed() {  # file, text, replacement, ctest arguments
  local file=$root/$1 copy
  if [[ ! -f $file ]]; then
    echo "SKIPPED  $1: no such file"; skipped=$((skipped + 1)); return
  fi
  copy=$(mktemp)
  cp -p "$file" "$copy"
  if ! python3 - "$file" "$2" "$3" <<'PY'; then
import sys
path, old, new = (a.replace("<NL>", "\n") for a in sys.argv[1:])
new = "" if new == "<NONE>" else new
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
PY
    echo "SKIPPED  $1: $2"; skipped=$((skipped + 1)); rm -f "$copy"; return
  fi
  local verdict=SURVIVED
  if ! cmake --build "$build" >/dev/null 2>&1; then verdict=CAUGHT
  elif ! (cd "$build" && ctest -j "$(nproc)" $4 >/dev/null 2>&1); then verdict=CAUGHT
  fi
  cp -p "$copy" "$file"
  touch "$file"
  rm -f "$copy"
  [[ $verdict == CAUGHT ]] && caught=$((caught + 1)) || survived=$((survived + 1))
  echo "$verdict $1: $2 -> $3"
}

lines=()
while IFS= read -r line || [[ -n $line ]]; do
  [[ ${#lines[@]} -eq 0 && ( -z $line || $line == \#* ) ]] && continue
  if [[ ${#lines[@]} -eq 3 ]]; then
    if [[ $line == "-R "* ]]; then seed "${lines[@]}" "$line"; lines=(); continue; fi
    seed "${lines[@]}" ""; lines=()
    [[ -z $line || $line == \#* ]] && continue
  fi
  lines+=("$line")
done < "$faults"
[[ ${#lines[@]} -eq 3 ]] && seed "${lines[@]}" ""
cmake --build "$build" >/dev/null 2>&1
echo "caught $caught, survived $survived, skipped $skipped"
