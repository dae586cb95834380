#!/usr/bin/env bash
# Runs the launcher in real windows on a virtual display of its own
# (1600x1200): a scale too large for it is lowered, a second start shows the
# running instance instead of a second desktop, and SIGTERM ends a launcher
# whatever its program is doing, as the end of the session (and of the X
# server) does. On a 3840x2160 display at 192 dpi (Xft.dpi) the window takes
# the desktop's scale 2 unless --scale or GDK_SCALE says otherwise.
# Usage: real_window_test.sh LAUNCHER WORK_DIR TEST_DISPLAY_HELPER
set -u
source "$(dirname "$0")/test_display.sh"
start_in_work_dir "$@"
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb or xwininfo missing"; exit 77; }

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  end_helpers
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }

# Starts Xvfb with a screen of WxH and makes it DISPLAY; like a session's, it keeps
# its state when its last client leaves.
start_display() {
  rm -f display.txt
  start_helper display.txt xvfb "$1"x24 || fail "Xvfb did not start"
  export DISPLAY=$(head -n1 display.txt)
}
start_display 1600x1200
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

windows() { xwininfo -root -tree | grep -c '"Tessivo"'; }
wait_for_window() {
  for _ in $(seq 200); do [[ $(windows) -ge 1 ]] && return 0; sleep 0.1; done
  fail "no window appeared"
}
# Waits up to 10 s for the process to end; true when it did.
ended() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

"$tessivo" --scale 2 2>first.err &
first=$!
pids+=($first)
wait_for_window
# Said once the window is open.
for _ in $(seq 50); do grep -q "scale 2 would make" first.err && break; sleep 0.1; done
grep -q "scale 2 would make a 2048x1536 window on a 1600x1200 display; showing it at scale 1" first.err ||
  fail "the lowered scale is not told"
xwininfo -root -tree | grep '"Tessivo"' | grep -q ' 1024x768+' || fail "the window is not 1024x768: $(xwininfo -root -tree)"

# The program holds its instance lock once it has started.
for _ in $(seq 100); do grep -qx "$first" "$XDG_RUNTIME_DIR"/tessivo/*-TESSIVOW.lock 2>/dev/null && break; sleep 0.1; done
timeout -k 5 20 "$tessivo" 2>second.err
rc=$?
[[ $rc -eq 0 ]] || fail "the second start ended with $rc"
grep -q "TESSIVOW is already running (process $first); its window is brought to the front" second.err ||
  fail "the second start does not say where the program runs"
[[ $(windows) -eq 1 ]] || fail "a second window was opened"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"

# SIGTERM ends the session as the system ends one: the program writes its
# window places at its end (taken out of the file here first), asking nothing.
ini=$XDG_DATA_HOME/tessivo/drive_c/WINDOWS/TESSIVOW.INI
sed -i -e '/^MainPos=/d' -e '/^MainWindowState=/d' "$ini"
kill -TERM "$first"
ended "$first" || fail "SIGTERM did not end the running launcher"
wait "$first"
rc=$?
[[ $rc -eq 0 ]] || fail "the launcher ended by SIGTERM exited with $rc"
grep -q '^MainPos=' "$ini" && grep -q '^MainWindowState=' "$ini" || fail "the window places were not written at the end: $(cat "$ini")"

# Starts the launcher as NAME (its process id in $NAME, its errors in NAME.err),
# waits for its program, and takes the main window's place out of the settings.
start_program() {
  "$tessivo" 2>"$1.err" &
  printf -v "$1" '%s' $!
  pids+=($!)
  wait_for_window
  for _ in $(seq 100); do grep -qx "${!1}" "$XDG_RUNTIME_DIR"/tessivo/*-TESSIVOW.lock 2>/dev/null && break; sleep 0.1; done
  sed -i -e '/^MainPos=/d' "$ini"
}

# With the question before ending on, the end of the session still asks nothing.
sed -i -e 's/^OtherMsgEnd=.*/OtherMsgEnd=1/' "$ini"
grep -q '^OtherMsgEnd=1' "$ini" || fail "no OtherMsgEnd in $(cat "$ini")"
start_program asking
kill -HUP "$asking"
ended "$asking" || fail "SIGHUP did not end the launcher whose program would ask before ending"
grep -q '^MainPos=' "$ini" || fail "the window place was not written at the end of the session"

# A start-up list that is missing: the program waits in its message box.
sed -i -e 's/^EnvWinStartGroupList=.*/EnvWinStartGroupList=-1/' \
       -e 's/^EnvWinGroupListNameField=.*/EnvWinGroupListNameField=c:\\missing.glt/' "$ini"
"$tessivo" 2>box.err &
boxed=$!
pids+=($boxed)
wait_for_window
sleep 1
kill -TERM "$boxed"
ended "$boxed" || fail "SIGTERM did not end the launcher whose program shows a message box"

# The X server's end (the X session's) ends the session as SIGTERM does.
sed -i -e 's/^EnvWinStartGroupList=.*/EnvWinStartGroupList=0/' -e 's/^OtherMsgEnd=.*/OtherMsgEnd=0/' "$ini"
start_program gone
end_helper "${helpers[-1]}"
ended "$gone" || fail "the end of the X server did not end the launcher"
grep -qx "tessivo: the display $DISPLAY has gone away (its X server ended); the session ends as at a logout" gone.err ||
  fail "the end of the X server is not told in Tessivo's words"
grep -q '^MainPos=' "$ini" || fail "the window place was not written when the X server went"

# HiDPI: the desktop's resources say 192 dpi, as a desktop's settings put them.
# The server keeps them when their client leaves (a session's settings daemon stays).
start_display 3840x2160
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n' || fail "cannot set the X resources"
# The window's size, once it is open, for the options given; the launcher then ends.
window_size() {
  "$@" 2>hidpi.err &
  local pid=$!
  pids+=($pid)
  wait_for_window
  xwininfo -root -tree | grep '"Tessivo"' | grep -o ' [0-9]*x[0-9]*+' | head -n1 | tr -d ' +'
  kill -TERM "$pid"
  ended "$pid" || fail "SIGTERM did not end the launcher"
}
size=$(window_size "$tessivo")
[[ $size == 2048x1536 ]] || fail "at Xft.dpi 192 the window is $size, not 2048x1536"
size=$(window_size "$tessivo" --scale 1)
[[ $size == 1024x768 ]] || fail "with --scale 1 the window is $size, not 1024x768"
size=$(GDK_SCALE=1 window_size "$tessivo")
[[ $size == 1024x768 ]] || fail "with GDK_SCALE=1 the window is $size, not 1024x768"
echo "passed"
