#!/usr/bin/env bash
# ./tessivo builds the launcher and the libraries it loads, not the tests or
# the fuzzers, and says nothing when they are up to date.
# Usage: run_target_test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1 build=$2
fail() { echo "FAIL: $*"; exit 1; }
direct=$(ninja -C "$build" -t query tessivo_run) || fail "no target tessivo_run"
for needed in bin/tessivo bin/libtessivo_host_gio.so bin/libuvekcmd.so bin/libuvekopt.so bin/libuveksc2.so; do
  grep -qx " *$needed" <<<"$direct" || fail "tessivo_run does not build $needed"
done
# Everything it builds, down to the objects.
inputs=$(ninja -C "$build" -t inputs tessivo_run)
# Named inside the tree, so that the folders the tree itself sits in do not count.
unwanted=$(sed -e "s#^ *$source/##" -e "s#^ *$build/##" <<<"$inputs" | grep -E '_tests|fuzz|bench')
[[ -z $unwanted ]] || fail "tessivo_run builds what a run does not use:"$'\n'"$unwanted"
out=$(TESSIVO_BUILD_DIR=$build "$source/tessivo" --version 2>&1)
[[ $out =~ ^tessivo\ [0-9.]+$ ]] || fail "./tessivo --version printed more than the version:"$'\n'"$out"
echo "passed"
