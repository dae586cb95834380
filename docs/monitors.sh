#!/usr/bin/env bash
# The README's picture of two monitors, each with its own wallpaper: a nested
# X server with a 1024x768 head and a portrait 600x800 one, Tessivo started
# headless with a group list and "each monitor its own entry" on, the root
# read back with xwd.
# Usage: docs/monitors.sh [LAUNCHER] [OUTPUT.png]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tessivo=${1:-$root/build/release/bin/tessivo}
out=${2:-$root/docs/monitors.png}
work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

startServer() {
  rm -f "$work/display.txt"
  exec 3>"$work/display.txt"
  "$@" -displayfd 3 -nolisten tcp -noreset 2>/dev/null &
  servers+=($!)
  exec 3>&-
  for _ in $(seq 100); do [[ -s $work/display.txt ]] && break; sleep 0.1; done
  display=:$(head -n1 "$work/display.txt")
}
startServer Xvfb -screen 0 1700x900x24
DISPLAY=$display startServer Xephyr -screen 1024x768 -screen 600x800 +xinerama
export DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK
mkdir -p "$work/c"
run() { "$tessivo" --headless --drive C="$work/c" --host-wallpaper x11 --script "$work/idle.txt"; }
printf 'idle\n' >"$work/idle.txt"
run
# The waves tiled on the first monitor, the sunset centred on the second: the
# change at start-up moves on from the second entry to the first.
printf 'TESSIVOW,1\r\n1,c:\\windows\\seigaiha.bmp\r\n0,c:\\windows\\yuuhi.bmp\r\n' >"$work/c/monitors.glt"
ini=$work/c/WINDOWS/TESSIVOW.INI
sed -i -e 's/^EnvWinStartGroupList= 0/EnvWinStartGroupList=-1/' \
  -e 's/^EnvWPChangeStart= 0/EnvWPChangeStart=-1/' \
  -e 's/^EnvWinGroupListNameField=/EnvWinGroupListNameField=c:\\monitors.glt/' "$ini"
printf 'EnvWPEachMonitor=-1\r\nEnvWPMonitorOrientation=-1\r\nEnvWPShuffle= 0\r\n' >>"$ini"
run
xwd -root -silent >"$work/root.xwd"
# xwd's 32-bit pixels (blue, green, red, pad in LSB order) to an RGB PNG: the
# two heads as the root shows them, a white gap between them.
python3 - "$work/root.xwd" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', data[:100])
header, order, bpp, stride, colours = f[0], f[7], f[11], f[12], f[19]
assert bpp == 32 and order == 0, (bpp, order)
pixels = data[header + colours * 12:]
heads, gap = [(0, 0, 1024, 768), (1024, 0, 600, 800)], 16
width, height = sum(h[2] for h in heads) + gap * (len(heads) - 1), max(h[3] for h in heads)
def row(y):
    out, left = bytearray(), 0
    for i, (hx, hy, hw, hh) in enumerate(heads):
        if i: out += b'\xff' * 3 * gap
        for x in range(hw):
            at = (hy + y) * stride + (hx + x) * 4
            out += pixels[at:at + 3][::-1] if y < hh else b'\xff\xff\xff'
    return b'\0' + bytes(out)
rows = b''.join(row(y) for y in range(height))
chunk = lambda kind, body: struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
PY
echo "wrote $out"
