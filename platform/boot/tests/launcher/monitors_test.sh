#!/usr/bin/env bash
# Each monitor its own entry on the X root, through the whole program: two
# heads of different shapes (the second portrait) in a nested Xephyr, with and
# without the shape rule; then a monitor set and deleted with xrandr on a
# running Xvfb while Tessivo runs, redrawn each time.
# Usage: monitors_test.sh LAUNCHER WORK_DIR
set -u
tessivo=$1
work=$2
rm -rf "$work" && mkdir -p "$work/c"
cd "$work" || exit 1
for tool in Xvfb Xephyr xwd xrandr od; do command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }; done

servers=()
running=
cleanup() {
  [[ -n $running ]] && kill -TERM "$running" 2>/dev/null && wait "$running" 2>/dev/null
  for pid in "${servers[@]}"; do kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }

# An X server started with -displayfd; its display in $display.
startServer() {
  local log=$1
  shift
  rm -f display.txt
  exec 3>display.txt
  "$@" -displayfd 3 -nolisten tcp -noreset 2>"$log" &
  servers+=($!)
  exec 3>&-
  for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
  [[ -s display.txt ]] || fail "$1 did not start"
  display=:$(head -n1 display.txt)
}

# A 24-bit .bmp of one colour: bmp WIDTH HEIGHT RRGGBB FILE.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
bmp() {
  local w=$1 h=$2 rgb=$3 file=$4 row pixel line pad
  row=$(((w * 3 + 3) / 4 * 4))
  pixel="\\x${rgb:4:2}\\x${rgb:2:2}\\x${rgb:0:2}"
  line=$(for _ in $(seq "$w"); do printf '%s' "$pixel"; done)
  pad=$(for _ in $(seq $((row - w * 3))); do printf '\\x00'; done)
  {
    printf "BM$(le32 $((54 + row * h)))$(le32 0)$(le32 54)$(le32 40)$(le32 "$w")$(le32 "$h")\\x01\\x00\\x18\\x00"
    printf "$(le32 0)$(le32 $((row * h)))$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
    for _ in $(seq "$h"); do printf "$line$pad"; done
  } >"$file"
}

# The root's pixel as RRGGBB, read from an xwd dump of the root (32 bits a pixel).
rootDump() { xwd -root -silent -display "$DISPLAY" >root.xwd 2>/dev/null; }
field() { od -An -tu4 --endian=big -j "$1" -N4 root.xwd | tr -d ' '; }
pixel() {
  local header colours stride at
  header=$(field 0) colours=$(field 76) stride=$(field 48)
  at=$((header + colours * 12 + $2 * stride + $1 * 4))
  od -An -tx1 -j "$at" -N3 root.xwd | awk '{print $3 $2 $1}'
}
# Waits, a bounded number of times, until the root shows each "X Y RRGGBB".
rootShows() {
  local ok
  for _ in $(seq 100); do
    rootDump
    ok=1
    while read -r x y want; do [[ $(pixel "$x" "$y") == "$want" ]] || ok=; done <<<"$1"
    [[ -n $ok ]] && return 0
    sleep 0.1
  done
  return 1
}

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
run() { "$tessivo" --headless --screen 640x480 --drive C="$work/c" --host-wallpaper x11 "$@"; }

# Red and blue are wide, green is tall. The list's selection is b: the change
# at start-up moves by the two monitors to a, then b and p follow.
bmp 64 48 ff0000 c/a.bmp
bmp 64 48 0000ff c/b.bmp
bmp 48 64 00ff00 c/p.bmp
printf 'TESSIVOW,1\r\n0,c:\\a.bmp\r\n0,c:\\b.bmp\r\n0,c:\\p.bmp\r\n' >c/monitors.glt
printf 'idle\n' >idle.txt

startServer outer.log Xvfb -screen 0 1500x900x24
DISPLAY=$display startServer heads.log Xephyr -screen 800x600 -screen 600x800 +xinerama
export DISPLAY=$display
run --script idle.txt 2>first.err || fail "the first start failed"
ini=c/WINDOWS/TESSIVOW.INI
[[ -f $ini ]] || fail "no settings file"
sed -i -e 's/^EnvWinStartGroupList= 0/EnvWinStartGroupList=-1/' -e 's/^EnvWPChangeStart= 0/EnvWPChangeStart=-1/' \
  -e 's/^EnvWinGroupListNameField=/EnvWinGroupListNameField=c:\\monitors.glt/' "$ini"
printf 'EnvWPEachMonitor=-1\r\nEnvWPMonitorOrientation= 0\r\nEnvWPShuffle= 0\r\n' >>"$ini"

# Centred on each head: the first head's middle, the second's at 800 + 300, 400.
run --script idle.txt 2>heads.err || fail "the start on two heads failed"
rootShows "400 300 ff0000
1100 400 0000ff" || fail "the heads do not show a and b: $(pixel 400 300) $(pixel 1100 400)"
desktop=$(pixel 5 5)  # the desktop colour, around the pictures
[[ $desktop != ff0000 && $desktop != 0000ff ]] || fail "a picture reaches the head's corner"
sed -i 's/^EnvWPMonitorOrientation= 0/EnvWPMonitorOrientation=-1/' "$ini"
run --script idle.txt 2>shapes.err || fail "the start with the shape rule failed"
rootShows "400 300 ff0000
1100 400 00ff00
1100 380 00ff00
1100 300 $desktop" || fail "the portrait head does not show the portrait entry: $(pixel 1100 400) $(pixel 1100 300) (desktop $desktop)"

# Monitors that come and go on a running Xvfb: one at first, a portrait one
# set beside it, then deleted again; the program runs on meanwhile. The
# first keeps its picture when the other goes.
startServer hotplug.log Xvfb -screen 0 1400x800x24
export DISPLAY=$display
xrandr --setmonitor L 800/200x600/150+0+0 screen >/dev/null || fail "xrandr cannot set a monitor"
printf 'idle\npause 20000\n' >running.txt
# The launcher itself in the background, so that it is the process ended at the close.
"$tessivo" --headless --screen 640x480 --drive C="$work/c" --host-wallpaper x11 --script running.txt 2>running.err &
running=$!
# One monitor: the change at start-up moves by one, to p.
rootShows "400 300 00ff00" || fail "the one monitor does not show p"
# p goes to the portrait monitor that came, a to the first.
xrandr --setmonitor R 600/150x800/200+800+0 none >/dev/null
rootShows "400 300 ff0000
1100 400 00ff00" || fail "the monitor that came does not show p: $(pixel 400 300) $(pixel 1100 400)"
xrandr --delmonitor R >/dev/null
rootShows "400 300 ff0000
1100 400 $desktop" || fail "the monitor that went still shows its picture: $(pixel 1100 400)"
kill -TERM "$running" && wait "$running" 2>/dev/null
running=
echo "ok"
