#!/usr/bin/env bash
# A folder of camera and phone photos (made here by the Debian encoders, turned
# as phones store them, with their EXIF orientation) mapped as drive P: in the
# real window at 1920x1080 on a virtual display of its own: the file list
# lists them, a double click pastes each the right way up in the window and
# on the X root; a 48-megapixel JPEG, a 7680x4320 and a 4096x4096 bitmap are
# shown within 45 MB.
# Usage: photos_test.sh LAUNCHER WORK_DIR [sanitized]
# A sanitized build's memory is mostly the sanitizers': there the peaks are
# printed, not held to the bound.
set -u
tessivo=$1
work=$2
build=${3:-release}
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
# Missing tools fail: ./test installs them.
for tool in Xvfb xwd convert exiftool cwebp heif-enc /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing"; exit 1; }
done

xvfb=
cleanup() { [[ -n $xvfb ]] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in *.err; do echo "--- $f"; cat "$f"; done; exit 1; }

exec 3>display.txt
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 2>xvfb.log &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
[[ -s display.txt ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 display.txt)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK

# Four quarters, red and green above, blue and white below: any turn shows.
quarters() {  # WIDTH HEIGHT OUT
  local w=$1 h=$2
  convert -size "${w}x${h}" xc:red -fill lime -draw "rectangle $((w / 2)),0 $w,$((h / 2 - 1))" \
    -fill blue -draw "rectangle 0,$((h / 2)) $((w / 2 - 1)),$h" \
    -fill white -draw "rectangle $((w / 2)),$((h / 2)) $w,$h" "$3"
}
mkdir -p pics
quarters 1200 900 PNG24:upright.png  # heif-enc misreads palette PNGs
# As a phone stores them: the sensor's rows, and the turn that stands them up.
convert upright.png -rotate 270 -quality 90 pics/PHONE6.JPG && exiftool -q -overwrite_original -n -Orientation=6 pics/PHONE6.JPG
convert upright.png -rotate 90 -quality 90 pics/PHONE8.JPG && exiftool -q -overwrite_original -n -Orientation=8 pics/PHONE8.JPG
convert upright.png -rotate 180 -quality 90 pics/camera3.jpeg && exiftool -q -overwrite_original -n -Orientation=3 pics/camera3.jpeg
convert upright.png -rotate 270 PNG24:turned.png && cwebp -quiet -q 90 turned.png -o pics/Shared.webp &&
  exiftool -q -overwrite_original -n -Orientation=6 pics/Shared.webp
heif-enc -q 90 upright.png -o pics/IMG_0001.HEIC >/dev/null
convert upright.png -rotate 90 TIFF:pics/scan.tif && exiftool -q -overwrite_original -n -Orientation=8 pics/scan.tif
echo "notes" >pics/notes.txt
quarters 8000 6000 PNG24:big.png
convert big.png -quality 90 pics/CAMERA48.JPG
convert -size 7680x4320 gradient:navy-orange BMP3:pics/EIGHTK.BMP
convert -size 4096x4096 gradient:teal-yellow BMP3:pics/SQUARE.BMP
rm -f big.png
for f in pics/*; do [[ -s $f ]] || fail "$f was not made"; done

# "#RRGGBB" of pixel X Y of a picture file.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }
# Within 40 of the colour in each channel (lossy formats).
near() {  # ACTUAL EXPECTED
  local a=$1 e=$2 i
  for i in 1 3 5; do
    local d=$((16#${a:i:2} - 16#${e:i:2}))
    ((d < -40 || d > 40)) && return 1
  done
  return 0
}
# Tiled from the corner, the quarters of the first tile, where no window of the program lies.
expect_upright() {  # FILE WHAT
  local at
  for at in "300 225 #FF0000" "900 225 #00FF00" "300 675 #0000FF" "900 820 #FFFFFF"; do
    set -- "$1" "$2" $at
    local got
    got=$(pixel "$1" "$3" "$4")
    near "$got" "$5" || fail "$2: pixel $3,$4 is $got, not $5"
  done
}

run() {  # NAME SCRIPT-LINES...
  local name=$1
  shift
  printf '%s\n' "$@" >"$name.txt"
  /usr/bin/time -f %M -o "$name.kb" "$tessivo" --screen 1920x1080 --drive "P=$work/pics" --script "$name.txt" \
    2>"$name.err" || fail "$name: the launcher failed"
}

run list idle 'click 900 340' idle 'dblpick "[-p-]"' idle 'dump list.dump'
for name in camera3.jpeg camera48.jpg eightk.bmp img_0001.heic phone6.jpg phone8.jpg scan.tif shared.webp square.bmp; do
  grep -q "\"$name\"" list.dump || fail "the file list does not list $name: $(grep -i '\.' list.dump | head -40)"
done
grep -q '"notes.txt"' list.dump && fail "the file list lists notes.txt"

for name in phone6.jpg phone8.jpg camera3.jpeg shared.webp img_0001.heic scan.tif; do
  run "paste-$name" idle 'click 900 340' idle 'dblpick "[-p-]"' idle "dblpick \"$name\"" idle "screenshot window-$name.png"
  expect_upright "window-$name.png" "$name in the window"
  # The launcher has ended; the root keeps the picture it was given.
  xwd -root -silent | convert xwd:- "root-$name.png"
  expect_upright "root-$name.png" "$name on the X root"
done

# The peak memory of the whole run, pasting one picture (a screenshot would
# add its own copy of the screen: the root shows what was pasted).
for name in CAMERA48.JPG EIGHTK.BMP SQUARE.BMP; do
  run "memory-$name" idle "drop 900 400 $work/pics/$name" idle
  kb=$(tail -n1 "memory-$name.kb")
  echo "$name: peak $((kb / 1024)) MB"
  [[ $build == sanitized ]] || ((kb <= 45 * 1024)) || fail "$name took $((kb / 1024)) MB, more than 45"
  xwd -root -silent | convert xwd:- "root-$name.png"
done
# Tiled, the top-left part of the photo: its red quarter.
near "$(pixel root-CAMERA48.JPG.png 1500 700)" "#FF0000" ||
  fail "the 48-megapixel photo's top-left part is not shown: $(pixel root-CAMERA48.JPG.png 1500 700)"
echo "ok"
