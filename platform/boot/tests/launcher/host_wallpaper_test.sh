#!/usr/bin/env bash
# A wallpaper dropped on the real window becomes the X root's on a virtual
# display of its own (kept when its last client leaves, as a session's is);
# the restore takes it back; headless runs and a start without a wallpaper
# leave the root alone; a desktop that cannot be set leaves the program running.
# Usage: host_wallpaper_test.sh LAUNCHER WORK_DIR TEST_DISPLAY_HELPER
set -u
source "$(dirname "$0")/test_display.sh"
start_in_work_dir "$@"
command -v Xvfb >/dev/null && command -v xprop >/dev/null || { echo "Xvfb or xprop missing"; exit 77; }

trap end_helpers EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }

start_helper display.txt xvfb 800x600x24 || fail "Xvfb did not start"
export DISPLAY=$(head -n1 display.txt)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
rootPixmaps() { xprop -root _XROOTPMAP_ID ESETROOT_PMAP_ID | grep -c 'pixmap id #'; }

printf 'idle\n' >idle.txt
printf 'idle\ndrop 300 200 %s\nidle\n' "$XDG_DATA_HOME/tessivo/drive_c/WINDOWS/SEIGAIHA.BMP" >paste.txt
"$tessivo" --screen 640x480 --script idle.txt 2>first.err || fail "the first start failed"
[[ $(rootPixmaps) -eq 0 ]] || fail "a start without a wallpaper changed the root"
"$tessivo" --headless --script paste.txt 2>headless.err || fail "the headless paste failed"
[[ $(rootPixmaps) -eq 0 ]] || fail "a headless run changed the root"

"$tessivo" --screen 640x480 --script paste.txt 2>window.err || fail "the paste in the window failed"
[[ $(rootPixmaps) -eq 2 ]] || fail "the root has no wallpaper of Tessivo's: $(xprop -root _XROOTPMAP_ID ESETROOT_PMAP_ID)"
[[ $(xprop -root _XROOTPMAP_ID | awk '{print $NF}') == $(xprop -root ESETROOT_PMAP_ID | awk '{print $NF}') ]] ||
  fail "the two properties name different pixmaps"
grep -qx 'root = none' "$XDG_DATA_HOME/tessivo/host-wallpaper/restore-x11.txt" || fail "no restore file"

"$tessivo" --restore-host-wallpaper >restore.out 2>restore.err || fail "the restore failed"
[[ $(rootPixmaps) -eq 0 ]] || fail "the restore left Tessivo's wallpaper on the root"
[[ ! -e $XDG_DATA_HOME/tessivo/host-wallpaper/restore-x11.txt ]] || fail "the restore file is still there"
# No session bus: one line, and the program goes on to the script's end.
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/run" "$tessivo" --screen 640x480 --host-wallpaper=xfce \
  --script paste.txt 2>failing.err || fail "a failing desktop ended the program"
[[ $(grep -c 'host desktop (xfce) keeps its wallpaper for the rest of this run: no session bus' failing.err) -eq 1 ]] ||
  fail "the failing desktop is not told in one line"
echo "ok"
