#!/usr/bin/env bash
# Which windows the launcher opens by itself: one window holding the desktop on
# an X server without a window manager; under Openbox, the main window and the
# preview as windows of their own, titled as their captions, with the
# wallpaper pasted there on the root behind them; SIGTERM ends it there too.
# A start at login waits for the window manager. Under a window manager that
# leaves the windows unmapped the program goes on, and its windows show once
# they are mapped. An X server that stops answering ends the program within
# seconds, with a line saying so.
# Usage: seamless_test.sh LAUNCHER WORK_DIR TEST_DISPLAY_HELPER
set -u
source "$(dirname "$0")/test_display.sh"
start_in_work_dir "$@"
for tool in Xvfb openbox xprop xwininfo; do
  command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done

run=
cleanup() {
  [[ -n $run ]] && kill -TERM "$run" 2>/dev/null && wait "$run" 2>/dev/null
  end_helpers
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }
# Polls (for servers and windows coming up) until the command succeeds.
within() { for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done; return 1; }

start_helper display.txt xvfb 1280x800x24 || fail "Xvfb did not start"
export DISPLAY=$(head -n1 display.txt)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
titled() { xwininfo -root -tree | grep -qF "\"$1\": (\"tessivo\""; }
# A window of the program titled $1 that the X server shows.
shown() {
  local id
  for id in $(xwininfo -root -tree | grep -F "\"$1\": (\"tessivo\"" | awk '{print $1}'); do
    xwininfo -id "$id" | grep -q "Map State: IsViewable" && return 0
  done
  return 1
}
rootPicture() { xprop -root _XROOTPMAP_ID | grep -q 'pixmap id #'; }

printf 'idle\npause 30000\n' >stay.txt
# The main window is centred on the 1280x800 work area; its caption is at (600, 198).
printf 'idle\nclick 600 198\nidle\ndblpick "seigaiha.bmp"\nidle\nsysmenu "次の壁紙を貼り付ける"\nidle\npause 30000\n' >paste.txt

"$tessivo" --script stay.txt 2>desktop.err &
run=$!
within titled "Tessivo" || fail "no window of the whole desktop without a window manager"
titled "Tessivo View" && fail "the preview is a window of its own without a window manager"
kill -TERM $run; wait $run 2>/dev/null; run=

# A start at login waits for the window manager that the session starts after it.
"$tessivo" --at-login --script stay.txt 2>login.err &
run=$!
sleep 1
start_helper wm.txt window-manager || fail "openbox did not start"
wm=${helpers[-1]}
within titled "Tessivo - [新規]" || fail "a start at login did not wait for the window manager"
titled "Tessivo" && fail "a start at login showed the whole desktop before the window manager came"
kill -TERM $run; wait $run 2>/dev/null; run=
rootPicture && fail "the root has a picture before anything was pasted"
"$tessivo" --script paste.txt 2>seamless.err &
run=$!
within titled "Tessivo - [新規]" || fail "the main window is no window of its own under a window manager"
within titled "Tessivo View" || fail "the preview is no window of its own under a window manager"
titled "Tessivo" && fail "the whole desktop is shown in a window under a window manager"
within rootPicture || fail "the pasted wallpaper is not on the root"
ended() { ! kill -0 "$run" 2>/dev/null; }
kill -TERM $run
within ended || fail "SIGTERM did not end the seamless launcher"
wait $run 2>/dev/null; run=

# A window manager that takes the map requests and answers none until told.
end_helper "$wm"
xprop -root -remove _XROOTPMAP_ID
start_helper stalled.txt stalled-window-manager || fail "the stalled window manager did not start"
stalled=${helpers[-1]}
"$tessivo" --script paste.txt 2>stalled.err &
run=$!
within rootPicture || fail "the program waits for a window manager that does not map its windows"
shown "Tessivo - [新規]" && fail "the main window shows before the window manager mapped it"
kill -USR1 "$stalled"
within shown "Tessivo - [新規]" || fail "the main window does not show once the window manager maps it"
kill -TERM $run
within ended || fail "SIGTERM did not end the launcher whose windows were mapped late"
wait $run 2>/dev/null; run=

# The X server stops while the program runs; the next steps paste and draw. What the
# paste wrote reaches the disk before the program ends.
win_ini=$XDG_DATA_HOME/tessivo/drive_c/WINDOWS/WIN.INI
pasted_before=$(grep -a '^Wallpaper=' "$win_ini")
printf 'idle\nclick 600 198\nidle\npause 2000\ndblpick "washi.bmp"\nidle\nsysmenu "次の壁紙を貼り付ける"\nidle\nkey alt+space\nidle\nkey esc\nidle\npause 30000\n' >drawing.txt
"$tessivo" --host-wallpaper=off --script drawing.txt 2>stopped.err &
run=$!
within shown "Tessivo - [新規]" || fail "no main window before the server stopped"
xvfb=${helpers[0]}
server=$(pgrep -P "$xvfb" Xvfb)
kill -STOP "$server"
within ended
kill -CONT "$server"
ended || fail "the launcher still waits for an X server that stopped answering"
wait $run
rc=$?
run=
((rc == 1)) || fail "the launcher ended with $rc when its X server stopped answering"
grep -q "^tessivo: the X server (DISPLAY=$DISPLAY) did not answer within 2 s; Tessivo ends$" stopped.err ||
  fail "the launcher does not say that its X server stopped answering"
[[ $(grep -a '^Wallpaper=' "$win_ini") != "$pasted_before" ]] ||
  fail "the paste made while the X server stopped is not in WIN.INI ($pasted_before)"

# A start on a server that has stopped answering ends with a line, in either window mode.
kill -STOP "$server"
for windows in seamless desktop; do
  "$tessivo" --windows=$windows --host-wallpaper=off 2>stopped-start.err &
  run=$!
  within ended
  ended || { kill -CONT "$server"; fail "a start with --windows=$windows waits for an X server that does not answer"; }
  wait $run
  rc=$?
  run=
  ((rc == 1)) || { kill -CONT "$server"; fail "a start on a stopped X server ended with $rc"; }
  grep -q "the X server (DISPLAY=$DISPLAY) did not answer within 2 s" stopped-start.err ||
    { kill -CONT "$server"; fail "a start on a stopped X server does not say so: $(cat stopped-start.err)"; }
done
kill -CONT "$server"
echo "seamless windows, the wallpaper behind them, SIGTERM, late mapping and a stopped server: ok"
