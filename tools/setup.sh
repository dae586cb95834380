#!/usr/bin/env bash
# Installs missing Debian packages, then configures and builds incrementally.
# Usage: tools/setup.sh BUILD_DIR [cmake options...]
# TESSIVO_BUILD_TARGET builds one target instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root/tools/packages.txt"

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q >&2
  $sudo apt-get install -y -q "${missing[@]}" >&2
fi

# Every build here fails on a warning; a build folder configured before the
# option existed is configured again to take it.
options=(-DTESSIVO_WARNINGS_AS_ERRORS=ON "$@")
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TESSIVO_BUILD_TYPE:-RelWithDebInfo}" "${options[@]}" >&2
elif ! grep -q '^TESSIVO_WARNINGS_AS_ERRORS:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" "${options[@]}" >&2
fi
# Quiet when nothing needed building: the check of the source folders and
# ninja's "no work to do" are not shown.
cmake --build "$build" ${TESSIVO_BUILD_TARGET:+--target "$TESSIVO_BUILD_TARGET"} |
  sed -e '/^ninja: no work to do\.$/d' -e '/^\[[0-9]*\/[0-9]*\] Re-checking globbed directories\.\.\.$/d' >&2
