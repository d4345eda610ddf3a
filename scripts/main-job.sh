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
# Scatterly: the user's saved settings, as its panel writes them, one file per setting
# named with the kind's prefix (played back by scenarios/scatterly/scatterly.qxs); the
# remembered records start from none.
SY="$APPDATA/Brivel Graphics/Scatterly"
rm -rf "$SY"
mkdir -p "$SY/UserSettings"
printf '%s\n' 'kind: rotation' 'method: range' 'distribution1: 0' \
  'rotation_val_low: -40.000000000000000' 'rotation_val_high: 40.000000000000000' \
  'rotation_affect_gradients: 1' >"$SY/UserSettings/ROT_Tilt"
printf '%s\n' 'kind: scaling' 'method: range' 'scaling_uniform: 1' \
  'scalingH_val_low: 1.200000000000000' 'scalingH_val_high: 1.600000000000000' \
  'scalingV_val_low: 1.200000000000000' 'scalingV_val_high: 1.600000000000000' \
  >"$SY/UserSettings/SCA_Grow"
# The colour list's block lines begin with a tab character.
printf '%s\n' 'kind: color' 'method: set_values' 'color_set_values:' '	count: 3' \
  '	color_type: rgb' '	red: 0.900000000000000' '	green: 0.200000000000000' \
  '	blue: 0.200000000000000' '	color_flags: 0' \
  '	color_type: rgb' '	red: 0.200000000000000' '	green: 0.700000000000000' \
  '	blue: 0.300000000000000' '	color_flags: 0' \
  '	color_type: rgb' '	red: 0.200000000000000' '	green: 0.300000000000000' \
  '	blue: 0.900000000000000' '	color_flags: 0' \
  'color_set_values_allowDups: 1' 'color_affect_fills: 1' 'color_affect_strokes: 0' \
  >"$SY/UserSettings/CLR_Palette"
printf '%s\n' 'kind: color' 'method: range' 'distribution1: 0' 'colorH_rangeEnable: 1' \
  'colorH_val_low: 300.000000000000000' 'colorH_val_high: 60.000000000000000' \
  'colorS_rangeEnable: 1' 'colorS_val_low: 0.800000000000000' 'colorS_val_high: 1.000000000000000' \
  'colorB_rangeEnable: 1' 'colorB_val_low: 0.800000000000000' 'colorB_val_high: 1.000000000000000' \
  'color_affect_fills: 1' >"$SY/UserSettings/CLR_Warm"
printf '%s\n' 'kind: stacking_order' 'stacking_respect_layers: 1' >"$SY/UserSettings/STK_Shuffle"
printf '%s\n' 'kind: le_param' 'leparam_type: qxoffset_distance' \
  'leparam_qxoffsetdistance_method: range' 'leparam_qxoffsetdistance_distribution: 0' \
  'leparam_qxoffsetdistance_val_low: 14.000000000000000' \
  'leparam_qxoffsetdistance_val_high: 20.000000000000000' >"$SY/UserSettings/LIV_Wider"
HOST_LOG="$QX_PIPE_DIR/host.log"
"$BUILD/tools/qxhost/qxhost" --plugins "$BUILD/plugins" scenarios/panels.qxs scenarios/vestora/vestora.qxs \
  scenarios/vestora/architect-splatter.qxs scenarios/vestora/curvature.qxs \
  scenarios/vestora/editor.qxs scenarios/vestora/architect-panel.qxs scenarios/scatterly/scatterly.qxs \
  scenarios/tracewise/tracewise.qxs scenarios/main.qxs "$@" >"$HOST_LOG" ||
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
# Architect and Splatter as the drawing of scenarios/vestora/architect-splatter.qxs holds
# them: the card's appearance holds dashed extensions (more stroked paths than the eight
# ends of the rectangle, each end cut into a solid part and dashes), the dot's appearance
# its drops (filled paths besides the dot), and the group whose render the user aborted at
# the time warning shows its two squares alone.
if ! python3 - out/vestora-architect-splatter.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
looks = {}  # the appearance is drawn right after the art it shows
for parent in root.iter(SVG + "g"):
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if (after.get("id") or "").startswith("qx-appearance"):
            looks[art.get("id")] = list(after.iter(SVG + "path"))
painted = lambda paths, attr: sum(1 for p in paths if p.get(attr) not in (None, "none"))
missing = [name for name in ("card", "dot", "pair") if name not in looks]
if missing:
    sys.exit("run: %s carry no appearance in out/vestora-architect-splatter.svg" % missing)
if painted(looks["card"], "stroke") <= 9:
    sys.exit("run: the card's Architect drew %d stroked paths, no dashed ends" %
             (painted(looks["card"], "stroke") - 1))
if painted(looks["dot"], "fill") < 10:
    sys.exit("run: the dot's Splatter drew %d drops" % (painted(looks["dot"], "fill") - 1))
if len(looks["pair"]) != 2:
    sys.exit("run: the aborted Splatter of the group drew %d paths" % (len(looks["pair"]) - 2))
PY
then
  status=1
fi
# The Architect panel (scenarios/vestora/architect-panel.qxs): the weight typed into it
# (2.5 pt) strokes the card's extension lines, every stroked path of the card's appearance
# but the card's own (which keeps its colour #1b3a66); the panel's picture is there.
if ! python3 - out/vestora-architect-panel.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
card = None  # the appearance is drawn right after the art it shows
for parent in root.iter(SVG + "g"):
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if art.get("id") == "card" and (after.get("id") or "").startswith("qx-appearance"):
            card = list(after.iter(SVG + "path"))
if card is None:
    sys.exit("run: the card carries no appearance in out/vestora-architect-panel.svg")
weights = {p.get("stroke-width") for p in card if p.get("stroke") not in (None, "none", "#1b3a66")}
if weights != {"2.5"}:
    sys.exit("run: the card's extension lines have stroke widths %s, not the panel's 2.5" %
             sorted(weights))
PY
then
  status=1
fi
if [ ! -s "$QX_PICTURE_DIR/QXArchitect-set.png" ]; then
  echo "run: no picture $QX_PICTURE_DIR/QXArchitect-set.png" >&2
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
# The Curvature Visualizer on an S-curve and a circle (scenarios/vestora/curvature.qxs):
# each appearance holds a comb of filled polygons of three or four corners. The circle's
# (radius 50, scale 1000) stands all around outside it, scale / radius = 20 high, coloured
# from the gradient picked in the panel relative to its own curvature (many colours); the
# S-curve's changes sides at its inflections, with triangles beside them. The panel's and
# the picker's pictures are there.
if ! python3 - out/vestora-curvature.svg <<'PY'
import math
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
fills = {}


def comb(name):
    """The polygons (lists of points) of the appearance drawn right after the art."""
    for parent in root.iter(SVG + "g"):
        kids = list(parent)
        for art, after in zip(kids, kids[1:]):
            if art.get("id") == name and (after.get("id") or "").startswith("qx-appearance"):
                out = []
                for p in after.iter(SVG + "path"):
                    if p.get("fill") in (None, "none"):
                        continue
                    v = [float(x) for x in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", p.get("d"))]
                    out.append(list(zip(v[0::2], v[1::2])))
                    fills.setdefault(name, set()).add(p.get("fill"))
                return out
    sys.exit("run: %s carries no appearance in out/vestora-curvature.svg" % name)


ring = comb("ring")
if len(ring) < 100 or any(len(p) not in (3, 4) for p in ring):
    sys.exit("run: the circle's comb holds %d polygons, not a comb of triangles and quadrilaterals" % len(ring))
reach = [math.hypot(x - 300, y - 90) for p in ring for x, y in p]
if min(reach) < 50 - 0.01 or abs(max(reach) - 70) > 0.5:
    sys.exit("run: the circle's comb reaches from %.3f to %.3f from its centre, not 50 to 70" %
             (min(reach), max(reach)))
if len(fills["ring"]) < 10:
    sys.exit("run: the circle's comb has %d colours, not a relative colouring" % len(fills["ring"]))
sides = set()
s = comb("scurve")
for p in s:
    # A quadrilateral is curve, offset, offset, curve: the side of its offset points.
    (x0, y0), (x1, y1), (x3, y3) = p[0], p[1], p[-1]
    cross = (x3 - x0) * (y1 - y0) - (y3 - y0) * (x1 - x0)
    if abs(cross) > 1e-9:
        sides.add(cross > 0)
triangles = sum(1 for p in s if len(p) == 3)
if len(s) < 100 or sides != {True, False} or triangles < 2:
    sys.exit("run: the S-curve's comb holds %d polygons on %d side(s) with %d triangles" %
             (len(s), len(sides), triangles))
PY
then
  status=1
fi
for picture in QXCurvatureVisualizer-set CVGradientPickerDLOG-01; do
  if [ ! -s "$QX_PICTURE_DIR/$picture.png" ]; then
    echo "run: no picture $QX_PICTURE_DIR/$picture.png" >&2
    status=1
  fi
done
# The Parameter Editor (scenarios/vestora/editor.qxs): the first Drop Shadow of each of the
# three shapes at 40 % after the edit across them, at the circle's 75 % after Sync, the
# circle's second shadow untouched; the panel's pictures are there.
if ! python3 - out/vestora-editor.svg out/vestora-editor-synced.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

QX = "{urn:qx:host-document:1}"


def shadows(path):
    """The opacity of each Drop Shadow of each shape, in style order (None: not set)."""
    out = {}
    for art in ET.parse(path).getroot().iter(QX + "art"):
        if art.get("ref") not in ("one", "two", "three"):
            continue
        found = []
        for e in art.iter(QX + "e"):
            if e.get("k") != "qx:liveEffects":
                continue
            for instance in e:
                fields = {x.get("k"): x for x in instance}
                if fields.get("name") is None or fields["name"].get("v") != "Adobe Drop Shadow":
                    continue
                opacity = [y.get("v") for y in fields.get("params", []) if y.get("k") == "opac"]
                found.append(float(opacity[0]) if opacity else None)
        out[art.get("ref")] = found
    return out


for path, first in ((sys.argv[1], 0.4), (sys.argv[2], 0.75)):
    expected = {"one": [first], "two": [first], "three": [first, None]}
    got = shadows(path)
    if got != expected:
        sys.exit("run: the Drop Shadows of %s are %s, not %s" % (path, got, expected))
PY
then
  status=1
fi
for picture in QXParameterEditor-set QXParameterEditor-synced; do
  if [ ! -s "$QX_PICTURE_DIR/$picture.png" ]; then
    echo "run: no picture $QX_PICTURE_DIR/$picture.png" >&2
    status=1
  fi
done
# The Live Effect Explorer hid the circle's Drop Shadow and left the square's Feather shown
# (vestora-explorer.svg); its picture is there.
if ! python3 - out/vestora-explorer.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

QX = "{urn:qx:host-document:1}"
effects = {}
for art in ET.parse(sys.argv[1]).getroot().iter(QX + "art"):
    for e in art.iter(QX + "e"):
        if e.get("k") == "qx:liveEffects":
            for instance in e:
                fields = {x.get("k"): x for x in instance}
                hidden = fields.get("hidden") is not None and fields["hidden"].get("v") == "1"
                effects.setdefault(art.get("ref"), []).append((fields["name"].get("v"), hidden))
expected = {"one": [("Adobe Fuzzy Mask", False)], "three": [("Adobe Drop Shadow", True)]}
if effects != expected:
    sys.exit("run: the effects after the Explorer are %s, not %s" % (effects, expected))
PY
then
  status=1
fi
if [ ! -s "$QX_PICTURE_DIR/LEExplorerCompactDLOG-01.png" ]; then
  echo "run: no picture of the Live Effect Explorer" >&2
  status=1
fi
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
# Scatterly played the user's saved settings back (scenarios/scatterly/scatterly.qxs): the
# five squares turned within the setting's 40 degrees and took colours of its list, and are
# still the layer's own art; the group's circles grew by 1.2 to 1.6 and took hues from 300
# through 0 to 60 degrees; the card's Offset distance lies in 14..20; the gradient banner
# and the text turned, and the caption's characters one by one. Each is read back from the
# saved drawing's records.
if ! python3 - out/scatterly-playback.svg <<'PY'
import colorsys
import math
import sys
import xml.etree.ElementTree as ET

QX = "{urn:qx:host-document:1}"
root = ET.parse(sys.argv[1]).getroot()
arts = {a.get("ref"): a for a in root.iter(QX + "art")}
failed = []


def turn(ref):
    entry = next((e for e in arts[ref].iter(QX + "e") if e.get("k") == "BBAccumRotation"), None)
    return float(entry.get("v")) if entry is not None else 0.0


def fill(ref):
    values = [float(v) for v in arts[ref].get("fill", "").split()]
    return values[1:4] if len(values) >= 4 else None


def geometry(ref):
    v = [float(x) for x in arts[ref].get("geom").split()]
    return v[0::2], v[1::2]


limit = math.radians(40) + 1e-9
palette = [(0.9, 0.2, 0.2), (0.2, 0.7, 0.3), (0.2, 0.3, 0.9)]
tolerance = 0.02  # the colours reach the drawing through the host's conversions
for ref in ("s1", "s2", "s3", "s4", "s5", "banner", "title"):
    if not 0 < abs(turn(ref)) <= limit:
        failed.append("%s turned by %.4f radians, not within 40 degrees" % (ref, turn(ref)))
for ref in ("s1", "s2", "s3", "s4", "s5"):
    c = fill(ref)
    if c is None or min(max(abs(a - b) for a, b in zip(c, p)) for p in palette) > tolerance:
        failed.append("%s has the fill %s, no colour of the list" % (ref, c))
layer = next(a for a in root.iter(QX + "art") if a.get("type") == "1" and a.get("name") == "Layer 1")
for ref in ("c1", "c2", "c3"):
    xs, _ = geometry(ref)
    radius = (max(xs) - min(xs)) / 2
    if not 24 * 1.2 - 1e-6 <= radius <= 24 * 1.6 + 1e-6:
        failed.append("%s has the radius %.3f, not 24 scaled by 1.2 to 1.6" % (ref, radius))
    hue = colorsys.rgb_to_hsv(*fill(ref))[0] * 360
    if 60 + 0.5 < hue < 300 - 0.5:
        failed.append("%s has the hue %.1f, outside 300..60" % (ref, hue))
distance = next((float(e.get("v")) for e in arts["card"].iter(QX + "e") if e.get("k") == "distance"), None)
if distance is None or not 14 <= distance <= 20:
    failed.append("the card's Offset distance is %s, not within 14..20" % distance)
# The caption's characters each drew a turn of their own (Text As Characters): its story's
# runs ("; count features", the rotation in degrees the sixth feature word).
characters = []
for run in arts["caption"].get("story", "").split(" ; ")[1:]:
    words = run.split()
    characters += [float(words[6])] * int(words[0])
if len(characters) != 4 or len(set(characters)) < 2 or not all(0 < abs(r) <= 40 for r in characters):
    failed.append("the caption's characters turned by %s, not each within 40 degrees" % characters)
if failed:
    sys.exit("run: Scatterly's playback: " + "; ".join(failed))
PY
then
  status=1
fi
if [ ! -s out/scatterly-playback.png ]; then
  echo "run: Scatterly's playback made no picture out/scatterly-playback.png" >&2
  status=1
fi
# A restart reads Scatterly's LastUsed files back: the first run wrote them at shut-down;
# a remembered rotation changed between the runs (its method line left out) is read by the
# second run and written again whole.
LASTUSED="$SY/LastUsed/SYLastUsed00"
if [ ! -s "$LASTUSED" ]; then
  echo "run: Scatterly wrote no LastUsed file $LASTUSED" >&2
  status=1
else
  sed -i -e 's/^rotation_val_low: .*/rotation_val_low: -12.500000000000000/' -e '/^method: /d' "$LASTUSED"
  if ! "$BUILD/tools/qxhost/qxhost" --plugins "$BUILD/plugins" scenarios/scatterly/restart.qxs \
    >"$QX_PIPE_DIR/restart.log" 2>&1; then
    cat "$QX_PIPE_DIR/restart.log"
    echo "run: the second run of the modules failed (above)" >&2
    status=1
  fi
  if ! grep -qx 'rotation_val_low: -12.500000000000000' "$LASTUSED" ||
    ! grep -qx 'method: range' "$LASTUSED"; then
    echo "run: Scatterly's second run did not read its LastUsed rotation back" >&2
    status=1
  fi
fi
# ---- Tweakdock (scenarios/tweakdock/): its panel, dialogs, flyout menu and recorded
# actions change the host's own preferences and views, in a host of its own beside the
# core module (whose pipe folder has no companion peer: the core module stays
# unconnected); then Tweakdock and Vestora without the core module warn once between them.
TWEAKDOCK_RUN="$(mktemp -d)"
mkdir -p "$TWEAKDOCK_RUN/with-core" "$TWEAKDOCK_RUN/without-core" "$TWEAKDOCK_RUN/pipes"
for module in Tweakdock QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/with-core/$module.aip"
done
for module in Tweakdock Vestora; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/without-core/$module.aip"
done
for run in "with-core|scenarios/tweakdock/tweakdock.qxs" "without-core|scenarios/tweakdock/without-core.qxs"; do
  IFS='|' read -r modules scenario <<<"$run"
  if ! QX_PIPE_DIR="$TWEAKDOCK_RUN/pipes" "$BUILD/tools/qxhost/qxhost" \
    --plugins "$TWEAKDOCK_RUN/$modules" "$scenario" >"$TWEAKDOCK_RUN/$modules.log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$TWEAKDOCK_RUN/$modules.log" >&2 || true
    echo "run: Tweakdock's scenario $scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$TWEAKDOCK_RUN/$modules.log" >&2; then
    echo "run: Tweakdock's run $modules called host positions that are not built (above)" >&2
    status=1
  fi
done
# The panel's pictures: all rows with the banner (187 high), and without the keyboard row
# (58 less) once the preferences dialog hid it.
for picture in "tweakdock-panel|240 x 187" "tweakdock-locked|240 x 187" "tweakdock-no-keyboard|240 x 129"; do
  IFS='|' read -r name size <<<"$picture"
  if [ ! -s "out/$name.png" ] || ! grep -q "picture of 'Tweakdock' ($size) saved to out/$name.png" \
    "$TWEAKDOCK_RUN/with-core.log"; then
    echo "run: Tweakdock's picture out/$name.png is missing or not $size" >&2
    status=1
  fi
done
for picture in tweakdock-view tweakdock-disabled tweakdock-preferences \
  tweakdock-preferences-no-keyboard; do
  if [ ! -s "out/$picture.png" ]; then
    echo "run: Tweakdock saved no picture out/$picture.png" >&2
    status=1
  fi
done
# Without the core module: one warning timer between the two products, fired once.
warnings=$(grep -cE "^host app: timer '(QX WK UnifiedPluginWarningTimer|QXHubWarningTimer)'" \
  "$TWEAKDOCK_RUN/without-core.log" || true)
fired=$(grep -c "^host: send Tweakdock 'AI Timer'/'AI Go' -> 0" "$TWEAKDOCK_RUN/without-core.log" || true)
if [ "$warnings" -ne 1 ] || [ "$fired" -ne 1 ]; then
  echo "run: without the core module $warnings warning timer(s), fired $fired time(s), not one" >&2
  status=1
fi
rm -rf "$TWEAKDOCK_RUN"
# TracewiseNeo started beside QXHub, and over its later runs in the same host kept the
# setting the user changed, clamped (scenarios/tracewise/tracewise.qxs checks the store).
if ! grep -q "send QXHub 'SP Interface'/'Startup' -> 0" "$HOST_LOG" ||
  ! grep -q "send TracewiseNeo 'SP Interface'/'Startup' -> 0" "$HOST_LOG"; then
  echo "run: TracewiseNeo did not start beside QXHub" >&2
  status=1
fi
if ! grep -qx "scenario: tracewise ends" "$HOST_LOG" ||
  [ "$(grep -c "send Tracewise 'SP Interface'/'Startup' -> 0" "$HOST_LOG")" -ne 3 ]; then
  echo "run: TracewiseNeo's later runs did not start or read back its setting" >&2
  status=1
fi
# ---- Dotsmith (scenarios/dotsmith/): Stipple on a gradient-filled shape, a dark disc and a
# grey plate, in a host of its own beside the core module; the saved drawing opened again
# must render the same picture, since every instance keeps its seed.
DOTSMITH_RUN="$(mktemp -d)"
mkdir -p "$DOTSMITH_RUN/plugins"
for module in Dotsmith QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$DOTSMITH_RUN/plugins/$module.aip"
done
for scenario in scenarios/dotsmith/dotsmith.qxs scenarios/dotsmith/reopen.qxs; do
  if ! QX_PIPE_DIR="$DOTSMITH_RUN" "$BUILD/tools/qxhost/qxhost" --plugins "$DOTSMITH_RUN/plugins" \
    "$scenario" >>"$DOTSMITH_RUN/log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$DOTSMITH_RUN/log" >&2 || true
    echo "run: Dotsmith's scenario $scenario failed (above)" >&2
    status=1
  fi
done
if grep -E "is not built|-> 'UNIM'" "$DOTSMITH_RUN/log" >&2; then
  echo "run: Dotsmith called host positions that are not built (above)" >&2
  status=1
fi
# Three instances with their seeds; dots where the art is dark (at least a few hundred
# round dots of four anchors); the same picture after reopening.
if ! python3 - out/dotsmith-stipple.svg out/dotsmith-stipple.png out/dotsmith-reopened.png <<'PY'
import re, sys
svg = open(sys.argv[1]).read()
seeds = svg.count('seed')
dots = len(re.findall(r'<path[^>]*d="M[^"]*C[^"]*C[^"]*C[^"]*C[^"]*Z', svg))
first, again = (open(p, 'rb').read() for p in sys.argv[2:4])
problems = []
if seeds < 3: problems.append(f"{seeds} stored seed(s), not 3")
if dots < 200: problems.append(f"{dots} round dots, fewer than 200")
if not first or first != again: problems.append("the reopened drawing renders another picture")
for p in problems: print("run: Dotsmith: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$DOTSMITH_RUN"
exit $status
