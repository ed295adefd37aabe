#!/usr/bin/env bash
# The driver's screenshot command: a PNG of the canvas's size with the game drawn in it (not one colour, some
# of it in colour), and a clear error with a failing status when the file cannot be written.
# Usage: frontend_screenshot.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

"$PENDORI" --headless --data-dir "$DATA/prefs" --seed 1 --script - <<END
wait 1
screenshot $DATA/home.png
END

python3 - "$DATA/home.png" <<'PY'
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("FAIL: not a PNG")
width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
if (width, height) != (540, 960) or depth != 8 or colour != 6:
    sys.exit("FAIL: %dx%d depth %d colour type %d, not the 540x960 RGBA canvas" % (width, height, depth, colour))
# Inflate the image data and undo the row filters to look at the pixels.
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * 4
rows, previous = [], bytearray(stride)
for y in range(height):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b = previous[i]
        c = previous[i - 4] if i >= 4 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
colours, vivid = {}, 0
for y in range(0, height, 3):
    for x in range(0, width, 3):
        r, g, b = rows[y][x * 4:x * 4 + 3]
        colours[(r, g, b)] = colours.get((r, g, b), 0) + 1
        vivid += 1 if max(r, g, b) - min(r, g, b) > 90 else 0
total = sum(colours.values())
if max(colours.values()) > total * 0.97 or len(colours) < 50:
    sys.exit("FAIL: the screenshot is nearly blank")
if vivid < 200:
    sys.exit("FAIL: nothing in colour on the home screen")
PY

# A file that cannot be written (its folder would have to be inside a file): one error line naming it, the run
# goes on and fails at the end.
set +e
out="$("$PENDORI" --headless --data-dir "$DATA/prefs" --seed 1 --script - 2>&1 <<END
screenshot $DATA/home.png/shot.png
state
END
)"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status after a failed screenshot"; exit 1; }
echo "$out" | grep -qF "line 1: screenshot $DATA/home.png/shot.png: " || { echo "FAIL: no error line: $out"; exit 1; }
echo "$out" | grep -q '"scene":"Game"' || { echo "FAIL: the run stopped at the failed screenshot"; exit 1; }
echo ok
