#!/usr/bin/env bash
# Which windows the launcher opens by itself: one window holding the desktop on
# an X server without a window manager; under Openbox, the main window and the
# preview as windows of their own, titled as their captions, with the
# wallpaper pasted there on the root behind them; SIGTERM ends it there too.
# A start at login waits for the window manager.
# Usage: seamless_test.sh LAUNCHER WORK_DIR
set -u
tessivo=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
for tool in Xvfb openbox xprop xwininfo; do
  command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done

xvfb= wm= run=
cleanup() {
  for pid in $run $wm $xvfb; do kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }
# Polls (for servers and windows coming up) until the command succeeds.
within() { for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done; return 1; }

exec 3>display.txt
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 2>xvfb.log &
xvfb=$!
exec 3>&-
within test -s display.txt || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 display.txt)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
titled() { xwininfo -root -tree | grep -qF "\"$1\": (\"tessivo\""; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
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
openbox --sm-disable >openbox.log 2>&1 &
wm=$!
within managed || fail "openbox did not start"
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
echo "seamless windows, the wallpaper behind them and SIGTERM: ok"
