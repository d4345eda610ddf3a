#!/usr/bin/env bash
# The main job over a built tree: the companion peer beside the headless host, which loads
# every module of BUILD/plugins and plays the bundled scenarios, then the checks of what
# the modules did. Runs in the current folder, which holds `scenarios/` (or a link to it);
# the drawings, pictures and the products' files go to `out/` there.
#
#   scripts/main-job.sh BUILD [qxhost arguments]
#
# Called by scripts/run.sh on the release build, and by CTest (`main_job`) on the build
# under test, where the sanitizers watch the whole job.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1/tools/qxhost/qxhost" ]; then
  echo "usage: scripts/main-job.sh BUILD [qxhost arguments] (BUILD holds tools/qxhost/qxhost)" >&2
  exit 2
fi
BUILD=$1
shift
if [ ! -d scenarios ]; then
  echo "main-job: no scenarios/ in $PWD" >&2
  exit 2
fi

# The companion application's peer serves the two pipes beside the host, in a private
# folder of its own, and prints every frame it receives.
export QX_PIPE_DIR="$(mktemp -d)"
# Settings, favourites and preferences files of the products go below out/appdata (the
# user's application-data folder of this run), never into the real user's folders.
export APPDATA="$PWD/out/appdata"
mkdir -p "$APPDATA"
# Pictures of every panel and dialog the modules show go to out/ (QX_PICTURE_DIR).
export QX_PICTURE_DIR="${QX_PICTURE_DIR:-$PWD/out}"
mkdir -p "$QX_PICTURE_DIR"
COMPANION_LOG="$QX_PIPE_DIR/companion.log"
"$BUILD/platform/companion/qxcompanion" --dir "$QX_PIPE_DIR" --script scenarios/companion.txt \
  </dev/null >"$COMPANION_LOG" &
COMPANION=$!
trap 'kill $COMPANION 2>/dev/null; wait $COMPANION 2>/dev/null; rm -rf "$QX_PIPE_DIR"' EXIT
status=0
# Vestora's favourites are exported into out/ and read back (scenarios/vestora/vestora.qxs).
mkdir -p out
rm -f out/Vestora-favourites.vudf
# The user's four favourites from an earlier session, which the job exports and imports
# again (scenarios/vestora/vestora.qxs): their pictures only, with no editors in them
# (scenarios/vestora/editors.qxs works the editors on a drawing). Each record of the file
# "UDF": version 2, slot, no editors, no contour, then the 48 x 48 preview (blue, green,
# red, alpha; rows top first): rings of the slot's colour, transparent white outside.
mkdir -p "$APPDATA/Brivel Graphics/Vestora/UserSettings"
python3 - "$APPDATA/Brivel Graphics/Vestora/UserSettings/UDF" <<'PY'
import struct
import sys

colours = ((200, 40, 60), (40, 120, 210), (240, 170, 40), (60, 160, 90))  # red, green, blue
with open(sys.argv[1], "wb") as out:
    for slot, (r, g, b) in enumerate(colours):
        out.write(struct.pack("<hhhh", 2, slot, 0, 0))
        for y in range(48):
            for x in range(48):
                d = ((x - 23.5) ** 2 + (y - 23.5) ** 2) ** 0.5
                ring = int(d // 5)
                if d > 22:
                    out.write(bytes((255, 255, 255, 0)))
                else:
                    light = 1 - 0.12 * ring
                    out.write(bytes((int(b * light), int(g * light), int(r * light), 255)))
PY
# The named settings the job saves start from none (scenarios/vestora/vestora.qxs).
rm -rf "$APPDATA/Brivel Graphics/Vestora/QXOffsetSettings" \
  "$APPDATA/Brivel Graphics/Vestora/QXBlockShadowSettings"
HOST_LOG="$QX_PIPE_DIR/host.log"
"$BUILD/tools/qxhost/qxhost" --plugins "$BUILD/plugins" scenarios/panels.qxs scenarios/vestora/vestora.qxs \
  scenarios/main.qxs "$@" >"$HOST_LOG" ||
  status=$?
cat "$HOST_LOG"
cat "$COMPANION_LOG"

# Every host position the modules call is built: no call answered 'UNIM', none got the
# empty value of an unbuilt position.
if grep -E "is not built|-> 'UNIM'" "$HOST_LOG" >&2; then
  echo "run: the modules called host positions that are not built (above)" >&2
  status=1
fi

# Every message of the companion application names its recipient: the core module reads
# none of them as damaged.
if grep -E "QXHubPlugin: Error handling envoy message" "$HOST_LOG" >&2; then
  echo "run: the core module could not read a message of the companion application (above)" >&2
  status=1
fi

# What the modules did, as the companion application saw it: the four tool choices of
# scenarios/main.qxs (Pen, Pen, Direct Selection, Pen) reach it as three tool reports,
# the repeat left out: Pen, Direct Selection, Pen.
mapfile -t reports < <(grep '^\[tray\] {"body":"_ai:' "$COMPANION_LOG" || true)
if [ "${#reports[@]}" -ne 3 ] || [ "${reports[0]}" != "${reports[2]}" ] ||
  [ "${reports[0]}" = "${reports[1]}" ]; then
  echo "run: the companion application got ${#reports[@]} tool report(s), not Pen, Direct Selection, Pen" >&2
  status=1
fi
# Vestora answered the companion application's request to show its Offset panel
# (scenarios/companion.txt, scenarios/vestora/vestora.qxs).
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-1"' \
  "$COMPANION_LOG"; then
  echo "run: the companion application got no answer from Vestora on the ui pipe" >&2
  status=1
fi
# The Offset worked through its panel (scenarios/vestora/vestora.qxs): the card's appearance in the
# saved drawing holds a group of five offset copies, each with a fill of its own.
if ! python3 - out/vestora-effects.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG, QX = "{http://www.w3.org/2000/svg}", "{urn:qx:host-document:1}"
root = ET.parse(sys.argv[1]).getroot()
ref = None  # the appearance element follows the art's record
for parent in root.iter():
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if art.tag == QX + "art" and art.get("ref") == "card" and after.tag == QX + "appearance":
            ref = after.get("ref")
if ref is None:
    sys.exit("run: the card carries no appearance in out/vestora-effects.svg")
look = next((g for g in root.iter(SVG + "g") if g.get("id") == ref), None)
groups = [g for g in look.iter(SVG + "g") if len(g) > 1 and all(c.tag == SVG + "path" for c in g)]
if len(groups) != 1:
    sys.exit("run: the card's appearance holds %d groups of offset copies, not 1" % len(groups))
fills = [p.get("fill") for p in groups[0]]
if len(fills) != 5 or len(set(fills)) != 5:
    sys.exit("run: the Offset group holds fills %s, not five different ones" % fills)
PY
then
  status=1
fi
# Offset and Block Shadow on a group, the shadow after the Offset (the last section of
# scenarios/vestora/vestora.qxs): the group's appearance in the saved drawing holds one
# group of three Offset copies, each an outline around both squares, and the shadow, whose
# extent holds the farthest copy's: it is the shadow of the copies, not of the squares.
if ! python3 - out/vestora-groups.svg <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
SHADOW = "#231f20"  # the Block Shadow's default colour
root = ET.parse(sys.argv[1]).getroot()
look = None  # the appearance is drawn right after the group it shows (hidden itself)
for parent in root.iter(SVG + "g"):
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if art.get("id") == "pair" and (after.get("id") or "").startswith("qx-appearance"):
            look = after
if look is None:
    sys.exit("run: the group carries no appearance in out/vestora-groups.svg")


def extent(path):
    # Absolute moves, lines and curves only: the box of the points holds the path.
    v = [float(x) for x in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", path.get("d"))]
    xs, ys = v[0::2], v[1::2]
    return min(xs), min(ys), max(xs), max(ys)


steps = [g for g in look.iter(SVG + "g") if len(g) == 3 and all(c.tag == SVG + "path" for c in g)]
if len(steps) != 1:
    sys.exit("run: the group's appearance holds %d groups of three offset copies, not 1" % len(steps))
if any(len(re.findall("[Mm]", p.get("d"))) != 1 for p in steps[0]):
    sys.exit("run: an Offset copy of the group is not one outline around both squares")
shadows = [p for p in look.iter(SVG + "path") if p.get("fill") == SHADOW]
if len(shadows) != 1:
    sys.exit("run: the group's appearance holds %d shadows, not 1" % len(shadows))
copies = [extent(p) for p in steps[0]]
far = (min(c[0] for c in copies), min(c[1] for c in copies),
       max(c[2] for c in copies), max(c[3] for c in copies))
s = extent(shadows[0])
tolerance = 0.01  # the extents are read back from printed coordinates
if not (s[0] <= far[0] + tolerance and s[1] <= far[1] + tolerance and
        s[2] >= far[2] - tolerance and s[3] >= far[3] - tolerance):
    sys.exit("run: the group's shadow %s does not hold its Offset copies %s" % (s, far))
PY
then
  status=1
fi
# The pictures show what the job did: the panels as the job left them, each window as high
# as its layout asks (the Offset panel 419 pixels, the main panel 404), and the whole
# drawing, whose art reaches past the artboard, with nothing cut at the picture's edges.
if ! python3 - out <<'PY'
import struct
import sys
import zlib

def png(path):
    """Width, height and rows of (r, g, b, a) tuples of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    at = 8
    width = height = colour = 0
    idat, palette, alphas = b"", [], b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 3, 6) or interlace:
                return width, height, None
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    step = {2: 3, 3: 1, 6: 4}[colour]
    raw, stride, rows, previous = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if colour == 3:
            rows.append([palette[i] + ((alphas[i],) if i < len(alphas) else (255,)) for i in line])
        else:
            rows.append([tuple(line[x * step:x * step + step]) + ((255,) if step == 3 else ())
                         for x in range(width)])
        previous = line
    return width, height, rows

out = sys.argv[1]
failed = False
for name, high in (("QXOffset-set", 419), ("Vestora-imported", 404), ("QXBlockShadow-set", 0)):
    try:
        width, height, _ = png("%s/%s.png" % (out, name))
    except OSError:
        print("run: no picture %s/%s.png" % (out, name), file=sys.stderr)
        failed = True
        continue
    if high and height != high:
        print("run: %s.png is %d pixels high, not %d" % (name, height, high), file=sys.stderr)
        failed = True
# The four favourite buttons of the main panel (banners shown: 16 units down) draw the
# imported favourites' pictures: coloured pixels in each.
_, _, rows = png(out + "/Vestora-imported.png")
for n in range(4):
    cell = [p for row in rows[147:179] for p in row[14 + 59 * n:46 + 59 * n]]
    if sum(1 for p in cell if max(p[:3]) - min(p[:3]) > 60) < 100:
        print("run: favourite button %d of Vestora-imported.png shows no picture" % (n + 1),
              file=sys.stderr)
        failed = True
width, height, rows = png(out + "/vestora-effects-whole.png")
border = rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows]
painted = [p for p in border if p[3] != 0 and p[:3] != (255, 255, 255)]
if painted:
    print("run: vestora-effects-whole.png is cut: %d painted pixels on its border" % len(painted),
          file=sys.stderr)
    failed = True
sys.exit(1 if failed else 0)
PY
then
  status=1
fi
# The named settings worked through the panels' dialogs (scenarios/vestora/vestora.qxs):
# each folder holds the one renamed setting, the deleted one is gone, and the panel's
# flyout menu lists the renamed one.
for setting in "QXOffsetSettings|QX Offset|Wide rings" "QXBlockShadowSettings|QX Block Shadow|Steep shadow"; do
  IFS='|' read -r folder panel name <<<"$setting"
  files="$(ls -A "$APPDATA/Brivel Graphics/Vestora/$folder" 2>/dev/null || true)"
  if [ "$files" != "$name" ]; then
    echo "run: $folder holds '${files//$'\n'/', '}', not only '$name'" >&2
    status=1
  fi
  if ! grep -q "^host ui: flyout '$panel' [0-9]* '$name'\$" "$HOST_LOG"; then
    echo "run: the flyout menu of $panel does not list '$name'" >&2
    status=1
  fi
done
# ---- Vestora: on-canvas editing of the host's own effects (scenarios/vestora/editors.qxs)
# A run of its own over the drawing of six squares: one handle of each effect dragged with
# the Vestora tool, then a sync of the first Drop Shadow onto the second. The saved drawing
# must hold what the drags wrote, and the views with the annotations must exist.
EDITORS_LOG="$QX_PIPE_DIR/editors.log"
rm -f out/vestora-editors*.png out/vestora-editors.svg
if ! "$BUILD/tools/qxhost/qxhost" --plugins "$BUILD/plugins" scenarios/vestora/editors.qxs \
  >"$EDITORS_LOG"; then
  cat "$EDITORS_LOG"
  echo "run: the Vestora editors scenario failed" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$EDITORS_LOG" >&2; then
  echo "run: the Vestora editors called host positions that are not built (above)" >&2
  status=1
fi
for view in 0 1-shadow 2-blur 3-transform 4-distort 5-offset 6-sync-drag 6-sync; do
  if [ ! -s "out/vestora-editors-$view.png" ]; then
    echo "run: no view out/vestora-editors-$view.png" >&2
    status=1
  fi
done
if ! python3 - out/vestora-editors.svg <<'PY'
import math
import re
import sys

text = open(sys.argv[1]).read()
params = {}
for art, body in re.findall(r'<qx:art ref="([^"]+)"[^>]*>(.*?)</qx:art>', text):
    for name, values in re.findall(
            r'<qx:e k="name" t="string" v="([^"]+)"/><qx:e k="params" t="dict">(.*?)</qx:e></qx:e>',
            body):
        params[(art, name)] = dict(re.findall(r'k="([^"]+)" t="[a-z]+" v="([^"]*)"', values))

def value(art, effect, key):
    return float(params.get((art, effect), {}).get(key, "nan"))

# The shadow handle from 15.84 below right of the centre to (30, 35) from it: the gap of
# 12.5 points between centre and handle taken off its distance.
reach = math.hypot(30, 35) - 12.5
angle = math.atan2(35, 30)
expected = {
    ("shadowed", "Adobe Drop Shadow", "horz"): reach * math.cos(angle),
    ("shadowed", "Adobe Drop Shadow", "vert"): reach * math.sin(angle),
    # the sync copies the first shadow onto the second
    ("echo", "Adobe Drop Shadow", "horz"): reach * math.cos(angle),
    ("echo", "Adobe Drop Shadow", "vert"): reach * math.sin(angle),
    # dragged, then 30 pixels entered in its dialog
    ("blurred", "Adobe PSL Gaussian Blur", "blur"): 30,
    ("repeated", "Adobe Transform", "moveV_Pts"): -14 + 16,
    ("repeated", "Adobe Transform", "numCopies"): 3,
    ("distorted", "Adobe Free Distort", "dst0h"): 62,
    ("distorted", "Adobe Free Distort", "dst0v"): -238,
    ("outlined", "Adobe Offset Path", "ofst"): 20,
}
failed = False
for (art, effect, key), want in expected.items():
    got = value(art, effect, key)
    if not abs(got - want) < 1e-6:
        print("run: %s's %s %s is %s, not %s" % (art, effect, key, got, want), file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
PY
then
  status=1
fi
if [ ! -s out/Vestora-favourites.vudf ]; then
  echo "run: Vestora saved no favourites file" >&2
  status=1
fi
exit $status
