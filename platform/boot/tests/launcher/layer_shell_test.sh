#!/usr/bin/env bash
# On a headless sway of two outputs, the second at scale 2, spoken to only
# through the Wayland protocol: a wallpaper dropped on Tessivo becomes each
# output's background and stays after Tessivo ends; auto finds the backend
# from the compositor's globals; the restore brings back the background sway
# started. layout.png is what the outputs showed, for a person to look at.
# Usage: layer_shell_test.sh LAUNCHER WORK_DIR
set -u
tessivo=$1
work=$2
rm -rf "$work" && mkdir -p "$work/run" "$work/home"
cd "$work" || exit 1
for program in sway swaybg grim; do command -v $program >/dev/null || { echo "$program missing"; exit 77; }; done

run=$work/run
# sway refuses root: it runs as nobody, and reads Tessivo's pictures as such.
as=()
if [[ $(id -u) -eq 0 ]]; then
  chmod 755 "$work"
  chown 65534:65534 "$run"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$run"
# Every process of this compositor's session: sway, its background program and Tessivo's.
cleanup() {
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid != "$$" ]] && grep -qzx "XDG_RUNTIME_DIR=$run" "$environ" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }

cat >sway.config <<'END'
output * bg #112233 solid_color
output HEADLESS-1 mode 320x240 position 0 0
output HEADLESS-2 mode 320x240 position 320 0 scale 2
END
env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  XDG_RUNTIME_DIR="$run" HOME="$work" "${as[@]}" sway -c "$work/sway.config" >sway.log 2>&1 &
for _ in $(seq 100); do [[ -S $run/wayland-1 ]] && break; sleep 0.1; done
[[ -S $run/wayland-1 ]] || fail "sway did not start"

export XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=wayland-1
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset SWAYSOCK DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
folder=$XDG_DATA_HOME/tessivo/host-wallpaper
# The colour an output shows at a point of the layout, as rrggbb.
pixel() { grim -g "$1,$2 1x1" -t ppm - | tail -c 3 | od -An -tx1 | tr -d ' \n'; }
settles() {
  for _ in $(seq 100); do [[ $(pixel "$1" "$2") == "$3" ]] && return 0; sleep 0.1; done
  return 1
}
ours() { grep -lzx "TESSIVO_BACKGROUND_FOLDER=$folder" /proc/[0-9]*/environ 2>/dev/null | wc -l; }
settles 10 10 112233 && settles 400 100 112233 || fail "sway's own background did not show"

printf 'idle\n' >idle.txt
printf 'idle\ndrop 300 200 %s\nidle\n' "$XDG_DATA_HOME/tessivo/drive_c/WINDOWS/SEIGAIHA.BMP" >paste.txt
"$tessivo" --headless --script idle.txt 2>first.err || fail "the first start failed"
"$tessivo" --headless --host-wallpaper=layer-shell --script paste.txt 2>paste.err || fail "the paste failed"
[[ -s paste.err ]] && fail "the paste said something"
# Tessivo has ended; its background stays, one program an output.
for at in "10 10" "470 110"; do
  shown=$(pixel $at)
  [[ -n $shown && $shown != 112233 && $shown != 3f3f3f ]] || fail "the output at $at shows \"$shown\", not the wallpaper"
done
[[ $(ours) -eq 2 ]] || fail "$(ours) background programs of Tessivo's, not one an output"
grep -qx "command = 'swaybg' '-o' '\*' '-c' '#112233'" "$folder/restore-layer-shell.txt" ||
  fail "the restore file does not name sway's background: $(cat "$folder/restore-layer-shell.txt")"
grim layout.png

"$tessivo" --restore-host-wallpaper >restore.out 2>restore.err || fail "the restore failed"
settles 10 10 112233 && settles 400 100 112233 || fail "the restore did not bring back sway's background"
[[ $(ours) -eq 0 ]] || fail "the restore left Tessivo's background programs running"
[[ ! -e $folder/restore-layer-shell.txt ]] || fail "the restore file is still there"

# auto, asked for on the command line, finds layer-shell among the compositor's globals.
"$tessivo" --headless --host-wallpaper=auto --script paste.txt 2>auto.err || fail "the paste with auto failed"
[[ -e $folder/restore-layer-shell.txt && $(ours) -eq 2 ]] || fail "auto did not choose layer-shell"
echo "ok"
