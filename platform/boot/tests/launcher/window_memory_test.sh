#!/usr/bin/env bash
# A script without pauses in the real window: the host's events are read
# between its steps, so memory stays put over thousands of pastes instead of
# growing with every event left unread.
# Usage: window_memory_test.sh LAUNCHER WORK_DIR TEST_DISPLAY_HELPER
set -u
source "$(dirname "$0")/test_display.sh"
start_in_work_dir "$@"
command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 77; }

run=
cleanup() {
  [[ -n $run ]] && kill -KILL "$run" 2>/dev/null
  end_helpers
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat run.err; exit 1; }

start_helper display.txt xvfb 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$(head -n1 display.txt)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
# The sanitizer's quarantine of freed memory would grow on its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0

# Each paste changes the root's picture, which the real window hears of. Memory is
# read after every thousand pastes; unread events would add to each thousand alike.
pastes() { for _ in $(seq "$1"); do printf 'sysmenu "次の壁紙を貼り付ける"\nidle\n'; done; }
{
  # The main window, on a 640x480 screen, has its caption at (300, 100); the sample picked.
  printf 'idle\nclick 300 100\nidle\ndblpick "seigaiha.bmp"\nidle\n'
  for n in 0 1 2 3 4; do
    pastes 1000
    printf 'screenshot %s\n' "$work/after$n.png"
  done
  printf 'pause 30000\n'
} >pastes.txt

"$tessivo" --windows desktop --screen 640x480 --script pastes.txt 2>run.err &
run=$!
# The launcher's resident memory (kB) once the file $1 is written.
residentAt() {
  for _ in $(seq 2400); do
    [[ -s $1 ]] && { awk '/^VmRSS/ {print $2}' "/proc/$run/status"; return 0; }
    kill -0 "$run" 2>/dev/null || { echo "the launcher ended early" >&2; return 1; }
    sleep 0.05
  done
  echo "the script did not reach $1" >&2
  return 1
}
readings=()
for n in 0 1 2 3 4; do
  kB=$(residentAt "after$n.png") || fail "no reading after $(((n + 1) * 1000)) pastes"
  readings+=("$kB")
done
echo "resident after each thousand pastes (kB): ${readings[*]}"
# The allocator grows its heap once in a while, in one step; a leak grows every thousand.
growths=()
for n in 1 2 3 4; do growths+=($((readings[n] - readings[n - 1]))); done
sorted=($(printf '%s\n' "${growths[@]}" | sort -n))
median=$(((sorted[1] + sorted[2]) / 2))
((median < 200)) || fail "memory grew by ${growths[*]} kB over each thousand pastes"
echo "passed"
