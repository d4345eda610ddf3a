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
# The job's helpers beside this script (the pictures' reader, scripts/pngrows.py).
SCRIPTS="$(cd "$(dirname "$0")" && pwd)"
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
"$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/panels.qxs scenarios/vestora/vestora.qxs \
  scenarios/vestora/architect-splatter.qxs scenarios/vestora/curvature.qxs \
  scenarios/vestora/editor.qxs scenarios/vestora/architect-panel.qxs scenarios/vestora/splatter-panel.qxs \
  scenarios/scatterly/scatterly.qxs \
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
# The Splatter panel (scenarios/vestora/splatter-panel.qxs): "Specify Both" and the
# opacity typed into it (50 %) give every drop of the dot's appearance (the filled paths
# besides the dot, whose own fill stays #f2c14e) half opacity; the panel's picture and the
# rendered drawing are there.
if ! python3 - out/vestora-splatter-panel.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
dot = None  # the appearance is drawn right after the art it shows
for parent in root.iter(SVG + "g"):
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if art.get("id") == "dot" and (after.get("id") or "").startswith("qx-appearance"):
            dot = list(after.iter(SVG + "path"))
if dot is None:
    sys.exit("run: the dot carries no appearance in out/vestora-splatter-panel.svg")
drops = [p for p in dot if p.get("fill") not in (None, "none", "#f2c14e")]
if len(drops) < 10:
    sys.exit("run: the dot's Splatter drew %d drops after the panel's change" % len(drops))
opacities = {p.get("opacity") for p in drops}
if opacities != {"0.5"}:
    sys.exit("run: the dot's drops have opacities %s, not the panel's 50 %%" % sorted(opacities))
PY
then
  status=1
fi
for picture in "$QX_PICTURE_DIR/QXSplatter-set.png" out/vestora-splatter-panel.png; do
  if [ ! -s "$picture" ]; then
    echo "run: no picture $picture" >&2
    status=1
  fi
done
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
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import sys

from pngrows import png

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
# the Vestora tool, then a sync of the first Drop Shadow onto the second, a blend mode from
# the first's list, the second's offset typed into its dialog and Transform's copies
# stepped up. The saved drawing must hold what the gestures wrote, and the views with the
# annotations and the dialog's picture must exist.
EDITORS_LOG="$QX_PIPE_DIR/editors.log"
rm -f out/vestora-editors*.png out/vestora-editors.svg
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/vestora/editors.qxs \
  >"$EDITORS_LOG"; then
  cat "$EDITORS_LOG"
  echo "run: the Vestora editors scenario failed" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$EDITORS_LOG" >&2; then
  echo "run: the Vestora editors called host positions that are not built (above)" >&2
  status=1
fi
for view in 0 1-shadow 2-blur 3-transform 4-distort 5-offset 6-sync-drag 6-sync 7-blend-list \
  8-offset-dialog 9-stepper; do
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
    # the sync copies the first shadow onto the second, whose offset dialog then takes
    # 12 and 9; the first's blend mode picked from its list (Screen)
    ("echo", "Adobe Drop Shadow", "horz"): 12,
    ("echo", "Adobe Drop Shadow", "vert"): 9,
    ("echo", "Adobe Drop Shadow", "blur"): 5,
    ("shadowed", "Adobe Drop Shadow", "blnd"): 2,
    # dragged, then 30 pixels entered in its dialog
    ("blurred", "Adobe PSL Gaussian Blur", "blur"): 30,
    ("repeated", "Adobe Transform", "moveV_Pts"): -14 + 16,
    ("repeated", "Adobe Transform", "numCopies"): 4,  # stepped up from 3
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
  if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/restart.qxs \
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
# Scatterly's main panel showed every kind as its kind popup chose it (the end of
# scenarios/scatterly/scatterly.qxs): a picture each, 240 wide and as high as the kind's
# items need with the banner row (16 more than without it).
if ! python3 - <<'PY'
import struct
import sys

BANNER = 16
heights = {"rotation": 295, "scaling": 455, "move-hv": 378, "move-da": 399,
           "stroke-weight": 213, "opacity": 213, "color": 610, "stacking-order": 120,
           "live-effects": 269, "live-effects-list": 269, "randomize": 295,
           "loaded": 295}
failed = []
for kind, height in heights.items():
    path = "out/scatterly-panel-%s.png" % kind
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        failed.append("no picture " + path)
        continue
    width, high = struct.unpack(">II", head[16:24])
    if (width, high) != (240, height + BANNER):
        failed.append("%s is %dx%d, not 240x%d" % (path, width, high, height + BANNER))
if failed:
    sys.exit("run: Scatterly's panel: " + "; ".join(failed))
PY
then
  status=1
fi
# Randomize turned each of the five selected squares by its own angle within the panel's
# -45 to 45 degrees, and nothing else; the saved "Tilt" loaded from the panel's flyout with
# Shift held turned them at once within its 40 degrees (and the scenario saw the load
# recorded as an action). Both read back from the saved drawings
# (scenarios/scatterly/scatterly.qxs).
if ! python3 - <<'PY'
import math
import sys
import xml.etree.ElementTree as ET

QX = "{urn:qx:host-document:1}"
failed = []
for path, what, degrees in (("out/scatterly-randomize.svg", "Randomize", 45),
                            ("out/scatterly-loaded.svg", "the loaded setting", 40)):
    arts = {a.get("ref"): a for a in ET.parse(path).getroot().iter(QX + "art")}

    def turn(ref):
        entry = next((e for e in arts[ref].iter(QX + "e") if e.get("k") == "BBAccumRotation"),
                     None)
        return float(entry.get("v")) if entry is not None else 0.0

    turns = [turn("s%d" % i) for i in range(1, 6)]
    if not all(0 < abs(t) <= math.radians(degrees) + 1e-9 for t in turns) or len(set(turns)) != 5:
        failed.append("%s turned the squares by %s, not each by its own angle within %d degrees"
                      % (what, turns, degrees))
    if turn("banner") != 0 or turn("title") != 0:
        failed.append("%s turned art that was not targeted" % what)
if failed:
    sys.exit("run: Scatterly: " + "; ".join(failed))
PY
then
  status=1
fi
# The setting saved through the Save Settings dialog is a file of its own under the
# rotation prefix, and the dialog's picture was kept.
if ! grep -qx 'kind: rotation' "$SY/UserSettings/ROT_Main Job Turn" 2>/dev/null; then
  echo "run: Scatterly's Save Settings wrote no rotation file 'ROT_Main Job Turn'" >&2
  status=1
fi
if [ ! -s out/scatterly-save-settings.png ]; then
  echo "run: Scatterly's Save Settings dialog left no picture" >&2
  status=1
fi
if [ ! -s out/scatterly-randomize.png ]; then
  echo "run: Scatterly's Randomize made no picture out/scatterly-randomize.png" >&2
  status=1
fi
# ---- Tweakdock (scenarios/tweakdock/): its panel, dialogs, flyout menu and recorded
# actions change the host's own preferences and views, in a host of its own beside the
# core module (whose pipe folder has no companion peer: the core module stays
# unconnected); the host started again with the preferences the first run left
# (qxhost --preferences) finds Tweakdock reading its section back (restart.qxs); then
# Tweakdock and Vestora without the core module warn once between them.
TWEAKDOCK_RUN="$(mktemp -d)"
mkdir -p "$TWEAKDOCK_RUN/with-core" "$TWEAKDOCK_RUN/without-core" "$TWEAKDOCK_RUN/pipes"
for module in Tweakdock QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/with-core/$module.aip"
done
for module in Tweakdock Vestora; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/without-core/$module.aip"
done
for run in "with-core|scenarios/tweakdock/tweakdock.qxs" "with-core|scenarios/tweakdock/restart.qxs" \
  "without-core|scenarios/tweakdock/without-core.qxs"; do
  IFS='|' read -r modules scenario <<<"$run"
  log="$TWEAKDOCK_RUN/$(basename "$scenario" .qxs).log"
  if ! QX_PIPE_DIR="$TWEAKDOCK_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose \
    --plugins "$TWEAKDOCK_RUN/$modules" --preferences "$TWEAKDOCK_RUN/$modules-preferences.txt" \
    "$scenario" >"$log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$log" >&2 || true
    echo "run: Tweakdock's scenario $scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$log" >&2; then
    echo "run: Tweakdock's run $modules called host positions that are not built (above)" >&2
    status=1
  fi
done
# The panel's pictures: all rows with the banner (187 high), and without the keyboard row
# (58 less) once the preferences dialog hid it, also after the restart (the row's switch
# read back from the "Tweakdock" section).
for picture in "tweakdock|tweakdock-panel|240 x 187" "tweakdock|tweakdock-locked|240 x 187" \
  "tweakdock|tweakdock-no-keyboard|240 x 129" "restart|tweakdock-restarted|240 x 129"; do
  IFS='|' read -r run name size <<<"$picture"
  if [ ! -s "out/$name.png" ] || ! grep -q "picture of 'Tweakdock' ($size) saved to out/$name.png" \
    "$TWEAKDOCK_RUN/$run.log"; then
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
# ---- Seekswap (scenarios/seekswap/): the recorded select action played back in a host of
# its own beside the core module, then a restart that reads its searches back. The
# searches of an earlier session are there first: the panel's, one last-used search of
# another kind and a history of three, each with a line no search writes.
SEEKSWAP_RUN="$(mktemp -d)"
mkdir -p "$SEEKSWAP_RUN/modules" "$SEEKSWAP_RUN/pipes"
for module in Seekswap QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$SEEKSWAP_RUN/modules/$module.aip"
done
SQ="$APPDATA/Brivel Graphics/Seekswap/LastUsed"
rm -rf "$SQ"
mkdir -p "$SQ"
printf '%s\n' 'art_kind: path' 'comment: from the last session' 'path_type_open: 0' >"$SQ/SQPanel"
printf '%s\n' 'art_kind: group' 'any_clipped: 0' >"$SQ/SQLastUsed07"
printf '%s\n' 'art_kind: group' 'group_clipping: 1' 'note: x' >"$SQ/SQHistory000"
printf '%s\n' 'art_kind: text' 'text_type_type: 2' >"$SQ/SQHistory001"
printf '%s\n' 'art_kind: any' 'any_effects_type: 4' >"$SQ/SQHistory002"
for run in "select|scenarios/seekswap/seekswap.qxs" "restart|scenarios/seekswap/restart.qxs"; do
  IFS='|' read -r name scenario <<<"$run"
  if ! QX_PIPE_DIR="$SEEKSWAP_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose \
    --plugins "$SEEKSWAP_RUN/modules" "$scenario" >"$SEEKSWAP_RUN/$name.log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$SEEKSWAP_RUN/$name.log" >&2 || true
    echo "run: Seekswap's scenario $scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$SEEKSWAP_RUN/$name.log" >&2; then
    echo "run: Seekswap's run $name called host positions that are not built (above)" >&2
    status=1
  fi
  # Each run read the searches and wrote them back as the searches' own text.
  if ! python3 - "$SQ" <<'PY'
import os
import sys

folder = sys.argv[1]
want = {
    "SQPanel": "art_kind: path\npath_type_open: 0\n",
    "SQLastUsed07": "art_kind: text\nany_clipped: 0\n",
    "SQHistory000": "art_kind: group\ngroup_clipping: 1\n",
    "SQHistory001": "art_kind: text\ntext_type_is: 1\ntext_type_type: 2\n",
    "SQHistory002": "art_kind: any\nany_effects_type: 1\n",
}
words = ["any", "group", "path", "guide", "raster", "linked", "symbol", "text", "mesh",
         "blend", "livepaint", "envelope", "symbolset", "compoundshape", "tilemosaic",
         "girthprint"]
for kind, word in enumerate(words):
    want.setdefault("SQLastUsed%02d" % kind, "art_kind: %s\n" % word)
failed = []
for name, text in sorted(want.items()):
    path = os.path.join(folder, name)
    got = open(path).read() if os.path.exists(path) else None
    if got != text:
        failed.append("%s holds %r, not %r" % (name, got, text))
extra = sorted(n for n in os.listdir(folder) if n.startswith("SQHistory") and n not in want)
if extra:
    failed.append("history files beyond the three: " + ", ".join(extra))
if failed:
    sys.exit("run: Seekswap's searches: " + "; ".join(failed))
PY
  then
    status=1
  fi
done
# The selections the actions left, from the drawings' records: every path that meets the
# artboard (the group's and the clip group's members too; not the guides, the star beyond
# the artboard nor the one in the locked layer), then two of the six symbol instances alone.
if ! python3 - out/seekswap-select-paths.svg out/seekswap-select.svg <<'PY'
import re
import sys

def selected(path):
    text = open(path).read()
    out = {}
    for ref, kind, attrs in re.findall(r'<qx:art ref="([^"]+)" type="(\d+)" attrs="([0-9a-f]+)"', text):
        out[ref] = (int(kind), int(attrs, 16) & 1 == 1)
    return out

failed = []
paths = selected(sys.argv[1])
for ref in ["star1", "star2", "sun", "moon", "pair1", "pair2", "backdrop"]:
    if not paths.get(ref, (0, False))[1]:
        failed.append(ref + " is not selected")
for ref in ["farstar", "lockedstar", "label1", "label2", "leaf1", "guide1", "guide2"]:
    if paths.get(ref, (0, False))[1]:
        failed.append(ref + " is selected")
symbols = selected(sys.argv[2])
chosen = sorted(r for r, (k, s) in symbols.items() if k == 13 and s)
if len(chosen) != 2:
    failed.append("%d symbol instances selected (%s), not 2" % (len(chosen), ", ".join(chosen)))
if any(s for r, (k, s) in symbols.items() if k == 2):
    failed.append("a path is still selected")
if failed:
    sys.exit("run: Seekswap's select actions: " + "; ".join(failed))
PY
then
  status=1
fi
if [ ! -s out/seekswap-select.png ]; then
  echo "run: Seekswap's playback made no picture out/seekswap-select.png" >&2
  status=1
fi
rm -rf "$SEEKSWAP_RUN"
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
# Guidlet beside QXHub and Vestora, in a host of its own with a companion peer of its own
# (scenarios/guidlet/guidlet.qxs, scenarios/guidlet/companion.txt): the pictures of its
# panel for the Offset and Block Shadow tools' announcements, the keys drawn in blue on the
# light theme and in yellow on the dark one, the AZERTY panel a button's row (27 units)
# shorter, the preferences dialog and the About box; and its answer, with "command" as an
# array, to the companion application's request to show the panel.
GUIDLET_RUN="$(mktemp -d)"
mkdir -p "$GUIDLET_RUN/plugins" "$GUIDLET_RUN/pipes"
for module in Guidlet QXHub Vestora; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$GUIDLET_RUN/plugins/$module.aip"
done
"$BUILD/platform/companion/qxcompanion" --dir "$GUIDLET_RUN/pipes" \
  --script scenarios/guidlet/companion.txt </dev/null >"$GUIDLET_RUN/companion.log" &
GUIDLET_COMPANION=$!
if ! QX_PIPE_DIR="$GUIDLET_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$GUIDLET_RUN/plugins" \
  scenarios/guidlet/guidlet.qxs >"$GUIDLET_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$GUIDLET_RUN/host.log" >&2 || true
  echo "run: Guidlet's scenario failed (above)" >&2
  status=1
fi
kill $GUIDLET_COMPANION 2>/dev/null || true
wait $GUIDLET_COMPANION 2>/dev/null || true
if grep -E "is not built|-> 'UNIM'" "$GUIDLET_RUN/host.log" >&2; then
  echo "run: Guidlet's run called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import os
import sys

from pngrows import png

out = sys.argv[1]
names = ["offset-picked", "offset-hover", "offset-drag", "block-shadow-hover", "block-shadow-drag",
         "dark", "preferences", "azerty", "about"]
missing = [n for n in names if not os.path.exists(os.path.join(out, "guidlet-%s.png" % n))]
if missing:
    sys.exit("run: Guidlet's pictures %s are missing" % missing)
light, dark = (4, 108, 204, 255), (255, 219, 0, 255)
def count(name, colour):
    _, _, rows = png(os.path.join(out, "guidlet-%s.png" % name))
    return sum(row.count(colour) for row in rows[40:])  # below the banner and the title
if count("block-shadow-drag", light) < 50 or count("block-shadow-drag", dark) > 0:
    sys.exit("run: Guidlet's Block Shadow page has no keys in the light theme's blue")
if count("dark", dark) < 50:
    sys.exit("run: Guidlet's page in the dark theme has no keys in yellow")
tall = png(os.path.join(out, "guidlet-block-shadow-drag.png"))[1]
short = png(os.path.join(out, "guidlet-azerty.png"))[1]
if tall - short != 27:
    sys.exit("run: Guidlet's panel without the User Manual button is %d units shorter, not 27"
             % (tall - short))
PY
then
  status=1
fi
if ! grep -q '^\[ui\] {"body":{"command":\[{"name":"activate_ui_element_result","success":true}\],"message_id":"main-job-guidlet"' \
  "$GUIDLET_RUN/companion.log"; then
  echo "run: the companion application got no answer from Guidlet on the ui pipe" >&2
  status=1
fi
rm -rf "$GUIDLET_RUN"
# ---- TracewiseNeo: the Circle by Points tool (scenarios/tracewise/circles.qxs)
# A run of its own (its tool choices stay out of the companion's reports checked above):
# three circles drawn by gestures, each a closed path whose anchors all lie on the circle
# the clicked points give (worked out here from the points) and include those points, and
# the wave's osculating circle at the point the Curvature Circle tool touched.
# Plays scenarios/tracewise/NAME.qxs with its log in the pipe folder, then wants each
# picture named after NAME: a failed run, a call of a host position not built or a missing
# picture fails the job.
tracewise_run() {
  local name="$1" log="$QX_PIPE_DIR/tracewise-$1.log" picture
  shift
  rm -f "out/tracewise-$name"*.png "out/tracewise-$name.svg"
  if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" "scenarios/tracewise/$name.qxs" \
    >"$log"; then
    cat "$log"
    echo "run: TracewiseNeo's $name scenario failed" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$log" >&2; then
    echo "run: TracewiseNeo's $name scenario called host positions that are not built (above)" >&2
    status=1
  fi
  for picture in "$@"; do
    if [ ! -s "$picture" ]; then
      echo "run: TracewiseNeo's $name scenario left no $picture" >&2
      status=1
    fi
  done
}
tracewise_run circles out/tracewise-circles.png out/tracewise-circles-view.png \
  out/tracewise-circles-preview.png out/tracewise-curvature-preview.png \
  "out/Tracewise About-01.png" out/TracewiseNeoLegal-01.png \
  out/TracewiseCBPPreferenceDLOG-01.png out/TracewiseCCPreferenceDLOG-01.png
if ! python3 - out/tracewise-circles.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
# The drawing's y runs down: the scenario's artwork point (x, y) is (x, -y) here.
def circumcircle(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    sq = [p[0] ** 2 + p[1] ** 2 for p in (a, b, c)]
    ox = (sq[0] * (b[1] - c[1]) + sq[1] * (c[1] - a[1]) + sq[2] * (a[1] - b[1])) / d
    oy = (sq[0] * (c[0] - b[0]) + sq[1] * (a[0] - c[0]) + sq[2] * (b[0] - a[0])) / d
    return (ox, oy), math.dist(a, (ox, oy))
first, cursor = (200, 60), (290, 140)
v = (cursor[0] - first[0], cursor[1] - first[1])
# Shift projects the cursor onto the 45-degree direction (down-right in the drawing).
u = (math.sqrt(0.5), math.sqrt(0.5))
d = v[0] * u[0] + v[1] * u[1]
second = (first[0] + d * u[0], first[1] + d * u[1])
wanted = [
    (((70, 80), 50), [(40, 40), (100, 120)]),
    ((((first[0] + second[0]) / 2, (first[1] + second[1]) / 2), d / 2), [first, second]),
    (circumcircle((60, 200), (340, 170), (200, 250)), [(60, 200), (340, 170), (200, 250)]),
]
anchors = []
for e in ET.parse(sys.argv[1]).getroot().iter():
    if not e.tag.endswith("path") or not e.get("id", "").startswith("qx-"):
        continue
    nums = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d"))]
    if "Z" not in e.get("d") or (len(nums) - 2) % 6:
        continue
    anchors.append([(nums[0], nums[1])] + [(nums[i], nums[i + 1]) for i in range(6, len(nums), 6)])
# The curvature circle: four anchors, one on the wave, its radius the wave's radius of
# curvature there, |B'|^3 / |B' x B''|, at the parameter found by sampling the wave.
wave = [(60, 200), (120, 120), (200, 280), (340, 170)]
def at(t, k=0):
    s = 1 - t
    if k == 0:
        w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
    elif k == 1:
        w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
    else:
        w = (6 * s, -12 * s + 6 * t, 6 * s - 12 * t, 6 * t)
    return (sum(a * p[0] for a, p in zip(w, wave)), sum(a * p[1] for a, p in zip(w, wave)))
samples = [(i / 20000, at(i / 20000)) for i in range(20001)]
def osculating(a):
    if len(a) != 5:  # four arcs: their starts and the closing end, the start again
        return False
    centre = ((a[0][0] + a[2][0]) / 2, (a[0][1] + a[2][1]) / 2)
    r = math.dist(a[0], centre)
    for p in a:
        t, q = min(samples, key=lambda s: math.dist(s[1], p))
        if math.dist(q, p) < 1e-2:
            d1, d2 = at(t, 1), at(t, 2)
            rho = math.hypot(*d1) ** 3 / abs(d1[0] * d2[1] - d1[1] * d2[0])
            return abs(r - rho) < 1e-2 * rho
    return False
if not any(osculating(a) for a in anchors):
    sys.exit("run: no osculating circle of the wave in %s" % sys.argv[1])
for (centre, r), points in wanted:
    def fits(a):
        return all(abs(math.dist(p, centre) - r) < 1e-6 * r for p in a) and all(
            min(math.dist(p, q) for q in a) < 1e-6 for p in points)
    if not any(fits(a) for a in anchors):
        sys.exit("run: no circle of radius %.4f about (%.4f, %.4f) through %s in %s"
                 % (r, centre[0], centre[1], points, sys.argv[1]))
PY
then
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
for scenario in scenarios/dotsmith/dotsmith.qxs scenarios/dotsmith/reopen.qxs \
  scenarios/dotsmith/select.qxs; do
  if ! QX_PIPE_DIR="$DOTSMITH_RUN" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$DOTSMITH_RUN/plugins" \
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
# The About box's picture was saved; the played-back action selected the two unlocked
# stippled arts and not the locked plate (the tree dumped after playing).
if ! python3 - "$DOTSMITH_RUN/log" out/dotsmith-about.png <<'PY'
import re, struct, sys
log = open(sys.argv[1]).read()
problems = []
after = log.split("dotsmith selection after playing", 1)
state = dict(re.findall(r'doc: 1 path "(\w+)" \[([^\]]*)\]', after[1])) if len(after) == 2 else {}
for name, want in (("shape", True), ("disc", True), ("plate", False)):
    if name not in state: problems.append(f"no {name} in the tree after playing the action")
    elif ("selected" in state[name].split(",")) != want:
        problems.append(f"{name} is {'not ' if want else ''}selected after playing the action")
try:
    head = open(sys.argv[2], "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 600 or h < 468:
        problems.append(f"the About box picture is {w} x {h}, not at least 600 x 468")
except (OSError, struct.error):
    problems.append("no picture of the About box")
for p in problems: print("run: Dotsmith: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$DOTSMITH_RUN"
# TracewiseNeo's Tangent Circle tool (scenarios/tracewise/tangent.qxs), a run of its own on
# a drawing of a ground and an arch: an anchored circle and one of the default radius set
# in the options dialog, each touching both paths (the centre at the radius from each by
# dense sampling, the paths perpendicular to the radius there), and pictures of the tool's
# two dialogs.
tracewise_run tangent out/tracewise-tangent.png out/tracewise-tangent-view.png \
  out/tracewise-tangent-preview.png "$QX_PICTURE_DIR/TracewiseTCPreferenceDLOG-01.png" \
  "$QX_PICTURE_DIR/TracewiseTCRadiusDLOG-01.png"
if ! python3 - out/tracewise-tangent.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
# The drawing's y runs down; the ground and the arch as drawn.
ground = [(40, 250), (40, 250), (360, 250), (360, 250)]
arch = [(40, 100), (140, 180), (260, 180), (360, 100)]
def at(c, t):
    s = 1 - t
    w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
    return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
def tangent(c, t):
    s = 1 - t
    w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
    return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
def nearest(c, p):
    # Dense sampling, refined by a golden-section search around the best sample.
    n = 20000
    k = min(range(n + 1), key=lambda i: math.dist(at(c, i / n), p))
    lo, hi = max(0, (k - 1) / n), min(1, (k + 1) / n)
    g = (math.sqrt(5) - 1) / 2
    for _ in range(100):
        a, b = hi - g * (hi - lo), lo + g * (hi - lo)
        if math.dist(at(c, a), p) < math.dist(at(c, b), p):
            hi = b
        else:
            lo = a
    t = (lo + hi) / 2
    q, v = at(c, t), tangent(c, t)
    d = math.dist(q, p)
    cosine = abs(v[0] * (q[0] - p[0]) + v[1] * (q[1] - p[1])) / (math.hypot(*v) * d)
    return d, q, cosine
circles = []
for e in ET.parse(sys.argv[1]).getroot().iter():
    if not e.tag.endswith("path") or not e.get("id", "").startswith("qx-"):
        continue
    nums = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d"))]
    if "Z" not in e.get("d") or (len(nums) - 2) % 6:
        continue
    anchors = [(nums[0], nums[1])] + [(nums[i], nums[i + 1]) for i in range(6, len(nums), 6)]
    a, b, c = anchors[:3]
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    sq = [p[0] ** 2 + p[1] ** 2 for p in (a, b, c)]
    o = ((sq[0] * (b[1] - c[1]) + sq[1] * (c[1] - a[1]) + sq[2] * (a[1] - b[1])) / d,
         (sq[0] * (c[0] - b[0]) + sq[1] * (a[0] - c[0]) + sq[2] * (b[0] - a[0])) / d)
    circles.append((o, math.dist(a, o), anchors))
def touches(o, r):
    for path in (ground, arch):
        d, q, cosine = nearest(path, o)
        if abs(d - r) > 1e-3 or cosine > 1e-3:
            return False
    return True
if len(circles) != 2 or not all(touches(o, r) for o, r, _ in circles):
    sys.exit("run: not two circles touching the ground and the arch in %s: %s"
             % (sys.argv[1], [(o, r) for o, r, _ in circles]))
# The anchored one touches the ground at the clicked x (an anchor there); the Shift one is
# of the default radius set in the options dialog.
if not any(any(abs(p[0] - 120) < 1e-3 and abs(p[1] - 250) < 1e-9 for p in a)
           for _, _, a in circles):
    sys.exit("run: no circle anchored on the ground at x = 120 in %s" % sys.argv[1])
if not any(abs(r - 55) < 1e-3 for _, r, _ in circles):
    sys.exit("run: no circle of the default radius 55 in %s" % sys.argv[1])
PY
then
  status=1
fi

# ---- TracewiseNeo: the tools' cursors (the circles run above)
# The Circle by Points tool over the editable layer shows the module's own crosshair, found
# by the host through the module's cursor table; no cursor id the module lacks was asked.
if ! grep -q "set cursor 16020 of Tracewise (Crosshair.svg)" "$QX_PIPE_DIR/tracewise-circles.log" ||
  grep -q "set cursor .*: no such cursor" "$QX_PIPE_DIR/tracewise-circles.log"; then
  echo "run: TracewiseNeo's tools did not show their own cursors" >&2
  status=1
fi

# ---- TintwellNeo (scenarios/tintwell/): Brightness/Contrast from its dialog as a live
# effect on a group of shapes (+40 / +25, Advanced shown, white ignored) and as a filter on
# a bar (-30 / -40, preview on) with options saved by name and loaded again, and on the
# title's text (+50 / 0); Shift to Color 50 % as a filter on a band, checked against the
# blend towards pure red; Invert as a filter on a photograph, then Temperature/Tint +60 on it
# as a live effect, checked pixel by pixel; Exposure +1 on the bar with its settings saved as
# an EAP file and loaded for another band (its notice answered); the About box's picture; in
# a host of its own beside the core module and an application-data folder of its own. The
# colours are checked against the transfer functions written out here, the instances'
# parameters in the saved drawing, the untouched art, and the reopened drawing's picture.
TINTWELL_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_RUN/plugins"
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_RUN/plugins/$module.aip"
done
# A profile whose Options folder exists (empty, so no built-in presets are installed):
# the scenario picks its saved options by their place in the list.
mkdir -p "$TINTWELL_RUN/appdata/Brivel Graphics/Tintwell/Options"
if ! APPDATA="$TINTWELL_RUN/appdata" QX_PIPE_DIR="$TINTWELL_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$TINTWELL_RUN/plugins" scenarios/tintwell/tintwell.qxs >>"$TINTWELL_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_RUN/log" >&2 || true
  echo "run: TintwellNeo's scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_RUN/log" >&2; then
  echo "run: TintwellNeo called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-before.png out/tintwell-after.png \
  out/tintwell-reopened.png out/tintwell-effects.svg out/tintwell-dialog.png \
  "$TINTWELL_RUN/appdata/Brivel Graphics/Tintwell/Options" out/tintwell-save-options.png \
  out/tintwell-manage-options.png out/tintwell-shift-dialog.png \
  out/tintwell-invert-dialog.png out/tintwell-temperature-dialog.png out/tintwell-about.png \
  out/tintwell-exposure-dialog.png out/tintwell-exposure-notice.png out/tintwell-exposure.svg \
  out/tintwell-exposure.EAP <<'PY'
import os, re, struct, sys
from pngrows import png
problems = []
def transfer(v, user_b, user_c):
    # The user's values divided in single precision, as the dialog does.
    f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
    b, c = f32(f32(user_b) / f32(255.0)), f32(f32(user_c) / f32(100.0))
    if c > 0: out = (v + b - 0.5) / (1 - c) + 0.5
    elif c < 0: out = (c + 1) * (v - 0.5) + 0.5 + b
    else: out = v + b
    return min(1.0, max(0.0, out))
try:
    _, _, before = png(sys.argv[1])
    _, _, after = png(sys.argv[2])
    _, _, reopened = png(sys.argv[3])
except (OSError, struct.error, KeyError):
    before = after = reopened = None
    problems.append("a picture of the drawing is missing")
if before and after:
    # (x, y, brightness, contrast); None: left as it was.
    for name, x, y, bc in (("blue", 60, 60, (40, 25)), ("orange", 160, 60, (40, 25)),
                           ("orange's stroke", 121, 60, (40, 25)),
                           ("white (ignored)", 260, 60, None), ("bar", 350, 120, (-30, -40)),
                           ("paper", 310, 230, None)):
        was, now = before[y][x][:3], after[y][x][:3]
        want = was if bc is None else tuple(
            round(255 * transfer(v / 255, *bc)) for v in was)
        if any(abs(a - b) > 1 for a, b in zip(now, want)):
            problems.append(f"{name} is {now}, not {want} (was {was})")
    # Shift to Color at 50 % towards pure red: each channel halfway to (255, 0, 0).
    was, now = before[200][100][:3], after[200][100][:3]
    want = tuple(v / 2 + t * 255 / 2 for v, t in zip(was, (1, 0, 0)))
    if any(abs(a - b) > 1 for a, b in zip(now, want)):
        problems.append(f"the band shifted to red is {now}, not {want} (was {was})")
    if reopened != after:
        problems.append("the reopened drawing renders another picture")
svg = open(sys.argv[4]).read()
def instance(name):
    # One instance's parameters: from its name up to the next instance's.
    at = svg.find(f'k="name" t="string" v="{name}"')
    if at < 0:
        return {}
    end = svg.find('k="name" t="string"', at + 1)
    return dict(re.findall(r'<qx:e k="(\w+)" t="(?:real|boolean|integer)" v="([^"]*)"',
                           svg[at:end if end > 0 else len(svg)]))
params = instance("Tintwell CS Brightness Contrast")
warmth = instance("Tintwell CS Temperature Tint")
if abs(float(warmth.get("temperature", "nan")) - 0.6) > 1e-6 or float(warmth.get("tint", "nan")) != 0:
    problems.append(f"the photograph's Temperature/Tint instance holds {warmth}")
for key, want in (("brightness", 40 / 255), ("contrast", 0.25), ("ignoreWhite", 1),
                  ("adjustFill", 1)):
    if key not in params or abs(float(params[key]) - want) > 1e-6:
        problems.append(f"the instance's {key} is {params.get(key)}, not {want}")
# The title's characters by the filter (+50 / 0), every glyph run of it.
fills = re.findall(r'<text [^>]*fill="#(\w{6})"', svg)
want = tuple(round(255 * transfer(v / 255, 50, 0)) for v in (51, 102, 153))
if not fills or any(abs(int(f[i:i + 2], 16) - w) > 1 for f in fills
                    for i, w in zip((0, 2, 4), want)):
    problems.append(f"the title's fills are {fills}, not {want}")
if before and after:
    # The photograph (x 20..140, y 240..330) inverted channel by channel, then warmed by
    # Temperature/Tint +60 (its channel curves written out here), and the paper around it
    # left alone.
    f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
    t = f32(0.6)
    gain, exponent, scale = f32(f32(0.6) * t), 1 + t, 1 / ((1 + t) * (1 + t))
    term = lambda x: (1 - x * x) * gain * x * scale
    warm_red = [int((1 - (1 - i / 255) ** exponent - term(i / 255)) * 255 + 0.5)
                for i in range(256)]
    warm_blue = [int(((i / 255) ** exponent + term(i / 255)) * 255 + 0.5) for i in range(256)]
    warm = (warm_red, list(range(256)), warm_blue)
    for y in range(242, 328, 3):
        for x in range(22, 138, 3):
            want = tuple(warm[k][255 - v] for k, v in enumerate(before[y][x][:3]))
            if any(abs(a - b) > 1 for a, b in zip(after[y][x][:3], want)):
                problems.append(f"the photograph at {x}, {y} is {after[y][x][:3]}, not {want}")
                break
    if any(before[y][x] != after[y][x] for y in (236, 334) for x in range(22, 138, 3)):
        problems.append("the paper beside the photograph changed")
if svg.count('v="Tintwell CS Brightness Contrast"') != 1:
    problems.append("not one Brightness/Contrast instance in the saved drawing")
stops = re.search(r'<linearGradient id="qx-gradient"[^>]*><stop offset="0" stop-color="#(\w{6})"',
                  svg)
want = "".join("%02x" % round(255 * transfer(v / 255, 40, 25)) for v in (40, 80, 160))
if not stops or stops.group(1) != want:
    problems.append(f"the gradient's first stop is {stops and stops.group(1)}, not {want}")
try:
    head = open(sys.argv[5], "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 400 or h < 400:
        problems.append(f"the dialog's picture is {w} x {h}, not at least 400 x 400")
except (OSError, struct.error):
    problems.append("no picture of the Brightness/Contrast dialog")
# The options saved by name: the effect dialog's, Ignore White on; Fill and Stroke on.
try:
    saved = open(os.path.join(sys.argv[6], "Warm print")).read().splitlines()
    for line in ("/ignoreWhite 1", "/adjustFill 1", "/adjustStroke 1"):
        if line not in saved:
            problems.append(f"the saved options lack the line {line}")
    if len([l for l in saved if l.startswith("/")]) != 30:
        problems.append("the saved options do not hold thirty keys")
except OSError:
    problems.append("no options file saved as 'Warm print'")
# Exposure +1 on the bar, saved as an EAP file (version 1, then exposure, offset and gamma
# as big-endian floats), and loaded for the band kept in violet (the notice answered): both
# fills are the sRGB curve undone, doubled and encoded again.
def exposed(v, e):
    u = v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    x = 2 ** e * u
    return min(1.0, 12.92 * x if x <= 0.0031308049535603713 else 1.055 * x ** (1 / 2.4) - 0.055)
try:
    eap = open(sys.argv[16], "rb").read()
    if eap != b"\x00\x01" + struct.pack(">fff", 1.0, 0.0, 1.0):
        problems.append(f"the saved EAP file holds {eap.hex()}")
    exposure_svg = open(sys.argv[15]).read()
    for name, was in (("bar", (153, 204, 102)), ("keep", (128, 64, 192))):
        m = re.search(r'id="%s"[^>]* fill="#(\w{6})"' % name, exposure_svg)
        want = [round(255 * exposed(v / 255, 1)) for v in was]
        got = [int(m.group(1)[i:i + 2], 16) for i in (0, 2, 4)] if m else None
        if not got or any(abs(a - b) > 1 for a, b in zip(got, want)):
            problems.append(f"the {name} after Exposure +1 is {got}, not {want}")
except OSError:
    problems.append("no EAP file or drawing of the Exposure runs")
for picture in sys.argv[7:15]:
    if not os.path.exists(picture) or open(picture, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        problems.append(f"no picture {picture}")
for p in problems: print("run: TintwellNeo: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_RUN"
# ---- TintwellNeo on fills of several colours (scenarios/tintwell/shaded.qxs): a band
# shaded by two colour points adjusted by the Brightness/Contrast filter, a square shaded by
# one by the live effect, in a host of its own beside the core module. Checked: each point's
# colour in the saved drawing and in the picture against the transfer function, the paper
# and the rest untouched, the reopened drawing rendering alike.
TINTWELL_SHADED_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_SHADED_RUN/plugins" "$TINTWELL_SHADED_RUN/appdata"
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_SHADED_RUN/plugins/$module.aip"
done
if ! APPDATA="$TINTWELL_SHADED_RUN/appdata" QX_PIPE_DIR="$TINTWELL_SHADED_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_SHADED_RUN/plugins" \
  scenarios/tintwell/shaded.qxs >"$TINTWELL_SHADED_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_SHADED_RUN/log" >&2 || true
  echo "run: TintwellNeo's shaded-fill scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_SHADED_RUN/log" >&2; then
  echo "run: TintwellNeo's shaded-fill scenario called host positions that are not built" >&2
  status=1
fi
# What another viewer shows of the saved drawing (librsvg).
rsvg-convert -o "$TINTWELL_SHADED_RUN/viewer.png" out/tintwell-shaded.svg 2>/dev/null || true
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-shaded-before.png out/tintwell-shaded.png \
  out/tintwell-shaded-reopened.png out/tintwell-shaded.svg "$TINTWELL_SHADED_RUN/viewer.png" <<'PY'
import re, struct, sys
from pngrows import png
problems = []
def transfer(v, user_b=40, user_c=25):
    f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
    b, c = f32(f32(user_b) / f32(255.0)), f32(f32(user_c) / f32(100.0))
    out = (v + b - 0.5) / (1 - c) + 0.5 if c > 0 else v + b
    return min(1.0, max(0.0, out))
try:
    _, _, before = png(sys.argv[1])
    _, _, after = png(sys.argv[2])
    _, _, reopened = png(sys.argv[3])
except (OSError, struct.error, KeyError):
    before = after = reopened = None
    problems.append("a picture of the shaded drawing is missing")
# The points as the scenario placed them (fractions of each shape's bounds) and their
# colours; by a point the picture shows its colour.
points = (("the band's left point", 90, 200, (0.8, 0.2, 0.1)),
          ("the band's right point", 230, 200, (0.1, 0.3, 0.9)),
          ("the square", 60, 60, (0.2, 0.6, 0.4)))
if before and after:
    for name, x, y, colour in points:
        was, now = before[y][x][:3], after[y][x][:3]
        given = tuple(round(255 * v) for v in colour)
        want = tuple(round(255 * transfer(v)) for v in colour)
        if any(abs(a - b) > 1 for a, b in zip(was, given)):
            problems.append(f"{name} was drawn {was}, not {given}")
        if any(abs(a - b) > 1 for a, b in zip(now, want)):
            problems.append(f"{name} is {now}, not {want}")
    for name, x, y in (("paper", 310, 230), ("bar", 350, 120)):
        if before[y][x] != after[y][x]:
            problems.append(f"the {name} changed")
    if reopened != after:
        problems.append("the reopened shaded drawing renders another picture")
try:
    _, _, viewer = png(sys.argv[5])
    for name, x, y, colour in points:
        want = tuple(round(255 * transfer(v)) for v in colour)
        if any(abs(a - b) > 2 for a, b in zip(viewer[y][x][:3], want)):
            problems.append(f"a viewer shows {name} {viewer[y][x][:3]}, not {want}")
except (OSError, struct.error, KeyError):
    problems.append("no viewer's picture of the shaded drawing")
svg = open(sys.argv[4]).read()
if svg.count('v="Tintwell CS Brightness Contrast"') != 1:
    problems.append("not one Brightness/Contrast instance in the shaded drawing")
# The band's points as the drawing keeps them: where they were, each colour adjusted; the
# square's source keeps its colour (the live effect shows the adjusted one).
def kept(ref):
    m = re.search(r'<qx:art ref="%s".*?k="qx:smoothShading" t="array">(.*?)</qx:e></qx:dict>'
                  % ref, svg, re.S)
    return re.findall(r'<qx:e t="real" v="([^"]*)"/><qx:e t="real" v="([^"]*)"/>'
                      r'<qx:e t="color" v="1 ([^"]*) 0"/>', m.group(1)) if m else []
band = kept("keep")
want = [(0.25, 0.5, (0.8, 0.2, 0.1)), (0.75, 0.5, (0.1, 0.3, 0.9))]
if len(band) != 2 or any(
        (float(u), float(v)) != (wu, wv) or
        any(abs(float(g) - transfer(c)) > 1e-6 for g, c in zip(rgb.split(), colour))
        for (u, v, rgb), (wu, wv, colour) in zip(band, want)):
    problems.append(f"the band's saved points are {band}")
square = kept("blue")
if len(square) != 1 or [float(x) for x in square[0][2].split()] != [0.2, 0.6, 0.4]:
    problems.append(f"the square's own point is {square}")
for p in problems: print("run: TintwellNeo shaded fills: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_SHADED_RUN"
# ---- Seekswap's search panel (scenarios/seekswap/panel.qxs, panel-plain.qxs), in a host of
# its own beside the core module with an application-data folder of its own: the panel
# shown from its menu item, a search of kind Path built through its popups (a Fill row whose
# Color sub-row took a colour through the swatch's colour picker, a Shape row of stars with
# at least 5 points), saved through Save Search, listed in the flyout and loaded back after
# a change; the preferences dialog's picture; then the host started again without banners,
# where the fill's paint becomes a gradient chosen through the gradient picker. Checked: no host position that
# is not built; the saved file holds that search and equals the panel's search at
# shut-down; the pictures' sizes follow the panel's height max(R, 70) + 331 or 168, less
# 16 without banners.
SEEKSWAP_PANEL_RUN="$(mktemp -d)"
mkdir -p "$SEEKSWAP_PANEL_RUN/modules" "$SEEKSWAP_PANEL_RUN/pipes" "$SEEKSWAP_PANEL_RUN/appdata"
for module in Seekswap QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$SEEKSWAP_PANEL_RUN/modules/$module.aip"
done
for scenario in scenarios/seekswap/panel.qxs scenarios/seekswap/panel-plain.qxs; do
  log="$SEEKSWAP_PANEL_RUN/$(basename "$scenario" .qxs).log"
  if ! APPDATA="$SEEKSWAP_PANEL_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_PANEL_RUN/pipes" \
    "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$SEEKSWAP_PANEL_RUN/modules" \
    --preferences "$SEEKSWAP_PANEL_RUN/preferences.txt" "$scenario" >"$log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$log" >&2 || true
    echo "run: Seekswap's panel scenario $scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$log" >&2; then
    echo "run: Seekswap's panel run $scenario called host positions that are not built (above)" >&2
    status=1
  fi
  # The panel's search as the first run left it (the second run changes it).
  if [ "$scenario" = scenarios/seekswap/panel.qxs ]; then
    cp "$SEEKSWAP_PANEL_RUN/appdata/Brivel Graphics/Seekswap/LastUsed/SQPanel" \
      "$SEEKSWAP_PANEL_RUN/first-panel-search" 2>/dev/null || true
  fi
done
if ! PYTHONPATH="$SCRIPTS" python3 - "$SEEKSWAP_PANEL_RUN/appdata/Brivel Graphics/Seekswap" \
  "$SEEKSWAP_PANEL_RUN/first-panel-search" <<'PY'
import os
import sys

from pngrows import png

folder = sys.argv[1]
failed = []
saved_path = os.path.join(folder, "UserSettings", "Main Job Stars")
panel_path = sys.argv[2]
saved = open(saved_path).read() if os.path.exists(saved_path) else ""
panel = open(panel_path).read() if os.path.exists(panel_path) else ""
lines = saved.splitlines()
def value(key):
    for i, line in enumerate(lines):
        if line.startswith(key + ":"):
            return line[len(key) + 1:].strip(), i
    return None, -1
want = {"art_kind": "path", "path_fill_mode": "2", "path_shape_type": "5"}
for key, text in want.items():
    if value(key)[0] != text:
        failed.append("the saved search's %s is %r, not %r" % (key, value(key)[0], text))
if value("path_shape_starpoints_min")[0] is None or float(value("path_shape_starpoints_min")[0]) != 5:
    failed.append("the saved search's star points do not start at 5")
# The colour the picker gave: the swatch's RGB (1, 0.5, 0) on the fill's Color row.
_, at = value("path_fill_color_def")
colour = {}
for line in lines[at + 1:at + 6] if at >= 0 else []:
    if ":" in line:
        k, v = line.strip().split(":", 1)
        colour[k] = v.strip()
if colour.get("color_type") != "rgb" or abs(float(colour.get("red", "-1")) - 1) > 1e-6 \
        or abs(float(colour.get("green", "-1")) - 0.5) > 1e-6 \
        or abs(float(colour.get("blue", "-1"))) > 1e-6:
    failed.append("the saved fill colour is %r, not RGB (1, 0.5, 0)" % colour)
if not saved or saved != panel:
    failed.append("the search loaded back differs from the saved one")
# Rows: Fill, its Color, "Add Fill Attribute" (27 each), 9, Shape (54), 9, "Add Attribute".
rows = 27 * 3 + 9 + 54 + 9 + 27
heights = {
    "out/seekswap-panel.png": 70 + 331, "out/seekswap-panel-shut.png": 70 + 168,
    "out/seekswap-panel-search.png": rows + 331, "out/seekswap-panel-loaded.png": rows + 331,
    "out/seekswap-panel-changed.png": 54 + 9 + 27 + 331,
    "out/seekswap-panel-plain.png": rows + 331 - 16,
    "out/seekswap-panel-plain-shut.png": rows + 168 - 16,
}
for picture, height in heights.items():
    if not os.path.exists(picture):
        failed.append("no picture " + picture)
        continue
    w, h, _ = png(picture)
    if (w, h) != (422, height):
        failed.append("%s is %d x %d, not 422 x %d" % (picture, w, h, height))
for dialog in ("out/seekswap-save-search.png", "out/seekswap-preferences.png",
               "out/seekswap-gradient-picker.png", "out/seekswap-panel-gradient.png"):
    if not os.path.exists(dialog):
        failed.append("no picture " + dialog)
# The second run's fill took the gradient through the picker.
second = open(os.path.join(folder, "LastUsed", "SQPanel")).read()
if "path_fill_mode: 3" not in second or "path_fill_gradient_type: 0" not in second:
    failed.append("the fill's gradient chosen through the picker is not in the panel's search")
if failed:
    sys.exit("run: Seekswap's panel: " + "; ".join(failed))
PY
then
  status=1
fi
rm -rf "$SEEKSWAP_PANEL_RUN"
# ---- Dotsmith's Stipple dialog (scenarios/dotsmith/dotsmith.qxs): its picture was saved
# while it was open, and the shape's instance keeps what was set in it: the point added in
# the middle of the curve and dragged up (three points, the middle one high), scaling by
# tone and Clip to Object; the disc's dot size typed in the dialog, a blend step between
# the disc and the plate, and the plate scaled with its dots.
if ! python3 - out/dotsmith-stipple.svg out/dotsmith-stipple-dialog.png <<'PY'
import re, struct, sys
svg = open(sys.argv[1]).read()
problems = []
curves = [c for c in re.findall(r'dotsizecurvepts" t="array">((?:<qx:e t="integer" v="-?\d+"/>)+)', svg)]
points = [[int(v) for v in re.findall(r'v="(-?\d+)"', c)] for c in curves]
if not any(p[0] == 3 and p[3] > 100 and p[4] > 200 for p in points):
    problems.append("no instance keeps the dragged curve point (%s)" % [p[:7] for p in points])
if 'cliptoobject" t="boolean" v="1"' not in svg:
    problems.append("no instance clips to its object")
# The disc's dots set to 4 points in the dialog, the plate's 6 scaled by 1.5, the blend
# step halfway between the disc's and the plate's before the scaling.
sizes = {}
for m in re.finditer(r'<qx:art ref="(\w+)"', svg):
    d = re.search(r'k="dotsize" t="real" v="([^"]+)"', svg[m.end():])
    if d: sizes.setdefault(m.group(1), float(d.group(1)))
for name, want in (("disc", 4), ("step", 5), ("plate", 9)):
    if abs(sizes.get(name, -1) - want) > 1e-9:
        problems.append(f"the {name}'s dots are {sizes.get(name)} points, not {want}")
try:
    head = open(sys.argv[2], "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 300 or h < 500:
        problems.append(f"the Stipple dialog's picture is {w} x {h}, not at least 300 x 500")
except (OSError, struct.error):
    problems.append("no picture of the Stipple dialog")
for p in problems: print("run: Dotsmith: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# TracewiseNeo's Perpendicular Line and Tangent Line tools (scenarios/tracewise/lines.qxs),
# a run of its own on a drawing of two curves, two circles and a straight base, adding
# points set in the tools' options dialog: the common normal of the curves (perpendicular
# to both by dense sampling, an anchor added at each end, the curves' shapes kept), the
# common tangent of the circles (touching both), and 32 randomized lines spread along the
# base (upright, evenly spaced, lengths within the variation), with pictures.
tracewise_run lines out/tracewise-lines.png out/tracewise-lines-view.png \
  out/tracewise-lines-normal.png out/tracewise-lines-tangent.png \
  out/tracewise-lines-multiple.png "$QX_PICTURE_DIR/TracewisePLTLPreferenceDLOG-01.png"
if ! python3 - out/tracewise-lines.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
# The drawing's y runs down; the two curves as drawn.
arch = [(40, 60), (140, 140), (260, 140), (360, 60)]
bowl = [(50, 260), (150, 190), (270, 200), (360, 250)]
def at(c, t):
    s = 1 - t
    w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
    return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
def tangent(c, t):
    s = 1 - t
    w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
    return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
def nearest(cubics, p):
    # Dense sampling, refined by a golden-section search around the best sample; the
    # distance and the path's direction there.
    best = None
    for c in cubics:
        n = 4000
        k = min(range(n + 1), key=lambda i: math.dist(at(c, i / n), p))
        lo, hi = max(0, (k - 1) / n), min(1, (k + 1) / n)
        g = (math.sqrt(5) - 1) / 2
        for _ in range(100):
            a, b = hi - g * (hi - lo), lo + g * (hi - lo)
            if math.dist(at(c, a), p) < math.dist(at(c, b), p):
                hi = b
            else:
                lo = a
        t = (lo + hi) / 2
        d = math.dist(at(c, t), p)
        if best is None or d < best[0]:
            best = (d, tangent(c, t))
    return best
def cubics(d):
    # The absolute M, L, C and Z of the saved drawing as cubics; the anchors.
    tokens = re.findall(r"[MLCZ]|-?[\d.]+(?:e-?\d+)?", d)
    out, anchors, i, start, cur = [], [], 0, None, None
    while i < len(tokens):
        op = tokens[i]
        i += 1
        if op == "Z":
            if cur != start:
                out.append([cur, cur, start, start])
            continue
        n = {"M": 2, "L": 2, "C": 6}[op]
        v = [float(x) for x in tokens[i:i + n]]
        i += n
        pts = [(v[k], v[k + 1]) for k in range(0, n, 2)]
        if op == "M":
            start = cur = pts[0]
        elif op == "L":
            out.append([cur, cur, pts[0], pts[0]])
            cur = pts[0]
        else:
            out.append([cur] + pts)
            cur = pts[2]
        anchors.append(cur)
    return out, anchors
paths = {}
lines = []
for e in ET.parse(sys.argv[1]).getroot().iter():
    if not e.tag.endswith("path"):
        continue
    c, a = cubics(e.get("d"))
    if e.get("id", "").startswith("qx-"):
        if len(c) == 1:
            lines.append((c[0][0], c[0][3]))
    else:
        paths[e.get("id")] = (c, a)
def angle_cos(v, w):
    return abs(v[0] * w[0] + v[1] * w[1]) / (math.hypot(*v) * math.hypot(*w))
def meets(path, p, q, along):
    d, v = nearest(path, p)
    c = angle_cos(v, (q[0] - p[0], q[1] - p[1]))
    return d < 1e-6 and (c > 1 - 1e-8 if along else c < 1e-4)
problems = []
normal = [l for l in lines if meets([arch], l[0], l[1], False) and meets([bowl], l[1], l[0], False)]
if len(normal) != 1:
    problems.append("no common normal of the arch and the bowl")
else:
    for name, curve, end in (("arch", arch, normal[0][0]), ("bowl", bowl, normal[0][1])):
        c, anchors = paths[name]
        if len(anchors) != 3 or min(math.dist(a, end) for a in anchors) > 1e-6:
            problems.append("no anchor added to the %s at the line's end" % name)
        if any(nearest([curve], a)[0] > 1e-6 for a in anchors):
            problems.append("the %s lost its shape" % name)
rings = [paths["small"][0], paths["large"][0]]
if not any(meets(rings[0], a, b, True) and meets(rings[1], b, a, True) for a, b in lines):
    problems.append("no common tangent of the two circles")
# The base (y 490 from x 40 to 360) and the single line pulled up by 40.
base = sorted((l for l in lines if abs(l[0][1] - 490) < 1e-9), key=lambda l: l[0][0])
lengths = [math.dist(a, b) for a, b in base]
if len(base) != 32:
    problems.append("%d lines on the base, not 32" % len(base))
elif (any(abs(a[0] - (40 + i * 320 / 31)) > 5e-3 or abs(b[0] - a[0]) > 1e-9 or b[1] >= 490
          for i, (a, b) in enumerate(base))
      or any(not 20 < d <= 40 + 1e-9 for d in lengths) or max(lengths) - min(lengths) < 1):
    problems.append("the base's lines are not upright, evenly spaced and randomized in length: %s"
                    % base)
if any(abs(a[1] - 490) > 1e-9 for a in paths["base"][1]) or len(paths["base"][1]) != 32:
    problems.append("the base did not get its 30 anchors on its line")
if problems:
    sys.exit("run: %s in %s" % ("; ".join(problems), sys.argv[1]))
PY
then
  status=1
fi
# ---- Scatterly's panel edits (scenarios/scatterly/panel-edits.qxs), a run of its own: it
# must pass and call no position the host lacks.
rm -f out/scatterly-reference-point.svg out/scatterly-reference-point.png \
  out/scatterly-panel-reference-point.png out/scatterly-color-list.svg out/scatterly-color-list.png \
  out/scatterly-panel-color-list.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/panel-edits.qxs \
  >"$QX_PIPE_DIR/scatterly-panel-edits.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-panel-edits.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-panel-edits.log" >&2
  echo "run: Scatterly's panel edits failed (above)" >&2
  status=1
fi
# Scatterly's reference point (panel-edits.qxs): the
# rotation range typed into the panel (10 to 20 degrees) and the absolute point set by the
# Reference Point Setter's click beside the first square's top left anchor (30, -30 in
# artwork coordinates, snapped onto it). Randomize turned each square by its own angle in
# that range about that point: every anchor of the saved drawing is the drawn square's
# anchor turned by the square's angle about (30, -30).
if ! python3 - <<'PY'
import math
import sys
import xml.etree.ElementTree as ET

QX = "{urn:qx:host-document:1}"
SVG = "{http://www.w3.org/2000/svg}"
failed = []
drawn = {r.get("id"): r for r in ET.parse("scenarios/scatterly/scatterly.svg").getroot().iter(SVG + "rect")}
arts = {a.get("ref"): a for a in ET.parse("out/scatterly-reference-point.svg").getroot().iter(QX + "art")}
px, py = 30.0, -30.0
for i in range(1, 6):
    ref = "s%d" % i
    entry = next((e for e in arts[ref].iter(QX + "e") if e.get("k") == "BBAccumRotation"), None)
    turn = float(entry.get("v")) if entry is not None else 0.0
    if not math.radians(10) - 1e-9 <= turn <= math.radians(20) + 1e-9:
        failed.append("%s turned by %.4f degrees, not within 10 to 20" % (ref, math.degrees(turn)))
        continue
    r = drawn[ref]
    x, y, w, h = (float(r.get(k)) for k in ("x", "y", "width", "height"))
    before = [(x, -y), (x + w, -y), (x + w, -y - h), (x, -y - h)]
    numbers = [float(v) for v in arts[ref].get("geom").split()]
    after = [(numbers[k], numbers[k + 1]) for k in range(0, len(numbers), 6)]
    c, s = math.cos(turn), math.sin(turn)
    for (ax, ay), (bx, by) in zip(before, after):
        ex, ey = px + c * (ax - px) - s * (ay - py), py + s * (ax - px) + c * (ay - py)
        if math.hypot(ex - bx, ey - by) > 1e-6:
            failed.append("%s's anchor (%g, %g) went to (%g, %g), not about the point to (%g, %g)"
                          % (ref, ax, ay, bx, by, ex, ey))
            break
if failed:
    sys.exit("run: Scatterly's reference point: " + "; ".join(failed))
PY
then
  status=1
fi
for picture in out/scatterly-reference-point.png out/scatterly-panel-reference-point.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Scatterly's reference point left no picture $picture" >&2
    status=1
  fi
done
# Scatterly's colour list (panel-edits.qxs): "Art" took the circles'
# blue and the card's green into the Color kind's list, and Randomize gave each of the
# five squares one of those two colours (read back from the saved drawing).
if ! python3 - <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
fills = {p.get("id"): p.get("fill") for p in ET.parse("out/scatterly-color-list.svg").getroot().iter(SVG + "path")}
squares = [fills.get("s%d" % i) for i in range(1, 6)]
if not all(f in ("#3a7bd5", "#5aa469") for f in squares):
    sys.exit("run: Scatterly's colour list: the squares got %s, not the list's two colours" % squares)
PY
then
  status=1
fi
if [ ! -s out/scatterly-panel-color-list.png ] || [ ! -s out/scatterly-color-list.png ]; then
  echo "run: Scatterly's colour list left no picture of the panel or the drawing" >&2
  status=1
fi
# ---- Huefinder beside QXHub, in a host of its own with a companion peer of its own
# (scenarios/huefinder/huefinder.qxs, scenarios/huefinder/companion.txt): its menus, its
# Swap Channels filter and live effect registered (the host's log, the effect applied from
# the Effect menu), the About box's picture and its "Learn" (the topic on the tray pipe),
# "Huefinder Select Effects" recorded while the host records and its selection saved, an
# unload and reload with every item still answering, and its answer to
# "activate_ui_element" on the ui pipe (the message for another product unanswered).
HUEFINDER_RUN="$(mktemp -d)"
mkdir -p "$HUEFINDER_RUN/plugins" "$HUEFINDER_RUN/pipes"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEFINDER_RUN/plugins/$module.aip"
done
rm -f out/huefinder-about.png out/huefinder-selected.svg
"$BUILD/platform/companion/qxcompanion" --dir "$HUEFINDER_RUN/pipes" \
  --script scenarios/huefinder/companion.txt </dev/null >"$HUEFINDER_RUN/companion.log" &
HUEFINDER_COMPANION=$!
if ! QX_PIPE_DIR="$HUEFINDER_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEFINDER_RUN/plugins" \
  scenarios/huefinder/huefinder.qxs >"$HUEFINDER_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEFINDER_RUN/host.log" >&2 || true
  echo "run: Huefinder's scenario failed (above)" >&2
  status=1
fi
kill $HUEFINDER_COMPANION 2>/dev/null || true
wait $HUEFINDER_COMPANION 2>/dev/null || true
if grep -E "is not built|-> 'UNIM'" "$HUEFINDER_RUN/host.log" >&2; then
  echo "run: Huefinder's run called host positions that are not built (above)" >&2
  status=1
fi
for line in "Huefinder: filter suite: AddFilter -> 0" \
  "effects: 'Huefinder Swap Channels' applied to 1 art" \
  "effects: cyan 1 Huefinder Swap Channels" \
  "host: action recorded: Huefinder Select Effects"; do
  if ! grep -qxF "$line" "$HUEFINDER_RUN/host.log"; then
    echo "run: Huefinder's run lacks the host's line: $line" >&2
    status=1
  fi
done
if [ "$(grep -c "^host app: menu item 'Huefinder Select Effects' chosen" "$HUEFINDER_RUN/host.log")" -ne 2 ]; then
  echo "run: Huefinder's Select Effects did not answer before and after the reload" >&2
  status=1
fi
if [ "$(grep -c '^\[tray\] {"body":"hfnd2:95338717-6138-4d1d-900d-7c417fc2027d","header":{"recipient":"tray"}}$' \
  "$HUEFINDER_RUN/companion.log")" -ne 2 ]; then
  echo "run: Huefinder's About box and Learn item did not send its topic to the tray" >&2
  status=1
fi
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-huefinder"' \
  "$HUEFINDER_RUN/companion.log" || grep -q '"message_id":"main-job-other"' "$HUEFINDER_RUN/companion.log"; then
  echo "run: the companion application got no answer from Huefinder on the ui pipe, or one for another product" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import os
import re
import sys

from pngrows import png

out = sys.argv[1]
width, height, rows = png(os.path.join(out, "huefinder-about.png"))
if (width, height) != (600, 515):
    sys.exit("run: Huefinder's About box is %d x %d, not 600 x 515" % (width, height))
# The splash's four ink bands, and the texts drawn in light grey over its ground.
for x, ink in ((75, (0, 174, 239)), (225, (236, 0, 140)), (375, (255, 242, 0))):
    if rows[100][x][:3] != ink:
        sys.exit("run: Huefinder's splash lacks its ink band at x = %d" % x)
if not any(px[0] > 150 and px[0] == px[1] == px[2] for row in rows[425:465] for px in row):
    sys.exit("run: Huefinder's About box shows no texts")
svg = open(os.path.join(out, "huefinder-selected.svg")).read()
attrs = dict(re.findall(r'<qx:art ref="(cyan|magenta)" type="2" attrs="(\d+)"', svg))
if attrs != {"cyan": "1", "magenta": "0"}:
    sys.exit("run: Huefinder Select Effects selected %s, not the cyan square alone" % attrs)
if 'v="Huefinder Swap Channels"' not in svg:
    sys.exit("run: the saved drawing does not carry Huefinder Swap Channels")
PY
then
  status=1
fi
rm -rf "$HUEFINDER_RUN"
# ---- Mottlex (scenarios/mottlex/): in a host of its own after QXHub and Vestora (file names
# set the load order), with a companion peer of its own: the maker's shared groups made
# once (by Vestora), "Texture Effects" disabled without a document and enabled on the
# meadow drawing, where it selects the textured far hill and not the locked textured near
# hill or the crown selected before, the About box's
# picture, the companion's request answered on the ui pipe, and a preference stored out of
# range read back in range, also by a new host on the saved preferences. The first start
# writes the texture library (seven samples and Noise, eight side files of 401,576 bytes);
# the Texture panel's picture, its category filter and Next; the restart reads the side
# files instead of writing them (only Noise's is written at every load).
MOTTLEX_RUN="$(mktemp -d)"
MOTTLEX_TEXTURES="$APPDATA/Brivel Graphics/Mottlex/Textures"
rm -rf "$APPDATA/Brivel Graphics/Mottlex"
mkdir -p "$MOTTLEX_RUN/plugins" "$MOTTLEX_RUN/pipes"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_RUN/plugins/3Mottlex.aip"
"$BUILD/platform/companion/qxcompanion" --dir "$MOTTLEX_RUN/pipes" \
  --script scenarios/mottlex/companion.txt </dev/null >"$MOTTLEX_RUN/companion.log" &
MOTTLEX_COMPANION=$!
if ! QX_PIPE_DIR="$MOTTLEX_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_RUN/plugins" \
  --preferences "$MOTTLEX_RUN/preferences" scenarios/mottlex/mottlex.qxs >"$MOTTLEX_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_RUN/host.log" >&2 || true
  echo "run: Mottlex's scenario failed (above)" >&2
  status=1
fi
kill $MOTTLEX_COMPANION 2>/dev/null || true
wait $MOTTLEX_COMPANION 2>/dev/null || true
(cd "$MOTTLEX_TEXTURES/Metadata" 2>/dev/null && stat -c '%n|%y' -- *.txmeta) >"$MOTTLEX_RUN/sides-before" || true
if ! QX_PIPE_DIR="$MOTTLEX_RUN/pipes" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_RUN/plugins" \
  --preferences "$MOTTLEX_RUN/preferences" scenarios/mottlex/restart.qxs >"$MOTTLEX_RUN/restart.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_RUN/restart.log" >&2 || true
  echo "run: Mottlex's restart on the saved preferences failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$MOTTLEX_RUN/host.log" "$MOTTLEX_RUN/restart.log" >&2; then
  echo "run: Mottlex's run called host positions that are not built (above)" >&2
  status=1
fi
(cd "$MOTTLEX_TEXTURES/Metadata" 2>/dev/null && stat -c '%n|%y' -- *.txmeta) >"$MOTTLEX_RUN/sides-after" || true
if ! python3 - "$MOTTLEX_RUN/host.log" out/mottlex-about.png out/mottlex-meadow.svg \
  "$MOTTLEX_TEXTURES" "$MOTTLEX_RUN/sides-before" "$MOTTLEX_RUN/sides-after" "$MOTTLEX_RUN/preferences" <<'PY'
import os, re, struct, sys
log = open(sys.argv[1]).read()
problems = []
textures, before, after, preferences = sys.argv[4:8]
names = ["Chip Board", "Deep Scratches", "Etch-a-Scratch", "Fine Speckles", "Highlight", "Noise",
         "Shadow", "Weathered Wood"]
pngs = sorted(f[:-4] for f in os.listdir(textures) if f.endswith(".png")) if os.path.isdir(textures) else []
if pngs != names: problems.append(f"the texture library holds {pngs}, not the samples and Noise")
for name in names:
    side = os.path.join(textures, "Metadata", name + ".txmeta")
    size = os.path.getsize(side) if os.path.isfile(side) else None
    if size != 401576: problems.append(f"the side file of {name} has {size} bytes, not 401576")
def stamps(path):
    rows = [l.rstrip("\n").split("|", 1) for l in open(path) if "|" in l]
    return {n[:-len(".txmeta")]: t for n, t in rows}
first, second = stamps(before), stamps(after)
for name in names:
    if name == "Noise": continue
    if name not in first or first.get(name) != second.get(name):
        problems.append(f"the restart wrote the side file of {name} again instead of reading it")
saved = {}
for line in open(preferences, errors="replace"):
    part = line.split()
    if len(part) >= 4 and part[0] == "4" and part[1] == "Mottlex".encode().hex():
        try:
            saved[bytes.fromhex(part[2]).decode()] = bytes.fromhex(part[3]).decode("utf-8", "replace")
        except ValueError:
            pass
for key, want in (("MXCurrentCategory", "Scratches"), ("MXCurrentTexture", "Etch-a-Scratch")):
    if saved.get(key) != want: problems.append(f"{key} saved as {saved.get(key)!r}, not {want!r}")
for shot in ("out/mottlex-texture-panel.png", "out/mottlex-texture-scratches.png"):
    try:
        head = open(shot, "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 240 or h < 452:
            problems.append(f"the Texture panel picture {shot} is {w} x {h}, not 240 x 452")
    except (OSError, struct.error):
        problems.append(f"no picture {shot} of the Texture panel")
for group in ("com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn"):
    made = len(re.findall(r"host app: menu item '%s' in " % re.escape(group), log))
    if made != 1: problems.append(f"the shared group {group} was made {made} times, not once")
if "Mottlex: add notifier 'MottlexPlugin' for 'Brivel Unified Plugin Warning Shown Notifier'" not in log:
    problems.append("Mottlex did not register its 28th notifier")
after = log.split("mottlex selection after Texture Effects", 1)
tree = after[1].split("scenario:", 1)[0] if len(after) == 2 else ""
state = dict(re.findall(r'doc: \d+ \w+ "(\w+)" \[([^\]]*)\]', tree))
for name, want in (("farhill", True), ("nearhill", False), ("crown", False)):
    if name not in state: problems.append(f"no {name} in the tree after Texture Effects")
    elif ("selected" in state[name].split(",")) != want:
        problems.append(f"{name} is {'not ' if want else ''}selected after Texture Effects")
try:
    head = open(sys.argv[2], "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 600 or h < 468:
        problems.append(f"the About box picture is {w} x {h}, not at least 600 x 468")
except (OSError, struct.error):
    problems.append("no picture of the About box")
try:
    head = open("out/mottlex-brush-preferences.png", "rb").read(24)
    w, h = struct.unpack(">II", head[16:24])
    if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 360 or h < 300:
        problems.append(f"the brush preferences picture is {w} x {h}, not at least 360 x 300")
except (OSError, struct.error):
    problems.append("no picture of the Opacity Brush's preferences dialog")
svg = open(sys.argv[3]).read() if len(sys.argv) > 3 else ""
for name in ("sky", "nearhill", "tree", "photo"):
    if f'"{name}"' not in svg: problems.append(f"the saved meadow has no {name}")
for p in problems: print("run: Mottlex: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-mottlex"' \
  "$MOTTLEX_RUN/companion.log"; then
  echo "run: the companion application got no answer from Mottlex on the ui pipe" >&2
  status=1
fi
rm -rf "$MOTTLEX_RUN"
# ---- Pathmend (scenarios/pathmend/): the seeded messy drawing (scripts/pathmend-drawing.py)
# with blank texts added, two clean-ups appended to the action list and played back, in a
# host of its own beside the core module. The stray points and the blank texts must be
# gone; the locked stray point, the lines, the squares, the traced curve and the worded
# text must remain; a script's SSPR command is answered, "sspr" is unknown. Then the point and
# path clean-ups played back: the saved drawing keeps on each planted path the anchors the
# drawing's script wrote beside it, the two open ones are closed, the unpainted outline is
# gone and everything else is still there.
PATHMEND_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_RUN" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$PATHMEND_RUN/plugins" \
  scenarios/pathmend/pathmend.qxs >>"$PATHMEND_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_RUN/log" >&2 || true
  echo "run: Pathmend's scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_RUN/log" >&2; then
  echo "run: Pathmend called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - "$PATHMEND_RUN/log" out/pathmend-messy.json out/pathmend-cleaned.svg \
  out/pathmend-before.png out/pathmend-actions.svg out/pathmend-actions.png \
  out/pathmend-cleaned.png <<'PY'
import json, os, re, sys
import xml.etree.ElementTree as ET
log = open(sys.argv[1]).read()
problems = []
planted = json.load(open(sys.argv[2]))
paths = {}
try:
    for el in ET.parse(sys.argv[3]).iter("{http://www.w3.org/2000/svg}path"):
        paths[el.get("id")] = el.get("d", "")
except (OSError, ET.ParseError) as e:
    problems.append(f"the cleaned drawing could not be read: {e}")
for name, anchors in planted["keeps"].items():
    d = paths.get(name)
    if d is None:
        problems.append(f"{name} is not in the cleaned drawing")
        continue
    have = len(re.findall(r"[MLC]", d))
    if have != anchors:
        problems.append(f"{name} has {have} anchors after cleaning, not {anchors}")
for name in ["barelyopen", "filledopen"]:
    if name in paths and "Z" not in paths[name].upper():
        problems.append(f"{name} was not closed")
for name in [n for n in planted["keeps"] if n not in ("barelyopen", "filledopen")]:
    if name in paths and "Z" in paths[name].upper():
        problems.append(f"{name} was closed")
if "unpainted" in paths or "unpainted" in open(sys.argv[3]).read():
    problems.append("the unpainted outline is still in the cleaned drawing")
for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "square1", "traced"]:
    if kept not in paths: problems.append(f"{kept} is not in the cleaned drawing")
tree = log.split("pathmend tree after playing", 1)
names = set(re.findall(r'^doc: \d+ \w+ "([^"]*)"', tree[1], re.M)) if len(tree) == 2 else set()
for gone in ["stray0", "stray1", "stray2", "stray3", "stray4", "blankpoint", "blankarea"]:
    if gone in names: problems.append(f"{gone} is still in the drawing")
for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "square1", "traced",
             "words"]:
    if kept not in names: problems.append(f"{kept} was removed")
for picture in sys.argv[4:]:
    if not os.path.isfile(picture) or os.path.getsize(picture) == 0:
        problems.append(f"{picture} was not written")
if "script Pathmend SSPR: output '', code 0" not in log:
    problems.append("the script's SSPR command was not answered")
if "script Pathmend sspr: output 'Unknown command', code 0" not in log:
    problems.append("a command in lower case was not answered \"Unknown command\"")
for p in problems: print("run: Pathmend: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_RUN"
# ---- Dotsmith on a photograph (scenarios/dotsmith/photo.qxs), a run of its own: a raster
# picture stippled through the dialog with its preview on; the saved drawing holds as many
# dots as the preview's count said, and the dialog's picture was saved.
DOTSMITH_PHOTO_RUN="$(mktemp -d)"
mkdir -p "$DOTSMITH_PHOTO_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/Dotsmith.aip")" "$DOTSMITH_PHOTO_RUN/plugins/Dotsmith.aip"
if ! QX_PIPE_DIR="$DOTSMITH_PHOTO_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$DOTSMITH_PHOTO_RUN/plugins" scenarios/dotsmith/photo.qxs \
  >"$DOTSMITH_PHOTO_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$DOTSMITH_PHOTO_RUN/log" >&2 || true
  echo "run: Dotsmith's photograph scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$DOTSMITH_PHOTO_RUN/log" >&2; then
  echo "run: Dotsmith called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - "$DOTSMITH_PHOTO_RUN/log" out/dotsmith-photo.svg out/dotsmith-photo.png \
  out/dotsmith-photo-dialog.png <<'PY'
import re, sys
problems = []
log = open(sys.argv[1]).read()
shown = re.findall(r"dialog 'Stipple' item 28: +(\d+) dots", log)
try:
    svg = open(sys.argv[2]).read()
except OSError:
    svg = ""
dots = len(re.findall(r'<path[^>]*d="M[^"]*C[^"]*Z', svg))
if not shown: problems.append("the dialog showed no dot count")
elif int(shown[-1]) != dots:
    problems.append(f"the dialog counted {shown[-1]} dots, the drawing holds {dots}")
if dots < 100: problems.append(f"{dots} dots on the photograph, fewer than 100")
for f in sys.argv[3:5]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Dotsmith's photograph: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$DOTSMITH_PHOTO_RUN"
# ---- TracewiseNeo: the Connect tool (scenarios/tracewise/connect.qxs), a run of its own
# on a drawing of two open lines and an open cup: the lines' facing ends joined into one
# path and the cup's ends joined, which closes it; each join checked in the saved drawing
# against handles a third of the gap long along the paths' own directions.
tracewise_run connect out/tracewise-connect.png out/tracewise-connect-lines.png \
  out/tracewise-connect-view.png out/tracewise-connect-preview.png \
  "$QX_PICTURE_DIR/TracewiseCOPreferenceDLOG-01.png"
if ! python3 - out/tracewise-connect-lines.svg out/tracewise-connect.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
def paths(name):
    out = {}
    for e in ET.parse(name).getroot().iter():
        if e.tag.endswith("path"):
            out[e.get("id", "")] = e.get("d")
    return out
def numbers(d):
    return [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", d)]
def close(a, b):
    return len(a) == len(b) and all(abs(x - y) < 1e-9 for x, y in zip(a, b))
# The lines (40, 80)-(140, 80) and (260, 80)-(360, 80): one path, the gap of 120 bridged by
# handles of 40 continuing both lines; the right line gone.
third = 120 / 3
joined = [40, 80, 140, 80, 140 + third, 80, 260 - third, 80, 260, 80, 360, 80]
# The cup (100, 150) down to (100, 250), across to (200, 250), up to (200, 150): closed by
# a cubic from (200, 150) to (100, 150) leaving both ends upwards by a third of 100.
cup = [100, 150, 100, 250, 200, 250, 200, 150, 200, 150 - 100 / 3, 100, 150 - 100 / 3, 100, 150]
problems = []
for name, want_cup_closed in ((sys.argv[1], False), (sys.argv[2], True)):
    p = paths(name)
    if "right" in p or "left" not in p or not close(numbers(p["left"]), joined):
        problems.append("%s: the lines are not joined as one path: %s" % (name, p.get("left")))
    d = p.get("cup", "")
    if want_cup_closed and ("Z" not in d or not close(numbers(d), cup)):
        problems.append("%s: the cup is not closed by the connector: %s" % (name, d))
    if not want_cup_closed and "Z" in d:
        problems.append("%s: the cup was closed before its join" % name)
if problems:
    sys.exit("run: " + "; ".join(problems))
PY
then
  status=1
fi

# ---- Scatterly's colour section (scenarios/scatterly/panel-edits.qxs, its last part): the
# range method's picture shows the hue ramp's 208 fully saturated columns and the handle
# rows' green bands; the list method's picture shows the picker's gold in the swatch and
# its list entry; Randomize gave each square a colour of the list, which "Swatches" filled
# with the two selected swatches (red, teal) beside the earlier blue and green, and the add
# button with the gold.
if ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import sys
import xml.etree.ElementTree as ET
from pngrows import png

problems = []
_, _, rows = png("out/scatterly-panel-color-range.png")
if rows is None:
    problems.append("the range picture cannot be read")
else:
    pixels = [p[:3] for row in rows for p in row]
    green = sum(1 for p in pixels if p == (0x75, 0xC8, 0x07))
    hues = {p for p in pixels if max(p) == 255 and min(p) == 0}
    if green < 600:
        problems.append("the handle rows show %d band pixels" % green)
    if len(hues) < 200:
        problems.append("the hue ramp shows %d saturated colours" % len(hues))
_, _, rows = png("out/scatterly-panel-color-swatches.png")
gold = (230, 179, 26)
if rows is None:
    problems.append("the list picture cannot be read")
elif sum(1 for row in rows for p in row if all(abs(a - b) <= 2 for a, b in zip(p, gold))) < 200:
    problems.append("the picker's gold is not in the swatch and the list")
SVG = "{http://www.w3.org/2000/svg}"
listed = {"#cc1a1a", "#1a9999", "#e6b31a", "#5aa469", "#3a7bd5"}
fills = {p.get("id"): p.get("fill")
         for p in ET.parse("out/scatterly-color-swatches.svg").getroot().iter(SVG + "path")}
squares = [fills.get("s%d" % i) for i in range(1, 6)]
if not all(f in listed for f in squares):
    problems.append("the squares got %s, not colours of the list" % squares)
if problems:
    sys.exit("run: Scatterly's colour section: " + "; ".join(problems))
PY
then
  status=1
fi

# ---- TracewiseNeo: the Arc by Points tool (scenarios/tracewise/arc.qxs), a run of its own
# on a drawing of one open rail: a half circle by three clicks, then, in direction mode, an
# arc continuing the rail tangentially from its end; both checked in the saved drawing
# against their circles worked out from the clicked points.
tracewise_run arc out/tracewise-arc.png out/tracewise-arc-half.png out/tracewise-arc-view.png \
  out/tracewise-arc-preview.png out/tracewise-arc-tangent.png \
  "$QX_PICTURE_DIR/TracewiseABPPreferenceDLOG-01.png"
if ! python3 - out/tracewise-arc-half.svg out/tracewise-arc.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
def cubics(d):
    # M, L and C of absolute points (as the host writes them) into cubic pieces.
    out, at = [], None
    for cmd, args in re.findall(r"([MLCZz])([^MLCZz]*)", d):
        v = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", args)]
        if cmd == "M":
            at = (v[0], v[1])
        elif cmd == "L":
            for i in range(0, len(v), 2):
                p = (v[i], v[i + 1]); out.append((at, at, p, p)); at = p
        elif cmd == "C":
            for i in range(0, len(v), 6):
                q = [(v[i + k], v[i + k + 1]) for k in (0, 2, 4)]
                out.append((at, q[0], q[1], q[2])); at = q[2]
    return out
def point(c, t):
    s = 1 - t
    return tuple(s**3 * c[0][k] + 3 * s * s * t * c[1][k] + 3 * s * t * t * c[2][k] + t**3 * c[3][k]
                 for k in (0, 1))
def on_circle(pieces, cx, cy, r):
    return all(abs(math.hypot(x - cx, y - cy) - r) < 0.0003 * r
               for c in pieces for x, y in (point(c, k / 16) for k in range(17)))
def paths(name):
    return [(e.get("id", ""), e.get("d", "")) for e in ET.parse(name).getroot().iter()
            if e.tag.endswith("path")]
problems = []
for name in sys.argv[1:]:
    ps = paths(name)
    # The half circle from (200, 100) over (280, 20) to (360, 100): two quarter pieces.
    half = [cubics(d) for i, d in ps if i != "rail"]
    if len(half) != 1 or len(half[0]) != 2 or not on_circle(half[0], 280, 100, 80) or \
            max(abs(a - b) for a, b in zip(half[0][0][0] + half[0][-1][3], (200, 100, 360, 100))) > 1e-9:
        problems.append("%s: no half circle about (280, 100): %s" % (name, half))
    rail = [cubics(d) for i, d in ps if i == "rail"]
    if len(rail) != 1:
        problems.append("%s: the rail is missing" % name)
        continue
    r = rail[0]
    if name == sys.argv[1]:
        if len(r) != 1:
            problems.append("%s: the rail changed before its arc" % name)
        continue
    # The rail continued by two quarter pieces about (140, 240) of radius 40, ending at
    # (140, 280), leaving (140, 200) horizontally to the right.
    if len(r) != 3 or not on_circle(r[1:], 140, 240, 40) or \
            max(abs(a - b) for a, b in zip(r[-1][3], (140, 280))) > 1e-9 or \
            r[1][1][1] != 200 or not r[1][1][0] > 140:
        problems.append("%s: the rail is not continued by a tangent arc: %s" % (name, r))
if problems:
    sys.exit("run: " + "; ".join(problems))
PY
then
  status=1
fi
# ---- TracewiseNeo: the Orient tool (scenarios/tracewise/orient.qxs), a run of its own on a
# tilted group: a reference line along its top edge swung to the horizontal with Alt turns
# a copy, Transform Again turns a copy of that copy by as much again; every anchor checked
# against the group's own turned by the edge's angle worked out here. Then Quick Orient's
# marquee turns each copy's paths back upright about their own centres: each is the
# group's path again, moved to the centre it had.
tracewise_run orient out/tracewise-orient.png out/tracewise-orient-copy.png \
  out/tracewise-orient-view.png out/tracewise-orient-swing.png \
  out/tracewise-orient-marquee.png out/tracewise-orient-squared.png \
  "$QX_PICTURE_DIR/TracewiseORPreferenceDLOG-01.png"
if ! python3 - out/tracewise-orient-copy.svg out/tracewise-orient.svg \
  out/tracewise-orient-squared.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
def shapes(name):
    out = []
    for g in ET.parse(name).getroot().iter():
        if not g.tag.endswith("g"):
            continue
        pts = []
        for e in g:
            if e.tag.endswith("path"):
                v = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d", ""))]
                pts += list(zip(v[0::2], v[1::2]))
        if pts:
            out.append(pts)
    return out
box = [(100, 100), (180, 160), (120, 240), (40, 180), (110, 130), (150, 160)]
# The top edge turned to the horizontal: by -atan2(60, 80) about (100, 100) (y down here).
a = -math.atan2(60, 80)
def turned(k):
    c, s = math.cos(k * a), math.sin(k * a)
    return [(100 + (x - 100) * c - (y - 100) * s, 100 + (x - 100) * s + (y - 100) * c) for x, y in box]
def same(p, q):
    return len(p) == len(q) and all(math.hypot(x - u, y - v) < 1e-9 for (x, y), (u, v) in zip(p, q))
problems = []
for name, turns in ((sys.argv[1], (0, 1)), (sys.argv[2], (0, 1, 2))):
    found = shapes(name)
    if len(found) != len(turns):
        problems.append("%s: %d groups, not %d" % (name, len(found), len(turns)))
    for k in turns:
        if not any(same(f, turned(k)) for f in found):
            problems.append("%s: no copy turned %d time(s) by the edge's angle" % (name, k))
def centred(pts):
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    return [(x - cx, y - cy) for x, y in pts]
def paths_of(name):
    out = []
    for e in ET.parse(name).getroot().iter():
        if e.tag.endswith("path"):
            v = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d", ""))]
            out.append(list(zip(v[0::2], v[1::2])))
    return out
squared = paths_of(sys.argv[3])
originals = [centred(box[:4]), centred(box[4:])]
if len(squared) != 6 or any(not any(same(centred(p), o) for o in originals) for p in squared):
    problems.append("%s: the copies' paths are not upright again: %s" % (sys.argv[3], squared))
if problems:
    sys.exit("run: " + "; ".join(problems))
PY
then
  status=1
fi
# ---- TracewiseNeo: the Orient Transform tool (scenarios/tracewise/transform.qxs), a run of
# its own on the tilted group: its top edge mapped onto a second line with Alt, which makes
# a copy; the copy's anchors checked against the similarity worked out here from the two
# lines (start onto start, direction onto direction, length ratio 1), the group unchanged.
tracewise_run transform out/tracewise-transform.png out/tracewise-transform-view.png \
  out/tracewise-transform-preview.png "$QX_PICTURE_DIR/TracewiseOTPreferenceDLOG-01.png"
if ! python3 - out/tracewise-transform.svg <<'PY'
import math, re, sys
import xml.etree.ElementTree as ET
groups = []
for g in ET.parse(sys.argv[1]).getroot().iter():
    if g.tag.endswith("g"):
        pts = []
        for e in g:
            if e.tag.endswith("path"):
                v = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d", ""))]
                pts += list(zip(v[0::2], v[1::2]))
        if pts:
            groups.append(pts)
box = [(100, 100), (180, 160), (120, 240), (40, 180), (110, 130), (150, 160)]
a, c = (100, 100), (250, 150)
turn = math.atan2(100, 0) - math.atan2(60, 80)
scale = 100 / math.hypot(80, 60)
def mapped(p):
    x, y = p[0] - a[0], p[1] - a[1]
    return (c[0] + scale * (x * math.cos(turn) - y * math.sin(turn)),
            c[1] + scale * (x * math.sin(turn) + y * math.cos(turn)))
def same(p, q):
    return len(p) == len(q) and all(math.hypot(x - u, y - v) < 1e-9 for (x, y), (u, v) in zip(p, q))
problems = []
if len(groups) != 2 or not any(same(g, box) for g in groups) or \
        not any(same(g, [mapped(p) for p in box]) for g in groups):
    problems.append("the group and its mapped copy are not there: %s" % groups)
if problems:
    sys.exit("run: " + "; ".join(problems))
PY
then
  status=1
fi
# ---- TracewiseNeo: the Vav Arudivad panel (scenarios/tracewise/switch.qxs), a run of its
# own on three rectangles: Cycle Down with Use Existing Bounding Boxes; each rectangle takes
# another's bounds exactly (none keeps its own) and the stacking slot that went with them,
# so the bounds in drawing order are those of the drawing as drawn.
tracewise_run switch out/tracewise-switch.png out/tracewise-switch-panel.png
if ! python3 - scenarios/drawings/tracewise-switch.svg out/tracewise-switch.svg <<'PY'
import re, sys
import xml.etree.ElementTree as ET
def boxes(name):
    out = []
    for e in ET.parse(name).getroot().iter():
        if e.tag.endswith("path"):
            v = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", e.get("d", ""))]
            xs, ys = v[0::2], v[1::2]
            out.append((e.get("id"), (min(xs), min(ys), max(xs), max(ys))))
    return out
def close(a, b):
    return all(abs(x - y) < 1e-6 for x, y in zip(a, b))
before, after = boxes(sys.argv[1]), boxes(sys.argv[2])
was = dict(before)
problems = []
if len(after) != 3 or not all(close(a[1], b[1]) for a, b in zip(before, after)):
    problems.append("the bounds in drawing order changed: %s" % after)
if any(close(box, was[i]) for i, box in after):
    problems.append("a rectangle kept its own place: %s" % after)
if [i for i, _ in before] == [i for i, _ in after]:
    problems.append("the stacking order did not follow the places")
if problems:
    sys.exit("run: " + "; ".join(problems))
PY
then
  status=1
fi
# ---- TracewiseNeo: the Straighten and Lock Unlock tools (scenarios/tracewise/straighten.qxs),
# a run of its own on a zigzag, a box and a group of two tiles: the zigzag's middle segment
# straightened by a click (horizontal through the midpoint of its anchors), the box locked,
# the group locked with Alt and unlocked again with Alt; checked in the saved drawing, in the
# art tree the run logs after each lock step, and in the view's picture (locked art outlined
# in red).
tracewise_run straighten out/tracewise-straighten.png out/tracewise-straighten-preview.png \
  out/tracewise-straighten-locked.png out/tracewise-straighten-locked-view.png \
  out/tracewise-straighten-unlocked.png out/tracewise-straighten-view.png \
  "$QX_PICTURE_DIR/TracewiseSTPreferenceDLOG-01.png" \
  "$QX_PICTURE_DIR/TracewiseLUPreferenceDLOG-01.png"
if ! PYTHONPATH="$SCRIPTS" python3 - out/tracewise-straighten.svg "$QX_PIPE_DIR/tracewise-straighten.log" \
  out/tracewise-straighten-locked-view.png <<'PY'
import re, sys
import xml.etree.ElementTree as ET

from pngrows import png
problems = []
d = ""
for e in ET.parse(sys.argv[1]).getroot().iter():
    if e.tag.endswith("path") and e.get("id") == "zig":
        d = e.get("d", "")
got = [float(x) for x in re.findall(r"-?[\d.]+(?:e-?\d+)?", d)]
# (140, 110)-(240, 60): 100 wide, 50 high, so level at their middle height 85.
want = [40, 80, 140, 85, 240, 85, 340, 100]
if len(got) != len(want) or any(abs(a - b) > 1e-9 for a, b in zip(got, want)):
    problems.append("the zigzag's middle segment is not level at y = 85: %s" % d)
log = open(sys.argv[2]).read()
def tree(after, before):
    part = log.split(after, 1)[-1].split(before, 1)[0]
    return {m.group(1): m.group(2) for m in re.finditer(r'(?:group|path) "([^"]+)" \[([^\]]*)\]', part)}
locked = tree("scenario: tracewise straighten locked", "scenario: tracewise straighten unlocked")
unlocked = tree("scenario: tracewise straighten unlocked", "scenario: tracewise straighten end")
for name, attrs, want_locked in (("box", locked, True), ("pair", locked, True),
                                 ("left-tile", locked, False), ("box", unlocked, True),
                                 ("pair", unlocked, False), ("left-tile", unlocked, False),
                                 ("right-tile", unlocked, False)):
    if name not in attrs or ("locked" in attrs[name].split(",")) != want_locked:
        problems.append("%s is %s" % (name, "unlocked" if want_locked else "locked"))
if "selected" not in unlocked.get("pair", "").split(","):
    problems.append("the unlocked group is not selected")
# The view's picture while the box and the group are locked: red outlines (RGB 255, 0, 0).
rows = png(sys.argv[3])[2] or []
red = sum(1 for row in rows for p in row if p[:3] == (255, 0, 0))
if red < 200:
    problems.append("the locked art is not outlined in the view (%d red pixels)" % red)
if problems:
    sys.exit("run: TracewiseNeo's straighten scenario: " + "; ".join(problems))
PY
then
  status=1
fi

# ---- Seekswap's Find (scenarios/seekswap/find.qxs), in a host of its own beside the core
# module with an application-data folder of its own: kind Path with the stars' yellow as
# fill colour and the Shape "Star" of 5 points; Locate, Shift-Locate, Select, Shift-Hide, each report read from the status
# line by the scenario. Checked: no host position that is not built; Select took the three
# yellow stars (not the one in the locked layer, nor any other art); Shift-Hide hid every
# other object and left the stars shown; the view and drawing pictures exist.
SEEKSWAP_FIND_RUN="$(mktemp -d)"
mkdir -p "$SEEKSWAP_FIND_RUN/modules" "$SEEKSWAP_FIND_RUN/pipes" "$SEEKSWAP_FIND_RUN/appdata"
for module in Seekswap QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$SEEKSWAP_FIND_RUN/modules/$module.aip"
done
if ! APPDATA="$SEEKSWAP_FIND_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_FIND_RUN/pipes" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$SEEKSWAP_FIND_RUN/modules" \
  scenarios/seekswap/find.qxs >"$SEEKSWAP_FIND_RUN/find.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$SEEKSWAP_FIND_RUN/find.log" >&2 || true
  echo "run: Seekswap's find scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$SEEKSWAP_FIND_RUN/find.log" >&2; then
  echo "run: Seekswap's find run called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - out/seekswap-find-select.svg out/seekswap-find.svg <<'PY'
import os
import re
import sys

def states(path):
    if not os.path.exists(path):
        return None
    out = {}
    for ref, kind, attrs in re.findall(r'<qx:art ref="([^"]+)" type="(\d+)" attrs="([0-9a-f]+)"',
                                       open(path).read()):
        out[ref] = (int(kind), int(attrs, 16))
    return out

stars = {"star1", "star2", "farstar"}
layers = {"qx-2", "qx-3", "qx-12"}
failed = []
chosen = states(sys.argv[1])
hidden = states(sys.argv[2])
if chosen is None or hidden is None:
    sys.exit("run: Seekswap's find saved no drawing")
selected = sorted(r for r, (k, a) in chosen.items() if a & 1)
if selected != sorted(stars):
    failed.append("Select took %s, not the three yellow stars" % ", ".join(selected))
for ref, (kind, attrs) in hidden.items():
    if ref in layers or ref == "qx-11":
        continue
    if (attrs & 4 != 0) == (ref in stars):
        failed.append("%s is %s after Shift-Hide" % (ref, "hidden" if attrs & 4 else "shown"))
if failed:
    sys.exit("run: Seekswap's find: " + "; ".join(failed))
PY
then
  status=1
fi
for picture in out/seekswap-find-locate1.png out/seekswap-find-locate2.png \
  out/seekswap-find-panel.png out/seekswap-find.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Seekswap's find made no picture $picture" >&2
    status=1
  fi
done
rm -rf "$SEEKSWAP_FIND_RUN"

# ---- Huefinder's Output Preview (scenarios/huefinder/output-preview.qxs), in a host of its
# own beside QXHub: the items disabled on an RGB drawing and enabled on it as CMYK, each
# item's dialog shown and closed with Done (its picture saved), and the drawing saved
# after the runs byte for byte as before them.
HUEPREVIEW_RUN="$(mktemp -d)"
mkdir -p "$HUEPREVIEW_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEPREVIEW_RUN/plugins/$module.aip"
done
rm -f out/huefinder-preview-*.svg out/huefinder-preview-plain.png out/huefinder-output-preview.png \
  out/huefinder-quick-separations.png out/huefinder-overprint-view.png out/huefinder-ink-coverage-view.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEPREVIEW_RUN/plugins" \
  scenarios/huefinder/output-preview.qxs >"$HUEPREVIEW_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEPREVIEW_RUN/host.log" >&2 || true
  echo "run: Huefinder's Output Preview scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$HUEPREVIEW_RUN/host.log" >&2; then
  echo "run: Huefinder's Output Preview called host positions that are not built (above)" >&2
  status=1
fi
for item in "Quick Separations" "Overprint Preview" "Ink Coverage"; do
  if ! grep -qxF "host app: menu item 'Huefinder $item' chosen ('$item')" "$HUEPREVIEW_RUN/host.log"; then
    echo "run: Huefinder's $item item was not chosen" >&2
    status=1
  fi
done
for after in out/huefinder-preview-after-separations.svg out/huefinder-preview-after.svg; do
  if ! cmp -s out/huefinder-preview-before.svg "$after"; then
    echo "run: the drawing after Huefinder's Output Preview ($after) differs from before it" >&2
    status=1
  fi
done
if ! PYTHONPATH="$SCRIPTS" python3 - out/huefinder-output-preview.png <<'PY'
import sys

from pngrows import png

width, height, rows = png(sys.argv[1])
if width < 100 or height < 20:
    sys.exit("run: Huefinder's Output Preview dialog is %d x %d" % (width, height))
PY
then
  status=1
fi
# The view pictures (800 x 600, the 400 x 300 drawing centred: a drawing point (x, y) is
# pixel (200 + x, 150 + y)). The seal's spot overprints the stamp's: plain, the seal hides
# the stamp; under overprint preview the two inks multiply where they meet. The overprint
# preview paints the seal in its highlight (magenta and yellow: red). The ink-coverage heat
# map over the stamp (one full spot ink, 100 %) and the overlap (200 %) lies in the first
# band, no ink to half black: 255 and 510 units of 637 map to black 50 and 101 of 255.
if ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import sys

from pngrows import png

def picture(name):
    width, height, rows = png(name)
    if (width, height) != (800, 600):
        sys.exit("run: %s is %d x %d, not the 800 x 600 view" % (name, width, height))
    return lambda x, y: tuple(rows[150 + y][200 + x][:3])

failed = []
plain = picture("out/huefinder-preview-plain.png")
plates = picture("out/huefinder-quick-separations.png")
over = picture("out/huefinder-overprint-view.png")
heat = picture("out/huefinder-ink-coverage-view.png")
stamp, seal, overlap = (70, 240), (175, 250), (135, 250)
if max(abs(a - b) for a, b in zip(plain(*overlap), plain(*seal))) > 3:
    failed.append("plain, the seal does not hide the stamp: %s against %s"
                  % (plain(*overlap), plain(*seal)))
if not (sum(plates(*overlap)) + 60 < min(sum(plates(*seal)), sum(plates(*stamp)))):
    failed.append("under overprint preview the overlap %s is not darker than the seal %s "
                  "and the stamp %s" % (plates(*overlap), plates(*seal), plates(*stamp)))
r, g, b = over(*seal)
if not (r > 150 and g < 110 and b < 110):
    failed.append("the overprinting seal is not highlighted red: %s" % ((r, g, b),))
if over(*stamp) == plates(*stamp):
    failed.append("the overprint preview left the stamp as it was")
def grey(p):
    return max(p) - min(p) <= 24
light, dark = heat(*stamp), heat(*overlap)
if not (grey(light) and grey(dark) and sum(dark) + 60 < sum(light)):
    failed.append("the heat map over the stamp %s and the overlap %s is not light and darker "
                  "grey" % (light, dark))
if failed:
    sys.exit("run: Huefinder's Output Preview pictures: " + "; ".join(failed))
PY
then
  status=1
fi
rm -rf "$HUEPREVIEW_RUN"

# ---- Scatterly's Opacity Randomizer (scenarios/scatterly/opacity.qxs), a run of its own:
# applied from the Effect menu to the group of three circles with variation 60 at grouping
# level 1 and the stored seed 0. Each circle's opacity in the saved drawing is a whole
# percentage 40 + 60u rounded, u the next draw of MT19937 seeded with 0 (written out here
# from its definition), the units taken from the top circle down; the reopened drawing
# renders the same pixels.
rm -f out/scatterly-opacity.svg out/scatterly-opacity.png out/scatterly-opacity-reopened.png \
  out/scatterly-opacity-dialog.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/opacity.qxs \
  >"$QX_PIPE_DIR/scatterly-opacity.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-opacity.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-opacity.log" >&2
  echo "run: Scatterly's Opacity Randomizer scenario failed (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import math
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
QX = "{urn:qx:host-document:1}"


from mt19937 import twister


root = ET.parse("out/scatterly-opacity.svg").getroot()
failed = []
params = {}
for art in root.iter(QX + "art"):
    if art.get("ref") == "cluster":
        for e in art.iter(QX + "e"):
            if e.get("k") in ("variation", "groupinglevel", "seed"):
                params[e.get("k")] = int(e.get("v"))
if params != {"variation": 60, "groupinglevel": 1, "seed": 0}:
    failed.append("the instance holds %s, not the dialog's answers" % params)
shown = None
for g in root.iter(SVG + "g"):
    if g.get("id") == "qx-appearance":
        shown = [float(p.get("opacity", "1")) for p in g.iter(SVG + "path")]
draws = twister(0)
expected = [math.floor(next(draws) / 4294967296.0 * 60 + 40 + 0.5) / 100 for _ in range(3)]
if shown is None or list(reversed(shown)) != expected:
    failed.append("the circles' opacities are %s, not %s from the top" % (shown, expected))
if open("out/scatterly-opacity.png", "rb").read() != open("out/scatterly-opacity-reopened.png", "rb").read():
    failed.append("the reopened drawing renders other pixels")
for f in failed:
    print("run: Scatterly's Opacity Randomizer: " + f, file=sys.stderr)
sys.exit(1 if failed else 0)
PY
then
  status=1
fi
if [ ! -s out/scatterly-opacity-dialog.png ]; then
  echo "run: Scatterly's Opacity Randomizer made no picture of its dialog" >&2
  status=1
fi

# ---- Dotsmith's Symbol Stipple (scenarios/dotsmith/symbols.qxs), a run of its own: the
# effect set in its dialog (whose preview shows a count of placed symbols and whose picture
# is saved) on a dark backdrop of a drawing that holds a Leaf symbol;
# the saved picture shows leaves over the backdrop's visible part (the Leaf symbol's green,
# which the backdrop has none of), and no call answered 'UNIM'.
DOTSMITH_SYMBOLS_RUN="$(mktemp -d)"
mkdir -p "$DOTSMITH_SYMBOLS_RUN/plugins"
for module in Dotsmith QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$DOTSMITH_SYMBOLS_RUN/plugins/$module.aip"
done
if ! QX_PIPE_DIR="$DOTSMITH_SYMBOLS_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$DOTSMITH_SYMBOLS_RUN/plugins" scenarios/dotsmith/symbols.qxs \
  >>"$DOTSMITH_SYMBOLS_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$DOTSMITH_SYMBOLS_RUN/log" >&2 || true
  echo "run: Dotsmith's Symbol Stipple scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$DOTSMITH_SYMBOLS_RUN/log" >&2; then
  echo "run: Dotsmith's Symbol Stipple called host positions that are not built (above)" >&2
  status=1
elif ! grep -qE "^dialog 'Symbol Stipple' item 52: +[1-9][0-9]* symbol dots$" "$DOTSMITH_SYMBOLS_RUN/log" \
  || [ ! -s out/dotsmith-symbol-stipple-dialog.png ]; then
  echo "run: Dotsmith's Symbol Stipple dialog showed no count of placed symbols or saved no picture" >&2
  status=1
elif ! python3 - out/dotsmith-symbols.png out/dotsmith-symbols.svg <<'PY'
import sys, zlib, struct
def rgba(path):
    d = open(path, 'rb').read(); i = 8; idat = b''
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]; t = d[i + 4:i + 8]; c = d[i + 8:i + 8 + n]; i += 12 + n
        if t == b'IHDR': w, h = struct.unpack('>II', c[:8])
        if t == b'IDAT': idat += c
    raw = zlib.decompress(idat); bpp = 4; stride = w * bpp; rows = []; prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]; line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0; b = prev[x]; c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, rows
w, h, rows = rgba(sys.argv[1])
# The backdrop shows through its frame over (300, 200) to (420, 280); leaves are green.
green = sum(1 for y in range(200, 280) for x in range(300, 420)
            if rows[y][4 * x + 1] > rows[y][4 * x] + 40 and rows[y][4 * x + 1] > rows[y][4 * x + 2] + 40)
svg = open(sys.argv[2]).read()
problems = []
if "BRVGSymbolStipple" not in svg: problems.append("the saved drawing has no Symbol Stipple instance")
if green < 300: problems.append(f"{green} leaf pixels over the backdrop, fewer than 300")
for p in problems: print("run: Dotsmith Symbol Stipple: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$DOTSMITH_SYMBOLS_RUN"

# ---- Pathmend's Super Smart Remove Points (scenarios/pathmend/ssr.qxs), a run of its own:
# 80 traced outlines (scripts/pathmend-drawing.py --traced) thinned by the script's
# command with the corners protected. More than half of the anchors must go, every path
# must stay within 1 pt of its original (sampled densely here, independently of the
# module's own measure) and the rectangle must keep exactly its four corners.
PATHMEND_SSR_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_SSR_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/Pathmend.aip")" "$PATHMEND_SSR_RUN/plugins/Pathmend.aip"
if ! python3 "$SCRIPTS/pathmend-drawing.py" --traced out/pathmend-traced.svg; then
  echo "run: Pathmend's traced drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_SSR_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_SSR_RUN/plugins" scenarios/pathmend/ssr.qxs \
  >"$PATHMEND_SSR_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_SSR_RUN/log" >&2 || true
  echo "run: Pathmend's Super Smart Remove scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_SSR_RUN/log" >&2; then
  echo "run: Pathmend called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - out/pathmend-traced.svg out/pathmend-ssr.svg out/pathmend-traced.png \
  out/pathmend-ssr.png <<'PY'
import math, re, sys
def paths(name):
    try:
        text = open(name).read()
    except OSError:
        return {}
    out = {}
    for m in re.finditer(r'<path id="([^"]+)" d="([^"]+)"', text):
        toks = re.findall(r"[MLCZ]|-?[\d.]+(?:e-?\d+)?", m.group(2))
        segs, cur, start, i, anchors = [], None, None, 0, 0
        num = lambda k: float(toks[k])
        while i < len(toks):
            t = toks[i]
            if t == "M":
                cur = start = (num(i + 1), num(i + 2)); i += 3; anchors += 1
            elif t == "L":
                p = (num(i + 1), num(i + 2)); segs.append((cur, cur, p, p)); cur = p; i += 3
                anchors += 1
            elif t == "C":
                a, b, p = (num(i + 1), num(i + 2)), (num(i + 3), num(i + 4)), (num(i + 5), num(i + 6))
                segs.append((cur, a, b, p)); cur = p; i += 7; anchors += 1
            elif t == "Z":
                if cur != start: segs.append((cur, cur, start, start))
                else: anchors -= 1
                i += 1
            else:
                i += 1
        out[m.group(1)] = (segs, anchors)
    return out
def dense(segs, per):
    pts = []
    for p0, p1, p2, p3 in segs:
        for k in range(per):
            t = k / per; u = 1 - t
            pts.append(tuple(u * u * u * p0[j] + 3 * u * u * t * p1[j] + 3 * u * t * t * p2[j] +
                             t * t * t * p3[j] for j in range(2)))
    if segs: pts.append(segs[-1][3])
    return pts
def to_line(p, line):
    best = 1e18
    for a, b in zip(line, line[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]; q = dx * dx + dy * dy
        t = 0 if q == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / q))
        best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
    return best
problems = []
before, after = paths(sys.argv[1]), paths(sys.argv[2])
if len(before) < 80: problems.append(f"the traced drawing holds {len(before)} paths, not 80")
kept = sum(after[k][1] for k in before if k in after)
total = sum(a for _, a in before.values())
if not kept * 2 < total: problems.append(f"{kept} of {total} anchors are left, not fewer than half")
worst, where = 0.0, ""
for k, (segs, _) in before.items():
    if k not in after:
        problems.append(f"{k} is gone"); continue
    line = dense(after[k][0], 16)
    d = max(to_line(p, line) for p in [s[0] for s in segs][::4])
    if d > worst: worst, where = d, k
if worst > 1.0: problems.append(f"{where} moved {worst:.3f} pt from its original")
rect = after.get("rect")
corners = sorted(s[0] for s in rect[0]) if rect else []
if corners != [(20.0, 20.0), (20.0, 120.0), (220.0, 20.0), (220.0, 120.0)]:
    problems.append(f"the rectangle's anchors are {corners}, not its four corners")
for f in sys.argv[3:5]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Pathmend's Super Smart Remove: " + p, file=sys.stderr)
print(f"run: Pathmend's Super Smart Remove: {total} anchors to {kept}, at most {worst:.3f} pt off")
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_SSR_RUN"

# ---- Dotsmith's symbol variants and Rotation Follows Paths, a run of its own each
# (scenarios/dotsmith/variants.qxs, scenarios/dotsmith/strokes.qxs): two targeted stars
# become variants of the drawing's Leaf symbol through Create Symbol Variants (its dialog's
# picture saved), renamed with "=30" and "=u"; Symbol Stipple with the variants on the
# backdrop, expanded, places as many instances as its dialog counted, the "=u" variant at
# most once. Then Leaf instances over a group of three strokes, as many as the dialog
# counted; the leaves near the bottom stroke, a line rising and then falling by 60 points
# over 160, are turned to its direction (about 20.56 degrees up, then down). No call may
# answer 'UNIM'.
DOTSMITH_II_RUN="$(mktemp -d)"
mkdir -p "$DOTSMITH_II_RUN/plugins"
for module in Dotsmith QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$DOTSMITH_II_RUN/plugins/$module.aip"
done
for part in variants strokes; do
  : >"$DOTSMITH_II_RUN/$part.log"
  if ! QX_PIPE_DIR="$DOTSMITH_II_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
    --plugins "$DOTSMITH_II_RUN/plugins" "scenarios/dotsmith/$part.qxs" \
    >>"$DOTSMITH_II_RUN/$part.log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$DOTSMITH_II_RUN/$part.log" >&2 || true
    echo "run: Dotsmith's $part scenario failed (above)" >&2
    status=1
  elif grep -E "is not built|-> 'UNIM'" "$DOTSMITH_II_RUN/$part.log" >&2; then
    echo "run: Dotsmith's $part scenario called host positions that are not built (above)" >&2
    status=1
  fi
done
for picture in variants-dialog variants-stipple-dialog variants strokes-dialog strokes; do
  if [ ! -s "out/dotsmith-$picture.png" ]; then
    echo "run: Dotsmith saved no out/dotsmith-$picture.png" >&2
    status=1
  fi
done
if ! python3 - "$DOTSMITH_II_RUN/variants.log" out/dotsmith-variants.svg \
  scenarios/drawings/seekswap.svg <<'PY'
import re, sys
log = open(sys.argv[1]).read()
svg = open(sys.argv[2]).read()
before = open(sys.argv[3]).read()
problems = []
m = re.search(r"^dialog 'Symbol Stipple' item 52: +(\d+) symbol dots$", log, re.M)
counted = int(m.group(1)) if m else -1
def instances(text):
    out = {}
    for name in re.findall(r'<qx:art [^>]*type="13"[^>]*source="([^"]*)"', text):
        name = name.replace("&quot;", '"').replace("&amp;", "&")
        out[name] = out.get(name, 0) + 1
    return out
placed = instances(svg)
for name, n in instances(before).items(): placed[name] = placed.get(name, 0) - n
names = set(re.findall(r'<qx:symbol name="([^"]*)"', svg))
for want in ("Leaf_var_001=30", "Leaf_var_002=u"):
    if want not in names: problems.append(f"no symbol {want} in the saved drawing")
if counted <= 0: problems.append("the dialog showed no count of placed symbols")
total = sum(n for name, n in placed.items() if name == "Leaf" or name.startswith("Leaf_var_"))
if total != counted: problems.append(f"{total} instances placed, the dialog counted {counted}")
if placed.get("Leaf_var_002=u", 0) > 1: problems.append("the '=u' variant was placed more than once")
if "error alert" in log: problems.append("Create Symbol Variants showed its alert")
for p in problems: print("run: Dotsmith symbol variants: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
if ! python3 - "$DOTSMITH_II_RUN/strokes.log" out/dotsmith-strokes.svg <<'PY'
import math, re, sys
log = open(sys.argv[1]).read()
svg = open(sys.argv[2]).read()
problems = []
m = re.search(r"^dialog 'Symbol Stipple' item 52: +(\d+) symbol dots$", log, re.M)
counted = int(m.group(1)) if m else -1
# The Leaf definition's centre (its anchors, host coordinates) is where each leaf's site is.
leaf = re.search(r'<qx:symbol name="Leaf"><qx:snap [^>]* segs="([^"]*)"', svg)
xs, ys = [], []
if leaf:
    v = [float(t) for t in leaf.group(1).split()]
    for i in range(0, len(v), 7): xs.append(v[i]); ys.append(v[i + 1])
cx, cy = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2) if xs else (0, 0)
placed = [list(map(float, mx.split())) for mx in
          re.findall(r'<qx:art [^>]*type="13"[^>]*source="Leaf"[^>]*matrix="([^"]*)"', svg)]
if counted <= 0 or len(placed) != counted:
    problems.append(f"{len(placed)} leaves placed, the dialog counted {counted}")
near = 0
for a, b, c, d, tx, ty in placed:
    x, y = a * cx + c * cy + tx, b * cx + d * cy + ty
    if y > -240: continue  # only leaves beside the bottom stroke (y from -220 to -280)
    near += 1
    want = math.degrees(math.atan2(60, 160)) * (1 if x < 200 else -1)
    got = math.degrees(math.atan2(b, a))
    turn = (got - want + 180) % 360 - 180
    if abs(turn) > 1 and not (abs(x - 200) < 12): problems.append(f"a leaf at ({x:.1f}, {y:.1f}) is turned {got:.2f} degrees, not {want:.2f}")
if near < 3: problems.append(f"only {near} leaves beside the bottom stroke")
for p in problems[:5]: print("run: Dotsmith Rotation Follows Paths: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$DOTSMITH_II_RUN"

# ---- Huefinder's Swap Channels at work (scenarios/huefinder/swap-channels.qxs) on a CMYK
# drawing with vector and raster art: its dialog pictured from the filter command, cyan and
# magenta swapped on a path and on an image with alpha by a saved step played without the
# dialog, magenta a copy of cyan on another path (an overlay of process magenta under an
# inverted mask of the path in grey), and the live effect applied through its dialog. The
# saved colours and pixels are checked against the drawing as it was opened.
HUEFINDER_SWAP_RUN="$(mktemp -d)"
mkdir -p "$HUEFINDER_SWAP_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEFINDER_SWAP_RUN/plugins/$module.aip"
done
rm -f out/huefinder-swap-before.svg out/huefinder-swap.svg out/huefinder-swap.png \
  out/huefinder-swap-dialog.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEFINDER_SWAP_RUN/plugins" \
  scenarios/huefinder/swap-channels.qxs >"$HUEFINDER_SWAP_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEFINDER_SWAP_RUN/host.log" >&2 || true
  echo "run: Huefinder's Swap Channels scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$HUEFINDER_SWAP_RUN/host.log" >&2; then
  echo "run: Huefinder's Swap Channels run called host positions that are not built (above)" >&2
  status=1
elif ! grep -qxF "effects: plain 1 Huefinder Swap Channels" "$HUEFINDER_SWAP_RUN/host.log"; then
  echo "run: Huefinder's Swap Channels live effect is not on the art" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import base64
import os
import re
import struct
import sys

from pngrows import png

out = sys.argv[1]
problems = []


def arts(name):
    text = open(os.path.join(out, name)).read()
    found = {}
    for m in re.finditer(r"<qx:art ([^>]*)>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
        found[attrs.get("ref")] = attrs
    return text, found


def paint(attrs, which=0):
    # appearance: blend, knockout, resolution, mask linked, clip, inverted, then per paint
    # its overprint, its kind and sixteen values as the bits of doubles.
    words = attrs["appearance"].split()
    at = 6 + which * 18
    values = [struct.unpack(">d", bytes.fromhex(w.rjust(16, "0")))[0] for w in words[at + 2:at + 18]]
    return {"blend": int(words[0]), "inverted": int(words[5]), "overprint": int(words[at]),
            "kind": int(words[at + 1]), "values": values}


_, before = arts("huefinder-swap-before.svg")
text, after = arts("huefinder-swap.svg")
for ref in ("patch", "photo", "leaf", "plain"):
    if ref not in before or ref not in after:
        problems.append("%s is missing from a saved drawing" % ref)
if not problems:
    # The path: cyan and magenta exchanged, yellow and black as they were.
    b, a = paint(before["patch"]), paint(after["patch"])
    want = [b["values"][1], b["values"][0], b["values"][2], b["values"][3]]
    if a["kind"] != 1 or a["values"][:4] != want:
        problems.append("patch is %s, not %s" % (a["values"][:4], want))
    # The image: the same space, alpha and black and yellow bytes the same, cyan and magenta
    # bytes exchanged pixel by pixel.
    bs, ba = before["photo"]["bitmap"].split(" ", 2), after["photo"]["bitmap"].split(" ", 2)
    if bs[0] != "5" or ba[0] != "5":
        problems.append("photo is not an alpha CMYK image before and after (%s, %s)" % (bs[0], ba[0]))
    else:
        pb, pa = base64.b64decode(bs[2]), base64.b64decode(ba[2])
        swapped = bytearray(pb)
        for i in range(0, len(pb), 5):
            swapped[i + 1], swapped[i + 2] = pb[i + 2], pb[i + 1]
        if len(pa) != len(pb) or bytes(swapped) != pa:
            problems.append("photo's channels are not the source's with cyan and magenta exchanged")
        if pb == pa:
            problems.append("photo did not change")
    # The leaf: magenta now its cyan, under an overlay of process magenta (blending 8, no
    # overprint) whose inverted mask holds the leaf in grey at its cyan.
    b, a = paint(before["leaf"]), paint(after["leaf"])
    if a["values"][:4] != [b["values"][0], b["values"][0], b["values"][2], b["values"][3]]:
        problems.append("leaf is %s, not its cyan copied into magenta" % a["values"][:4])
    overlays = [r for r, v in after.items() if r not in before and "appearance" in v
                and paint(v)["kind"] == 1 and paint(v)["values"][:4] == [0, 1, 0, 0]]
    if len(overlays) != 1:
        problems.append("%d overlays of process magenta, not 1" % len(overlays))
    else:
        o = paint(after[overlays[0]])
        if o["blend"] != 8 or not o["inverted"] or o["overprint"]:
            problems.append("the overlay has blending %d, inverted %d, overprint %d"
                            % (o["blend"], o["inverted"], o["overprint"]))
        if not re.search(r'id="%s"[^>]*mask="url\(#' % overlays[0], text):
            problems.append("the overlay is not masked in the saved drawing")
    greys = [r for r, v in after.items() if v.get("name") == "leaf" and r != "leaf"]
    if len(greys) != 1 or paint(after[greys[0]])["kind"] != 0 or \
            paint(after[greys[0]])["values"][0] != b["values"][0]:
        problems.append("the overlay's mask does not hold the leaf in grey at its cyan")
    # The live effect on the last path, its targets as they were: the same colour.
    if paint(after["plain"])["values"][:4] != paint(before["plain"])["values"][:4]:
        problems.append("plain changed under the effect with its targets as they were")
    if "Huefinder Swap Channels" not in text:
        problems.append("the saved drawing holds no Swap Channels effect")
for name, size in (("huefinder-swap-dialog.png", None), ("huefinder-swap.png", (400, 240))):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        problems.append("%s was not written" % name)
        continue
    w, h, _ = png(path)
    if size and (w, h) != size:
        problems.append("%s is %d x %d" % (name, w, h))
for p in problems:
    print("run: Huefinder Swap Channels: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$HUEFINDER_SWAP_RUN"
# ---- TintwellNeo's Select commands and Swap Fill and Stroke (scenarios/tintwell/
# select-swap.qxs), in a host of its own beside the core module: "RGB Images" selects the
# photograph alone and its recorded action does it again over another selection; "Spot
# Colors" on a drawing without spot colours leaves nothing selected; the bar's fill becomes
# its 1-wide stroke and the orange square's fill and 6-wide stroke exchange colours. The
# fresh profile gets the built-in options presets when the application has started.
TINTWELL_SELECT_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_SELECT_RUN/plugins" "$TINTWELL_SELECT_RUN/appdata"
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_SELECT_RUN/plugins/$module.aip"
done
if ! APPDATA="$TINTWELL_SELECT_RUN/appdata" QX_PIPE_DIR="$TINTWELL_SELECT_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_SELECT_RUN/plugins" \
  scenarios/tintwell/select-swap.qxs >"$TINTWELL_SELECT_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_SELECT_RUN/log" >&2 || true
  echo "run: TintwellNeo's select scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_SELECT_RUN/log" >&2; then
  echo "run: TintwellNeo's select scenario called host positions that are not built" >&2
  status=1
fi
if ! python3 - "$TINTWELL_SELECT_RUN/log" out/tintwell-swapped.svg out/tintwell-swap-before.png \
  out/tintwell-swapped.png "$TINTWELL_SELECT_RUN/appdata/Brivel Graphics/Tintwell/Options" <<'PY'
import os, re, sys
problems = []
# The fresh profile got the twelve built-in options presets.
try:
    presets = sorted(os.listdir(sys.argv[5]))
except OSError:
    presets = []
if len(presets) != 12 or "Rich Black to Pure Black (90%)" not in presets:
    problems.append(f"the built-in presets are {presets}")
# The selected art named in each tree dump, by the step logged before it.
steps, current = {}, None
for line in open(sys.argv[1]).read().splitlines():
    m = re.match(r"scenario: tintwell select: (.*)", line)
    if m:
        current = m.group(1)
        steps[current] = set()
        continue
    m = re.match(r'doc: +\d+ \w+ "([^"]+)" \[([^\]]*)\]', line)
    if m and current is not None and "selected" in m.group(2).split():
        steps[current].add(m.group(1))
for step, want in (("after RGB Images", {"photo"}), ("after the replay", {"photo"}),
                   ("after Spot Colors", set())):
    if steps.get(step) != want:
        problems.append(f"{step} the selection is {steps.get(step)}, not {want}")
try:
    svg = open(sys.argv[2]).read()
except OSError:
    svg = ""
    problems.append("no swapped drawing saved")
for name, fill, stroke, width in (("bar", "none", "#99cc66", "1"),
                                  ("orange", "#663300", "#cc6633", "6")):
    m = re.search(r'<path id="%s"[^>]*fill="([^"]*)" stroke="([^"]*)" stroke-width="([^"]*)"'
                  % name, svg)
    if not m or m.groups() != (fill, stroke, width):
        problems.append(f"{name} is {m and m.groups()}, not {(fill, stroke, width)}")
for picture in sys.argv[3:5]:
    try:
        if open(picture, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            problems.append(f"{picture} is no PNG")
    except OSError:
        problems.append(f"no picture {picture}")
for p in problems: print("run: TintwellNeo select/swap: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_SELECT_RUN"

# ---- Scatterly's Color Randomizer and Perturb (scenarios/scatterly/color.qxs and
# perturb.qxs), runs of their own.
# The Color Randomizer is applied from the Effect menu to the group of three circles with
# hue variation 90 at grouping level 1 and the stored hue seed 0. Each circle's colour in
# the saved drawing is its blue turned in HLS (Python's colorsys) by a whole number of
# degrees, -90 + 180u truncated, u the next draw of MT19937 seeded with 5, the units taken
# from the top circle down.
# Perturb is applied by the Perturb panel's "Apply Perturb" to the green card with distance
# 6, absolute, crinkle 3 and seed 0 (a picture of the panel is kept), then found again by
# Select Perturb Effects. Each corner of the card in the saved drawing has moved by the
# bilinear blend of the two 4 x 4 grids drawn from MT19937 seeded with 0.
# MT19937 is written out below from its definition; each reopened drawing renders the same
# pixels.
rm -f out/scatterly-color.svg out/scatterly-color.png out/scatterly-color-reopened.png \
  out/scatterly-color-dialog.png out/scatterly-perturb.svg out/scatterly-perturb.png \
  out/scatterly-perturb-reopened.png out/scatterly-perturb-panel.png
QX_SCATTERLY_COLOR_RAN=1
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/color.qxs \
  >"$QX_PIPE_DIR/scatterly-color.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-color.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-color.log" >&2
  echo "run: Scatterly's Color Randomizer scenario failed (above)" >&2
  QX_SCATTERLY_COLOR_RAN=0
  status=1
elif [ ! -s out/scatterly-color-dialog.png ]; then
  echo "run: Scatterly's Color Randomizer made no picture of its dialog" >&2
  status=1
fi
QX_SCATTERLY_PERTURB_RAN=1
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/perturb.qxs \
  >"$QX_PIPE_DIR/scatterly-perturb.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-perturb.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-perturb.log" >&2
  echo "run: Scatterly's Perturb scenario failed (above)" >&2
  QX_SCATTERLY_PERTURB_RAN=0
  status=1
elif [ ! -s out/scatterly-perturb-panel.png ]; then
  echo "run: Scatterly's Perturb made no picture of its panel" >&2
  status=1
fi
if ! QX_SCATTERLY_COLOR_RAN=$QX_SCATTERLY_COLOR_RAN QX_SCATTERLY_PERTURB_RAN=$QX_SCATTERLY_PERTURB_RAN \
  PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import colorsys
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
QX = "{urn:qx:host-document:1}"


from mt19937 import twister



color, perturb = [], []
if os.environ.get("QX_SCATTERLY_COLOR_RAN") == "1":
    root = ET.parse("out/scatterly-color.svg").getroot()
    params = {}
    for art in root.iter(QX + "art"):
        if art.get("ref") == "cluster":
            for e in art.iter(QX + "e"):
                if e.get("k") in ("huevariation", "groupinglevel", "hueseed", "saturationvariation",
                                  "lightnessvariation"):
                    params[e.get("k")] = int(e.get("v"))
    want = {"huevariation": 90, "groupinglevel": 1, "hueseed": 0, "saturationvariation": 0,
            "lightnessvariation": 0}
    if params != want:
        color.append("the instance holds %s, not the dialog's answers" % params)
    shown = None
    for g in root.iter(SVG + "g"):
        if g.get("id") == "qx-appearance":
            shown = [p.get("fill") for p in g.iter(SVG + "path")]
    # Each circle (#3a7bd5) turned in HLS by its unit's whole-degree change, drawn from MT19937
    # at the hue seed + 5; the units are taken from the top circle down.
    draws = twister(0 + 5)
    h, l, s = colorsys.rgb_to_hls(0x3A / 255, 0x7B / 255, 0xD5 / 255)
    expected = []
    for _ in range(3):
        turn = math.trunc(-90 + next(draws) / 4294967296.0 * 180)
        expected.append(colorsys.hls_to_rgb((h + turn / 360.0) % 1.0, l, s))
    if shown is None or len(shown) != 3:
        color.append("the drawing shows %s, not three circles" % shown)
    else:
        for got, rgb in zip(reversed(shown), expected):
            channels = [int(got[i:i + 2], 16) for i in (1, 3, 5)]
            if any(abs(c - x * 255) > 0.5 + 1e-9 for c, x in zip(channels, rgb)):
                color.append("a circle is %s, not %s" % (got, ["%.2f" % (x * 255) for x in rgb]))
    if open("out/scatterly-color.png", "rb").read() != open("out/scatterly-color-reopened.png", "rb").read():
        color.append("the reopened drawing renders other pixels")
if os.environ.get("QX_SCATTERLY_PERTURB_RAN") == "1":
    root = ET.parse("out/scatterly-perturb.svg").getroot()
    shown = None
    for g in root.iter(SVG + "g"):
        if g.get("id") == "qx-appearance":
            for p in g.iter(SVG + "path"):
                if p.get("fill") == "#5aa469":
                    shown = [float(v) for v in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", p.get("d"))]
    # The card (40, 230, 120 x 80; the drawing's y grows downwards) under a 3 x 3 cell field over
    # the 120-unit square from its top left corner: grids X then Y, column by column, each value
    # 12u - 6 for the next draw u of MT19937 seeded with 0, blended bilinearly.
    draws = twister(0)
    grid = [[[(next(draws) / 4294967296.0 * 2) * 6 - 6 for j in range(4)] for i in range(4)]
            for _ in range(2)]


    def cell(a):
        return (2, 1.0) if a >= 1 else (int(math.floor(a * 3)), a * 3 - math.floor(a * 3))


    def blend(g, i, j, fx, fy):
        s = (g[i + 1][j] - g[i][j]) * fx + g[i][j]
        t = (g[i + 1][j + 1] - g[i][j + 1]) * fx + g[i][j + 1]
        return (t - s) * fy + s


    expected = []
    for x, y in ((40, 230), (160, 230), (160, 310), (40, 310)):
        i, fx = cell((x - 40) / 120)
        j, fy = cell((y - 230) / 120)
        expected += [x + blend(grid[0], i, j, fx, fy), y - blend(grid[1], i, j, fx, fy)]
    if shown is None or len(shown) != 8:
        perturb.append("the card's outline is %s" % shown)
    elif any(abs(a - b) > 1e-9 for a, b in zip(shown, expected)):
        perturb.append("the card's corners are %s, not %s" % (shown, expected))
    if open("out/scatterly-perturb.png", "rb").read() != open("out/scatterly-perturb-reopened.png", "rb").read():
        perturb.append("the reopened drawing renders other pixels")
for f in color:
    print("run: Scatterly's Color Randomizer: " + f, file=sys.stderr)
for f in perturb:
    print("run: Scatterly's Perturb: " + f, file=sys.stderr)
sys.exit(1 if color or perturb else 0)
PY
then
  status=1
fi

# ---- Seekswap's Replace (scenarios/seekswap/replace.qxs), in a host of its own beside the
# core module with an application-data folder of its own: the symbol Leaf picked as
# replacement and Replace All of the three yellow stars scaled and turned to match; the moon
# picked up as replacement art, Find Next and Replace on the sun; the drawing saved, closed
# and reopened; before them Alt-Select of the paths and kind Text with Name "contains";
# "All Anchor Points" on an open path of a second drawing, after a Shift-click on its
# Stroke row's eyedropper added the Color sub-row (the panel's picture). Checked: no host
# position that is not built; no star left and three Leaf instances, each centred on a star,
# as large as the star's larger side (the leaf is 20 high) and upright as the stars are;
# the sun gone and a 40-point copy of the moon at its centre; the replacement art stored in
# the saved drawing; three copies of the square on the path's anchors, the path kept;
# Alt-Select took as many paths as a Twister seeded 5489 keeps; the Name row took label1.
SEEKSWAP_REPLACE_RUN="$(mktemp -d)"
mkdir -p "$SEEKSWAP_REPLACE_RUN/modules" "$SEEKSWAP_REPLACE_RUN/pipes" "$SEEKSWAP_REPLACE_RUN/appdata"
for module in Seekswap QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$SEEKSWAP_REPLACE_RUN/modules/$module.aip"
done
if ! APPDATA="$SEEKSWAP_REPLACE_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_REPLACE_RUN/pipes" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$SEEKSWAP_REPLACE_RUN/modules" \
  scenarios/seekswap/replace.qxs >"$SEEKSWAP_REPLACE_RUN/replace.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$SEEKSWAP_REPLACE_RUN/replace.log" >&2 || true
  echo "run: Seekswap's replace scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$SEEKSWAP_REPLACE_RUN/replace.log" >&2; then
  echo "run: Seekswap's replace run called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/seekswap-replaced.svg out/seekswap-anchors.svg out/seekswap-random-select.svg \
  out/seekswap-text-name.svg <<'PY'
import math
import os
import re
import sys

from mt19937 import twister

def arts(path):
    if not os.path.exists(path):
        sys.exit("run: Seekswap's replace saved no drawing " + path)
    text = open(path).read()
    out = []
    for ref, kind, attrs, rest in re.findall(
            r'<qx:art ref="([^"]+)" type="(\d+)" attrs="([0-9a-f]+)"([^>]*)>', text):
        fields = dict(re.findall(r'(\w+)="([^"]*)"', rest))
        fields["attrs"] = attrs
        out.append((ref, int(kind), fields))
    return text, out

def centre(geom):
    v = [float(x) for x in geom.split()]
    xs, ys = v[0::2], v[1::2]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, max(xs) - min(xs), max(ys) - min(ys)

failed = []
text, replaced = arts(sys.argv[1])
refs = {r for r, _, _ in replaced}
for star in ("star1", "star2", "farstar", "sun"):
    if star in refs:
        failed.append(star + " is still there")
if "lockedstar" not in refs:
    failed.append("the locked layer's star was replaced")
# The stars' centres and their larger side, from the drawing's own coordinates.
stars = [(60, -53.5), (160, -53.5), (620, -53.5)]
leaves = [f for r, k, f in replaced if k == 13 and not r.startswith("leaf")]
if len(leaves) != 3:
    failed.append("%d new Leaf instances, not 3" % len(leaves))
found = []
for f in leaves:
    a, b, c, d, tx, ty = (float(x) for x in f["matrix"].split())
    scale, angle = math.hypot(a, b), math.atan2(b, a)
    # The definition's centre (-90, -10) under the instance's matrix.
    found.append((round(a * -90 + c * -10 + tx, 6), round(b * -90 + d * -10 + ty, 6)))
    if abs(scale - 74 / 20) > 1e-9 or abs(angle) > 1e-12:
        failed.append("an instance of scale %g and angle %g, not 3.7 and 0" % (scale, angle))
if sorted(found) != sorted(stars):
    failed.append("instances centred at %s, not on the stars" % sorted(found))
moons = [centre(f["geom"]) for r, k, f in replaced if k == 2 and "geom" in f]
if not any(abs(x - 260) < 1e-6 and abs(y + 50) < 1e-6 and abs(w - 40) < 1e-6 for x, y, w, h in moons):
    failed.append("no 40-point copy of the moon at the sun's centre")
if 'k="QXSQ_ReplacementArt" t="art"' not in text:
    failed.append("the saved drawing keeps no replacement art")
_, anchors = arts(sys.argv[2])
squares = sorted((round(x, 6), round(y, 6)) for x, y, w, h in
                 (centre(f["geom"]) for r, k, f in anchors if k == 2 and "geom" in f)
                 if abs(w - 10) < 1e-9 and abs(h - 10) < 1e-9)
if squares != [(20, -100), (120, -40), (220, -100), (255, -155)]:
    failed.append("squares at %s, not on the three anchors beside the original" % squares)
# Alt-Select over the nine paths: those whose draw is at most 0.5 (three of nine).
draws = twister(5489)
kept = sum(1 for _ in range(9) if next(draws) / 2 ** 32 <= 0.5)
_, chosen = arts(sys.argv[3])
picked = [r for r, k, f in chosen if k == 2 and int(f.get("attrs", "0"), 16) & 1]
if len(picked) != kept:
    failed.append("Alt-Select took %d paths, the Twister keeps %d" % (len(picked), kept))
_, named = arts(sys.argv[4])
texts = sorted(r for r, k, f in named if int(f.get("attrs", "0"), 16) & 1)
if texts != ["label1"]:
    failed.append("Name contains '1' selected %s, not label1" % texts)
if failed:
    sys.exit("run: Seekswap's replace: " + "; ".join(failed))
PY
then
  status=1
fi
for picture in out/seekswap-replaced.png out/seekswap-replace-symbol-panel.png \
  out/seekswap-replace-reopened-panel.png out/seekswap-stroke-eyedropper-panel.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Seekswap's replace made no picture $picture" >&2
    status=1
  fi
done
rm -rf "$SEEKSWAP_REPLACE_RUN"
# ---- Pathmend's anchor and handle tidying (scenarios/pathmend/tidy.qxs), a run of its own:
# the drawing of scripts/pathmend-tidy-drawing.py gets Rejoin Paths from the panel's button
# 2, then Align Close Points, Axis-Align Paths, Retract Short Handles, Remove Unnecessary
# Handles and Modify Point Types played back as a saved action set; the drawing's script
# checks the saved SVG: the cut
# zigzag one path, the near corners one point, every tilted edge level or plumb, the short
# and chord-bound handles on their anchors, the kinked anchor's handles exactly opposite.
PATHMEND_TIDY_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_TIDY_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_TIDY_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-tidy-drawing.py" out/pathmend-tidy-before.svg; then
  echo "run: Pathmend's tidying drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_TIDY_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_TIDY_RUN/plugins" scenarios/pathmend/tidy.qxs \
  >"$PATHMEND_TIDY_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_TIDY_RUN/log" >&2 || true
  echo "run: Pathmend's tidying scenario failed (above)" >&2
  status=1
elif ! python3 "$SCRIPTS/pathmend-tidy-drawing.py" --check out/pathmend-tidy.svg; then
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_TIDY_RUN/log" >&2; then
  echo "run: Pathmend's tidying called host positions that are not built (above)" >&2
  status=1
fi
for picture in out/pathmend-tidy-before.png out/pathmend-tidy.png out/pathmend-tidy-panel.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Pathmend tidying: $picture was not written" >&2
    status=1
  fi
done
rm -rf "$PATHMEND_TIDY_RUN"

# ---- TintwellNeo's Curves and Levels (scenarios/tintwell/tone-curves.qxs): an S curve
# dragged on the Curves graph, saved through Save as an ACV file and applied as a live effect
# to the group of shapes; the file loaded through Load onto the purple band as a filter
# (after a drag that the Load replaces); Levels typed into its fields (composite input
# 20..230, gamma 1.2) and run as a filter on the bar. The colours are checked against a
# natural spline solved here by elimination over the whole system and against the levels
# transfer written out; the file's bytes and the saved drawing's curve block against the
# curve block laid out here. Then Hue/Saturation on the drawing opened again: master hue +30
# with the Magentas at -40 (their end ramp dragged wider on the colour bar) as a filter on
# the purple band, saved as an AHU file and loaded
# onto the bar, and colorize (200, 50) as a live effect on the group of shapes, checked
# against Python's own HLS conversion and the range's ramp worked out here.
TINTWELL_TONES_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_TONES_RUN/plugins" "$TINTWELL_TONES_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_TONES_RUN/plugins/$module.aip"
done
rm -f out/tintwell-s-curve.acv out/tintwell-hue.ahu
if ! APPDATA="$TINTWELL_TONES_RUN/appdata" QX_PIPE_DIR="$TINTWELL_TONES_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_TONES_RUN/plugins" \
  scenarios/tintwell/tone-curves.qxs >"$TINTWELL_TONES_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_TONES_RUN/log" >&2 || true
  echo "run: TintwellNeo's Curves and Levels scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_TONES_RUN/log" >&2; then
  echo "run: TintwellNeo's Curves and Levels called host positions that are not built" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-tones-before.png out/tintwell-tones-after.png \
  out/tintwell-tones.svg out/tintwell-curves-dialog.png out/tintwell-s-curve.acv \
  out/tintwell-levels-dialog.png out/tintwell-hue-before.png out/tintwell-hue-after.png \
  out/tintwell-hue.ahu out/tintwell-hue-dialog.png <<'PY'
import os, re, struct, sys
from fractions import Fraction
from pngrows import png
problems = []
# The natural spline through the points: its second derivatives from the full system
# (natural ends, continuity of slope), solved exactly by Gaussian elimination.
xs = [Fraction(x, 255) for x in (0, 63, 191, 255)]
ys = [Fraction(y, 255) for y in (0, 40, 215, 255)]
n = len(xs)
h = [xs[k + 1] - xs[k] for k in range(n - 1)]
rows = [[Fraction(0)] * (n + 1) for _ in range(n)]
rows[0][0] = rows[n - 1][n - 1] = Fraction(1)
for k in range(1, n - 1):
    rows[k][k - 1], rows[k][k], rows[k][k + 1] = h[k - 1], 2 * (h[k - 1] + h[k]), h[k]
    rows[k][n] = 6 * ((ys[k + 1] - ys[k]) / h[k] - (ys[k] - ys[k - 1]) / h[k - 1])
for c in range(n):
    p = next(r for r in range(c, n) if rows[r][c] != 0)
    rows[c], rows[p] = rows[p], rows[c]
    for r in range(n):
        if r != c and rows[r][c] != 0:
            f = rows[r][c] / rows[c][c]
            rows[r] = [a - f * b for a, b in zip(rows[r], rows[c])]
m = [rows[k][n] / rows[k][k] for k in range(n)]
def spline(v):
    k = max(i for i in range(n - 1) if xs[i] <= v)
    a, b = xs[k + 1] - v, v - xs[k]
    s = (m[k] * a ** 3 + m[k + 1] * b ** 3) / (6 * h[k]) + (ys[k] / h[k] - m[k] * h[k] / 6) * a \
        + (ys[k + 1] / h[k] - m[k + 1] * h[k] / 6) * b
    return min(1, max(0, float(s)))
def levels(v):
    t = min(1.0, max(0.0, (v * 255 - 20) / 210))
    return t ** (1 / 1.2)
try:
    _, _, before = png(sys.argv[1])
    _, _, after = png(sys.argv[2])
except (OSError, struct.error, KeyError):
    before = after = None
    problems.append("a picture of the Curves and Levels drawing is missing")
if before and after:
    for name, x, y, f in (("blue", 60, 60, spline), ("orange", 160, 60, spline),
                          ("purple band", 100, 200, spline), ("bar", 350, 120, levels),
                          ("paper", 310, 230, None)):
        was, now = before[y][x][:3], after[y][x][:3]
        want = was if f is None else tuple(round(255 * f(Fraction(v, 255) if f is spline
                                                          else v / 255)) for v in was)
        if any(abs(a - b) > 1 for a, b in zip(now, want)):
            problems.append(f"{name} is {now}, not {want} (was {was})")
svg = open(sys.argv[3]).read()
# Version 4, five curves from the composite, its four points output first, then four
# identity curves.
want = "0004" "0005" "0004" "0000" "0000" "0028" "003f" "00d7" "00bf" "00ff" "00ff" + \
    "0002" "0000" "0000" "00ff" "00ff" * 4
block = re.search(r'k="Crvs" t="binary" n="\d+" v="([0-9a-f]+)"', svg)
if not block or block.group(1) != want:
    problems.append(f"the saved curve block is {block and block.group(1)}, not {want}")
try:
    acv = open(sys.argv[5], "rb").read().hex()
    if acv != want:
        problems.append(f"the saved ACV file holds {acv}, not {want}")
except OSError:
    problems.append("the ACV file was not saved")
if svg.count('v="Tintwell CS Curves"') != 1:
    problems.append("not one Curves instance in the saved drawing")
try:
    head = open(sys.argv[4], "rb").read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append("the Curves dialog's picture is not a PNG")
except OSError:
    problems.append("the Curves dialog's picture is missing")
if not os.path.exists(sys.argv[6]):
    problems.append("the Levels dialog's picture is missing")
# Hue/Saturation. The Magentas ramp rises from 255 to 285 degrees; a range's saturation
# -40 scales the colour's saturation by 1 - 0.4 w at lightness kept; the master hue turns it.
import colorsys
def turned(rgb, weight):
    h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in rgb))
    h, s = (h + 30 / 360) % 1, s * (1 - 0.4 * weight)
    return tuple(round(255 * v) for v in colorsys.hls_to_rgb(h, l, s))
def colorized(rgb):
    l = (max(rgb) + min(rgb)) / 2 / 255
    return tuple(round(255 * v) for v in colorsys.hls_to_rgb(200 / 360, l, 0.5))
try:
    _, _, hue_before = png(sys.argv[7])
    _, _, hue_after = png(sys.argv[8])
except (OSError, struct.error, KeyError):
    hue_before = hue_after = None
    problems.append("a picture of the Hue/Saturation drawing is missing")
if hue_before and hue_after:
    for name, x, y, f in (("purple band", 100, 200, lambda c: turned(c, (270 - 255) / 30)),
                          ("bar (loaded settings)", 350, 120, lambda c: turned(c, 0)),
                          ("blue (colorized)", 60, 60, colorized),
                          ("orange (colorized)", 160, 60, colorized),
                          ("paper", 310, 230, lambda c: c)):
        was, now = hue_before[y][x][:3], hue_after[y][x][:3]
        want = f(was)
        if any(abs(a - b) > 1 for a, b in zip(now, want)):
            problems.append(f"{name} is {now}, not {want} (was {was})")
# The Magentas' end ramp handle on the colour bar (a column a degree, hue 0 at column 180)
# starts at column (345 + 180) - 360 = 165; pressed at item x 167 (bar column 166) it jumps
# there, dragged to 187 it stands at 186: ((186 - 180) x 720 + 360) / 720 rounded down = 6
# degrees, 21 past 345.
try:
    ahu = open(sys.argv[9], "rb").read().hex()
    want = "0002" "0000" "0000" "0019" "0000" "001e" "0000" "0000" \
        "013b" "0159" "000f" "002d" "0000" "0000" "0000" + \
        "000f002d004b0069000000000000" "004b00690087 00a5000000000000".replace(" ", "") + \
        "008700a500c300e1000000000000" "00c300e100ff011d000000000000" + \
        "00ff011d013b" "0006" "0000" "ffd8" "0000"
    if ahu != want:
        problems.append(f"the AHU file holds {ahu}, not {want}")
except OSError:
    problems.append("the AHU file was not saved")
if not os.path.exists(sys.argv[10]):
    problems.append("the Hue/Saturation dialog's picture is missing")
for p in problems:
    print("run: TintwellNeo tones:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_TONES_RUN"

# ---- TracewiseNeo: the Gradient Foundry pockets file and the banner row's help button
# (scenarios/tracewise/pockets.qxs, scenarios/tracewise/companion.txt), a run of its own
# beside QXHub with its own companion peer and application-data folder: a pockets file of
# two gradients (pockets 5 and 7, in the writer's own form) is read when the application
# has started and again at the companion's request, and holds the same sixty entries after
# shut-down; the help button of the Vav Arudivad panel sent the panel's topic to the tray and
# its page request to the window.
TRACEWISE_RUN="$(mktemp -d)"
mkdir -p "$TRACEWISE_RUN/plugins" "$TRACEWISE_RUN/pipes" \
  "$TRACEWISE_RUN/appdata/Brivel Graphics/GradientFoundry"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$TRACEWISE_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/TracewiseNeo.aip")" "$TRACEWISE_RUN/plugins/2TracewiseNeo.aip"
TRACEWISE_POCKETS="$TRACEWISE_RUN/appdata/Brivel Graphics/GradientFoundry/Pocket"
python3 - "$TRACEWISE_POCKETS" <<'PY'
import sys
def stop(ramp, red):
    return ("stop:\nrampPoint: %.15f\nmidPoint: 500.000000000000000\n"
            "color: \tcolor_type: rgb\n\tred: %.15f\n\tgreen: 0.000000000000000\n"
            "\tblue: 1.000000000000000\n\tcolor_flags: 0\n"
            "displayColorR: %d\ndisplayColorG: 0\ndisplayColorB: 65535\n"
            "opacity: 1.000000000000000\n" % (ramp, red, int(red * 65535)))
text = "count: 60\n"
for k in range(60):
    if k in (5, 7):
        text += "gradient:\ntype: %d\nstopcount: 2\n" % (k == 7) + stop(0, 0.25) + stop(1000, 1)
    else:
        text += "empty:\n"
open(sys.argv[1], "w").write(text)
PY
cp "$TRACEWISE_POCKETS" "$TRACEWISE_RUN/placed"
"$BUILD/platform/companion/qxcompanion" --dir "$TRACEWISE_RUN/pipes" \
  --script scenarios/tracewise/companion.txt </dev/null >"$TRACEWISE_RUN/companion.log" &
TRACEWISE_COMPANION=$!
if ! APPDATA="$TRACEWISE_RUN/appdata" QX_PIPE_DIR="$TRACEWISE_RUN/pipes" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TRACEWISE_RUN/plugins" \
  scenarios/tracewise/pockets.qxs >"$TRACEWISE_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TRACEWISE_RUN/host.log" >&2 || true
  echo "run: TracewiseNeo's pockets scenario failed (above)" >&2
  status=1
fi
kill $TRACEWISE_COMPANION 2>/dev/null || true
wait $TRACEWISE_COMPANION 2>/dev/null || true
if grep -E "is not built|-> 'UNIM'" "$TRACEWISE_RUN/host.log" >&2; then
  echo "run: TracewiseNeo's pockets run called host positions that are not built (above)" >&2
  status=1
fi
# The file was taken three times: read after start-up, read again at the companion's
# request (on the core module's message), written at shut-down.
if [ "$(grep -c "add component 'Pocket' to '.*/GradientFoundry' -> 0" "$TRACEWISE_RUN/host.log")" -lt 3 ] ||
  ! grep -q "^1QXHub: add component 'Pocket' to '.*/GradientFoundry' -> 0" "$TRACEWISE_RUN/host.log"; then
  echo "run: TracewiseNeo did not read its pockets again at the companion's request" >&2
  status=1
fi
if ! cmp -s "$TRACEWISE_POCKETS" "$TRACEWISE_RUN/placed"; then
  echo "run: TracewiseNeo's pockets file after shut-down is not the sixty entries it read" >&2
  status=1
fi
if ! grep -q '^\[tray\].*twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671' "$TRACEWISE_RUN/companion.log" ||
  ! grep -q '^\[ui\].*"docs_request".*twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671' \
    "$TRACEWISE_RUN/companion.log"; then
  cat "$TRACEWISE_RUN/companion.log" >&2
  echo "run: the Vav Arudivad panel's help button did not send its topic and page request" >&2
  status=1
fi
if [ ! -s out/tracewise-pockets-panel.png ]; then
  echo "run: TracewiseNeo's pockets run left no picture of the Vav Arudivad panel" >&2
  status=1
fi
rm -rf "$TRACEWISE_RUN"

# ---- Scatterly's Scatterlet tool (scenarios/scatterly/scatterlet.qxs), a run of its own.
# The tool's preferences make its control green (the view's picture shows it). The group
# of three circles, selected, gets the tool: its rotation handle dragged to 30 degrees, its
# scale knob to the point whose track fraction gives the scale, its offset typed as 12
# points into the dialog a double click on the knob opened, then Apply. The group is one
# object, so the three circles share one transform about the group's centre: a uniform
# scale f between 1 and the knob's scale, a turn within plus or minus 30 degrees, then a
# move of at most 12 points. Each circle's anchors in the saved drawing give its centre,
# radius and turn; every path's "BBAccumRotation" grew by the same turn.
rm -f out/scatterly-scatterlet.svg out/scatterly-scatterlet.png out/scatterly-scatterlet-view.png \
  out/scatterly-scatterlet-preferences.png out/scatterly-scatterlet-offset.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/scatterlet.qxs \
  >"$QX_PIPE_DIR/scatterly-scatterlet.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'|no such cursor" "$QX_PIPE_DIR/scatterly-scatterlet.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-scatterlet.log" >&2
  echo "run: Scatterly's Scatterlet scenario failed (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - out/scatterly-scatterlet.svg <<'PY'
import math
import sys
import xml.etree.ElementTree as ET

from pngrows import png

QX = "{urn:qx:host-document:1}"
arts = {a.get("ref"): a for a in ET.parse(sys.argv[1]).getroot().iter(QX + "art")}
failed = []
# The knob was released 87.13 units out along 150 degrees from the centre (130, -150): its
# track fraction (g - 24) / 116 on the scale track, 10^(4t - 2) its scale.
g = (54.5433 - 130) * math.cos(math.radians(150)) + (-106.435 + 150) * math.sin(math.radians(150))
top = 10 ** (4 * (g - 24) / 116 - 2)
centre = (130.0, -150.0)
fits = []
for ref, cx in (("c1", 70.0), ("c2", 130.0), ("c3", 190.0)):
    v = [float(x) for x in arts[ref].get("geom").split()]
    anchors = [(v[k], v[k + 1]) for k in range(0, len(v), 6)]
    mx = sum(p[0] for p in anchors) / 4
    my = sum(p[1] for p in anchors) / 4
    radius = math.hypot(anchors[0][0] - mx, anchors[0][1] - my)
    turn = math.atan2(anchors[0][1] - my, anchors[0][0] - mx)
    fits.append((ref, cx, mx, my, radius / 24, turn))
    stored = None
    for e in arts[ref].iter(QX + "e"):
        if e.get("k") == "BBAccumRotation":
            stored = float(e.get("v"))
    if stored is None or abs(math.remainder(stored - turn, 2 * math.pi)) > 1e-9:
        failed.append("%s's accumulated rotation %s is not its turn %.12f" % (ref, stored, turn))
f, turn = fits[1][4], fits[1][5]
# The middle circle's centre was the group's: where it is now is the move.
move = (fits[1][2] - centre[0], fits[1][3] - centre[1])
if math.hypot(*move) > 12 + 1e-9:
    failed.append("moved %.6f points, beyond the offset 12" % math.hypot(*move))
if not (1 <= f <= top + 1e-12):
    failed.append("scale %.6f outside 1..%.6f" % (f, top))
if abs(turn) > math.radians(30) + 1e-9:
    failed.append("turn %.6f degrees beyond 30" % math.degrees(turn))
for ref, cx, mx, my, fk, tk in fits:
    # p' = C + f R(turn) (p - C) for the circle's old centre (cx, -150).
    ex = centre[0] + f * math.cos(turn) * (cx - centre[0]) + move[0]
    ey = centre[1] + f * math.sin(turn) * (cx - centre[0]) + move[1]
    if math.hypot(mx - ex, my - ey) > 1e-9 or abs(fk - f) > 1e-12 or \
            abs(math.remainder(tk - turn, 2 * math.pi)) > 1e-12:
        failed.append("%s at (%.6f, %.6f) x%.6f, not the group's one transform" % (ref, mx, my, fk))
if f == 1 and turn == 0:
    failed.append("Apply transformed nothing")
# The control in the view's picture is drawn in the chosen green, not the default red.
_, _, rows = png("out/scatterly-scatterlet-view.png")
def count(rgb):
    return sum(1 for row in rows for pixel in row if pixel[:3] == rgb)
if count((0, 255, 0)) < 200 or count((255, 0, 0)) > 0:
    failed.append("the view's control is not drawn in green")
if failed:
    sys.exit("run: Scatterly's Scatterlet: " + "; ".join(failed))
PY
then
  status=1
elif [ ! -s out/scatterly-scatterlet-view.png ] || [ ! -s out/scatterly-scatterlet.png ]; then
  echo "run: Scatterly's Scatterlet made no picture of the view or the drawing" >&2
  status=1
fi

# ---- Scatterly's Color Randomizer on an image (scenarios/scatterly/color-image.qxs), a run
# of its own: a group of an RGB image, a gradient banner and a card painted with the RGB spot
# ink "Cobalt" (#3366cc), hue variation 90 at grouping level 1. The units are taken from the
# top down (card, banner, image), each turned by a whole number of degrees, -90 + 180u
# truncated, u the next draw of MT19937 seeded with 5 (written out below from its
# definition). The card keeps its ink: a spot only takes a new tint, and a turn of the hue
# keeps the lightest ink's share, so the tint stays full (the card shows #3366cc, where a
# process colour would show the turn). The gradient's stops are the textbook HLS turn
# (Python's colorsys) to half a level; every image pixel, worked in whole numbers by the
# effect, to 3 levels of the same turn; the reopened drawing renders the same pixels.
rm -f out/scatterly-color-image.svg out/scatterly-color-image.png \
  out/scatterly-color-image-reopened.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/color-image.qxs \
  >"$QX_PIPE_DIR/scatterly-color-image.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-color-image.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-color-image.log" >&2
  echo "run: Scatterly's Color Randomizer image scenario failed (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" QX_PIPE_DIR="$QX_PIPE_DIR" python3 - <<'PY'
import base64
import colorsys
import math
import os
import sys
import xml.etree.ElementTree as ET

from pngrows import png

SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}"


from mt19937 import twister


def turned(rgb, degrees):
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
    return [x * 255 for x in colorsys.hls_to_rgb((h + degrees / 360.0) % 1.0, l, s)]


def channels(text):
    return [int(text[i:i + 2], 16) for i in (1, 3, 5)]


failed = []
draws = twister(0 + 5)
card, banner, photo = (math.trunc(-90 + next(draws) / 4294967296.0 * 180) for _ in range(3))
root = ET.parse("out/scatterly-color-image.svg").getroot()
shown = None
for g in root.iter(SVG + "g"):
    if g.get("id") == "qx-appearance":
        shown = g
if shown is None:
    sys.exit("run: Scatterly's Color Randomizer image: the drawing shows no appearance")
fills = [p.get("fill") for p in shown.iter(SVG + "path")]
if card == 0 or len(fills) != 2 or fills[1] != "#3366cc":
    failed.append("the card shows %s, not its spot ink #3366cc (the turn was %d)" % (fills, card))
inks = [e for e in root.iter("{urn:qx:host-document:1}custom")
        if e.get("name") == "Cobalt" and e.get("flags") == "1"]
if not inks:
    failed.append("the drawing lost its spot ink Cobalt")
stops = [s.get("stop-color") for g in shown.iter(SVG + "linearGradient") for s in g.iter(SVG + "stop")]
for got, was in zip(stops, ((0xF2, 0xC1, 0x4E), (0xD5, 0x57, 0x3A))):
    if any(abs(c - x) > 0.5 + 1e-9 for c, x in zip(channels(got), turned(was, banner))):
        failed.append("a gradient stop is %s, not turned by %d" % (got, banner))
if len(stops) != 2:
    failed.append("the gradient has the stops %s" % stops)
images = list(shown.iter(SVG + "image"))
if len(images) != 1:
    failed.append("%d images shown" % len(images))
else:
    path = os.path.join(os.environ["QX_PIPE_DIR"], "scatterly-color-image-pixels.png")
    with open(path, "wb") as f:
        f.write(base64.b64decode(images[0].get(XLINK + "href").split(",", 1)[1]))
    width, height, rows = png(path)
    worst = 0
    for y in range(height):
        for x in range(width):
            was = (x * 16 + 8, y * 16 + 8, 200 if (x + y) % 2 else 40)
            want = turned(was, photo)
            worst = max([worst] + [abs(c - w) for c, w in zip(rows[y][x][:3], want)])
    if (width, height) != (16, 16) or worst > 3:
        failed.append("the image's pixels lie %.2f levels from the turn by %d" % (worst, photo))
if open("out/scatterly-color-image.png", "rb").read() != \
        open("out/scatterly-color-image-reopened.png", "rb").read():
    failed.append("the reopened drawing renders other pixels")
if failed:
    sys.exit("run: Scatterly's Color Randomizer image: " + "; ".join(failed))
PY
then
  status=1
fi

# ---- Huefinder's Swap Channels sending an image's black into a spot colour (scenarios/
# huefinder/swap-inks.qxs): the CMYK photograph with alpha becomes an N-channel image of
# cyan, magenta, yellow and the spot "Signal" in its place, its channels byte for byte the
# photograph's with black's ink now the spot's.
HUEFINDER_INKS_RUN="$(mktemp -d)"
mkdir -p "$HUEFINDER_INKS_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEFINDER_INKS_RUN/plugins/$module.aip"
done
rm -f out/huefinder-inks-before.svg out/huefinder-inks.svg out/huefinder-inks.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEFINDER_INKS_RUN/plugins" \
  scenarios/huefinder/swap-inks.qxs >"$HUEFINDER_INKS_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEFINDER_INKS_RUN/host.log" >&2 || true
  echo "run: Huefinder's Swap Channels inks scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$HUEFINDER_INKS_RUN/host.log" >&2; then
  echo "run: Huefinder's Swap Channels inks run called host positions that are not built (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import base64
import os
import re
import sys

from pngrows import png

out = sys.argv[1]
problems = []


def images(name):
    found = {}
    for m in re.finditer(r"<qx:art ([^>]*)>", open(os.path.join(out, name)).read()):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
        if "bitmap" in attrs:
            found[attrs.get("ref")] = attrs["bitmap"].split(" ")
    return found


before, after = images("huefinder-inks-before.svg"), images("huefinder-inks.svg")
if "photo" not in before or before["photo"][0] != "5":
    problems.append("the photograph is not an alpha CMYK image before the run")
elif "photo" in after:
    problems.append("the photograph is still in the drawing")
else:
    made = [b for b in after.values() if b[0] == "101"]
    if len(made) != 1 or len(made[0]) != 4:
        problems.append("%d N-channel images with alpha, not 1" % len(made))
    else:
        inks = []
        for ink in made[0][3].split(";"):
            hexname = ink.split(":")[5]
            inks.append("".join(chr(int(hexname[i:i + 4], 16)) for i in range(0, len(hexname), 4)))
        if inks != ["Cyan", "Magenta", "Yellow", "Signal"]:
            problems.append("the image's inks are %s" % inks)
        if base64.b64decode(made[0][2]) != base64.b64decode(before["photo"][2]):
            problems.append("the image's channels are not the photograph's, black's now Signal's")
path = os.path.join(out, "huefinder-inks.png")
if not os.path.exists(path) or png(path)[:2] != (400, 240):
    problems.append("huefinder-inks.png is missing or not 400 x 240")
for p in problems:
    print("run: Huefinder Swap Channels inks: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$HUEFINDER_INKS_RUN"

# ---- The Pathmend panel (scenarios/pathmend/panel.qxs), a run of its own on a fresh messy
# drawing (scripts/pathmend-drawing.py): the panel from its menu item, a checkup, Show on the
# unneeded points (the view's picture), the first kinds fixed from the results list, the
# rest by Fix All, a second checkup finding nothing, button 1 on the traced curve.
# Each fix's result line against what the drawing planted; the fixed drawing holds none of
# the planted faults and keeps the guide, the locked stray point and the rest.
PATHMEND_PANEL_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_PANEL_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_PANEL_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written for the panel" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_PANEL_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_PANEL_RUN/plugins" scenarios/pathmend/panel.qxs \
  >>"$PATHMEND_PANEL_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_PANEL_RUN/log" >&2 || true
  echo "run: Pathmend's panel scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_PANEL_RUN/log" >&2; then
  echo "run: Pathmend's panel called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - "$PATHMEND_PANEL_RUN/log" out/pathmend-messy.svg out/pathmend-messy.json \
  out/pathmend-fixed.svg out/pathmend-panel.png out/pathmend-checkup.png \
  out/pathmend-fixed-panel.png out/pathmend-fixed.png out/pathmend-show.png <<'PY'
import json, re, sys
import xml.etree.ElementTree as ET
log = open(sys.argv[1]).read()
problems = []
planted = json.load(open(sys.argv[3]))["planted"]
def paths_of(name):
    try:
        return {el.get("id"): el.get("d", "")
                for el in ET.parse(name).iter("{http://www.w3.org/2000/svg}path")}
    except (OSError, ET.ParseError) as e:
        problems.append(f"{name} could not be read: {e}")
        return {}
messy = paths_of(sys.argv[2])
strays = [n for n, d in messy.items() if re.fullmatch(r"stray\d+", n or "")]
results = dict((kind, int(n)) for n, kind in
               re.findall(r"item 29 of 'Pathmend' reads '(\d+) (stray|unneeded|redundant) point", log))
if results.get("stray") != len(strays):
    problems.append(f"Fix Selected removed {results.get('stray')} stray points, the drawing "
                    f"planted {len(strays)} (the locked one and the guide stay)")
if results.get("redundant") != planted["redundant"]:
    problems.append(f"{results.get('redundant')} redundant points removed, "
                    f"{planted['redundant']} planted")
if results.get("unneeded", 0) < planted["unneeded"]:
    problems.append(f"{results.get('unneeded')} unneeded points removed, at least "
                    f"{planted['unneeded']} planted")
alt = log.split("pathmend flyout with alt", 1)
plain, alt = (alt[0], alt[1]) if len(alt) == 2 else (log, "")
for line, where in [("2 'Remove Unneeded Points'", plain), ("2 'Remove Unneeded Points...'", alt),
                    ("1 'Remove Stray Points'", alt),
                    ("24 'Fix Document Using Profile '[Check All Issues]''", plain)]:
    if f"host ui: flyout 'Pathmend' {line}" not in where:
        problems.append(f"the panel menu lacks {line}")
if "reads 'This document has no issues based upon the profile used to check it.'" not in log:
    problems.append("the second checkup did not find the document clean")
fixed = paths_of(sys.argv[4])
for gone in strays + ["unpainted"]:
    if gone in fixed: problems.append(f"{gone} is still in the fixed drawing")
for name in ["barelyopen", "filledopen"]:
    if name not in fixed or "Z" not in fixed[name].upper():
        problems.append(f"{name} was not closed in the fixed drawing")
for n in range(3):
    d = fixed.get(f"runs{n}", "")
    if len(re.findall(r"[MLC]", d)) != 3:
        problems.append(f"runs{n} keeps {len(re.findall(r'[MLC]', d))} anchors, not 3")
for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "traced"]:
    if kept not in fixed: problems.append(f"{kept} is not in the fixed drawing")
# Of the two equal squares one above the other, Fix All's Remove Duplicate Art takes the upper.
if "square1" in fixed: problems.append("the duplicate square1 is still in the fixed drawing")
# Button 1 on the selected traced curve: more than half of its anchors gone, as it reported.
before = len(re.findall(r"[MLC]", messy.get("traced", "")))
after = len(re.findall(r"[MLC]", fixed.get("traced", "")))
thinned = re.findall(r"item 29 of 'Pathmend' reads '(\d+) points removed'", log)
if not thinned or int(thinned[-1]) <= 0 or after * 2 >= before:
    problems.append(f"button 1 left {after} of the traced curve's {before} anchors "
                    f"(it reported {thinned[-1] if thinned else 'nothing'})")
for f in sys.argv[5:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Pathmend's panel: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_PANEL_RUN"
# ---- TracewiseNeo: the QX Layer Comps panel (scenarios/tracewise/layer-comps.qxs)
# A run of its own on the layered drawing: the comps the saved drawing keeps (their order,
# marks, warnings and layers), the layers the played-back Day left shown, and the pictures
# of Day, Night and the restored state by their pixels.
tracewise_run layer-comps out/tracewise-layer-comps.png out/tracewise-layer-comps-day.png \
  out/tracewise-layer-comps-night.png out/tracewise-layer-comps-restored.png \
  out/tracewise-layer-comps-panel.png out/tracewise-layer-comps-warning.png \
  out/tracewise-layer-comps-reopened.png out/tracewise-layer-comps-new-dialog.png
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import re
import sys

from pngrows import png

out, problems = sys.argv[1], []
try:
    svg = open(f"{out}/tracewise-layer-comps.svg").read()
except OSError:
    svg = ""
    problems.append("no out/tracewise-layer-comps.svg")
# The comps under "BrivelLC": per comp its entries, in order.
at = svg.find('k="BrivelLC"')
comps = []
for body in re.findall(r'<qx:e t="array">((?:<qx:e t="[a-z]+" v="[^"]*"/>)+)', svg[at:] if at >= 0 else ""):
    comps.append([v for _, v in re.findall(r't="([a-z]+)" v="([^"]*)"', body)])
names = [c[1] for c in comps]
if names != ["Day", "Day copy", "Night"]:
    problems.append(f"the drawing keeps the comps {names}, not Day, Day copy, Night")
else:
    day, copy, night = comps
    # Entries: format, name, description, current, broken, centre flag, x, y, zoom flag, zoom.
    if day[3] != "1" or day[4] != "0" or len(day) - 10 != 2:
        problems.append(f"Day: current {day[3]}, broken {day[4]}, {len(day) - 10} layers (want 1, 0, 2)")
    if copy[4] != "1" or copy[3] != "0":
        problems.append("Day copy does not carry the warning of the deleted layer A1")
    if night[9] != "2" or len(night) - 10 != 3:
        problems.append(f"Night: zoom {night[9]}, {len(night) - 10} layers (want 2 and B, B1, C)")
    if day[5:10] != ["1", "200", "150", "1", "1"]:
        problems.append(f"Day's view {day[5:10]} is not the captured centre 200 150 at zoom 1")
# Day played back: A and C shown, B hidden; each layer keeps an identifier.
for layer, hidden in [("A", False), ("B", True), ("C", False)]:
    m = re.search(r'<qx:layer ref="[^"]*" title="%s" attrs="([0-9a-f]+)"' % layer, svg)
    if not m or (int(m.group(1), 16) & 4 != 0) != hidden:
        problems.append(f"layer {layer} is not {'hidden' if hidden else 'shown'} after the playback")
identified = svg.count('k="BrivelLCID"')
if identified != 5:
    problems.append(f"{identified} layers carry an identifier, not the 5 left")
# The pictures: the sun on Day's sky, the moon on Night's, Day's sky without the deleted sun
# in the restored state.
def pixel(name, x, y):
    w, h, rows = png(f"{out}/tracewise-layer-comps-{name}.png")
    return rows[y][x][:3] if rows and 0 <= y < h and 0 <= x < w else None
for name, x, y, want, what in [("day", 100, 100, (242, 193, 46), "the sun"),
                               ("day", 300, 100, (159, 211, 240), "the day sky"),
                               ("night", 300, 100, (242, 240, 216), "the moon"),
                               ("night", 100, 100, (29, 42, 90), "the night sky"),
                               ("restored", 100, 100, (159, 211, 240), "the day sky without its sun")]:
    got = pixel(name, x, y)
    if got is None or max(abs(a - b) for a, b in zip(got, want)) > 8:
        problems.append(f"{name} picture shows {got} at ({x}, {y}), not {what} {want}")
for p in problems: print("run: TracewiseNeo's layer comps: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Pathmend's checkup profiles (scenarios/pathmend/profiles.qxs), a run of its own on a
# fresh messy drawing with the profiles folder emptied first: the first start writes the
# seventeen built-in profiles; a profile made in the editor ("Job Profile": Align Close
# Points, Retract Short Handles) checks the drawing; Remove Redundant Points chosen with Alt
# runs at 0.05 pt; the built-in "Basic Clean Up" checks and fixes it; the schedule dialog.
# Checked: the files (names, sizes, "Basic Clean Up" and "Job Profile" byte for byte), the
# menu's fix by the chosen profile, and the drawing fixed by that profile alone (unneeded
# points it does not remove stay), the dialogs' pictures.
PATHMEND_PROFILES_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_PROFILES_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_PROFILES_RUN/plugins/$module.aip"
done
rm -rf "$APPDATA/Brivel Graphics/Pathmend/PathmendProfiles"
if ! python3 "$SCRIPTS/pathmend-drawing.py" out/pathmend-profiles-messy.svg; then
  echo "run: Pathmend's messy drawing could not be written for the profiles" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_PROFILES_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_PROFILES_RUN/plugins" scenarios/pathmend/profiles.qxs \
  >>"$PATHMEND_PROFILES_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_PROFILES_RUN/log" >&2 || true
  echo "run: Pathmend's profiles scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_PROFILES_RUN/log" >&2; then
  echo "run: Pathmend's profiles called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - "$PATHMEND_PROFILES_RUN/log" "$APPDATA/Brivel Graphics/Pathmend/PathmendProfiles" \
  out/pathmend-profiles-messy.json out/pathmend-profiles.svg out/pathmend-profile-editor.png \
  out/pathmend-profile-save-as.png out/pathmend-profile-job-check.png \
  out/pathmend-profile-basic-check.png out/pathmend-schedule.png \
  out/pathmend-redundant-params.png out/pathmend-profiles.png <<'PY'
import json, os, re, struct, sys
import xml.etree.ElementTree as ET
log = open(sys.argv[1]).read()
folder = sys.argv[2]
problems = []
counts = {"Adobe Acrobat PDF Files": 14, "Adobe Capture": 12, "Adobe Illustrator Draw": 12,
          "Adobe InDesign": 14, "Affinity Designer": 15, "Basic Clean Up": 9, "CAD Files": 9,
          "Corel Draw": 15, "Excel + Word + PowerPoint": 13, "Freehand": 15, "Generic EPS": 14,
          "Live Trace (Adobe Illustrator)": 15, "Optimized Clean Up": 16,
          "Pages + Keynote + Numbers": 13, "QuarkXpress": 14, "Reduce File Size": 19,
          "Wacom Bamboo Spark": 12, "Job Profile": 2}
try:
    present = set(os.listdir(folder))
except OSError as e:
    present = set()
    problems.append(f"no profiles folder: {e}")
if present != set(counts):
    problems.append(f"the profiles folder holds {sorted(present ^ set(counts))} unlike expected")
for name, n in counts.items():
    if name in present and os.path.getsize(os.path.join(folder, name)) != 6 + 26 * n:
        problems.append(f"{name} is {os.path.getsize(os.path.join(folder, name))} bytes, not {6 + 26 * n}")
def packed(entries):
    out = struct.pack("<hhh", 0x6269, 1, len(entries))
    for op, p1, p2 in entries: out += struct.pack("<hddd", op, p1, p2, 0.0)
    return out
expected = {"Basic Clean Up": [(0, 0, 0), (2, 0.005, 0), (5, 0, 0), (3, 0, 0), (4, 1, 0), (6, 0, 0),
                               (8, 0, 0), (13, 1, 0), (7, 1, 0)],
            "Job Profile": [(17, 0.01, 0), (14, 0.01, 0)]}
for name, entries in expected.items():
    try:
        if open(os.path.join(folder, name), "rb").read() != packed(entries):
            problems.append(f"{name} differs from its entries byte for byte")
    except OSError:
        pass
if "host ui: flyout 'Pathmend' 24 'Fix Document Using Profile 'Basic Clean Up''" not in log:
    problems.append("the menu's fix does not name the chosen profile 'Basic Clean Up'")
planted = json.load(open(sys.argv[3]))["planted"]
if f"reads '{planted['redundant']} redundant points removed'" not in log:
    problems.append("Remove Redundant Points with Alt did not report the planted points")
try:
    fixed = {el.get("id"): el.get("d", "")
             for el in ET.parse(sys.argv[4]).iter("{http://www.w3.org/2000/svg}path")}
except (OSError, ET.ParseError) as e:
    fixed = {}
    problems.append(f"{sys.argv[4]} could not be read: {e}")
if any(re.fullmatch(r"stray\d+", n or "") for n in fixed):
    problems.append("stray points are left after fixing with 'Basic Clean Up'")
if "unpainted" in fixed:
    problems.append("the unpainted path is left after fixing with 'Basic Clean Up'")
anchors = len(re.findall(r"[MLC]", fixed.get("runs0", "")))
if anchors <= 3:
    problems.append(f"runs0 keeps {anchors} anchors: unneeded points were removed, which "
                    "'Basic Clean Up' does not do")
for f in sys.argv[5:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Pathmend's profiles: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_PROFILES_RUN"

# ---- TracewiseNeo: Create Color Stamp (scenarios/tracewise/colour.qxs), a run of its own on
# scenarios/drawings/tracewise-colour.svg: the raster alone shows the tips (their picture);
# every square of the grid then holds the mean of the raster's pixels under it (composited
# over white), every circle, stamped with Shift and Alt, the pixel at its centre. The
# raster's pixels are decoded here from the drawing itself.
tracewise_run colour out/tracewise-colour.png "$QX_PICTURE_DIR/ColorStampHelpDLOG-01.png"
if ! PYTHONPATH="$SCRIPTS" python3 - scenarios/drawings/tracewise-colour.svg out/tracewise-colour.svg <<'PY'
import base64, os, re, sys, tempfile
from pngrows import png
source, saved = (open(f).read() for f in sys.argv[1:3])
problems = []
def decode(data):  # rows of (r, g, b, a) of the drawing's embedded PNG
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        f.write(data)
    try:
        return png(f.name)[2] or []
    finally:
        os.unlink(f.name)
m = re.search(r'id="bands"[^>]*base64,([A-Za-z0-9+/=]+)', source)
pixels = decode(base64.b64decode(m.group(1))) if m else []
def seen(x, y):  # one pixel over white paper
    p = pixels[y][x]
    return [255 - (255 - p[c]) * p[3] / 255 for c in range(3)]
def fill(name):
    f = re.search(r'<[a-z]+[^>]*id="%s"[^>]*fill="#([0-9a-f]{6})"' % name, saved)
    return [int(f.group(1)[k:k + 2], 16) for k in (0, 2, 4)] if f else None
def check(name, want):
    got = fill(name)
    if got is None or max(abs(g - w) for g, w in zip(got, want)) > 3:
        problems.append(f"{name} is filled {got}, the raster shows {[round(w) for w in want]} there")
if not pixels: problems.append("the drawing's raster could not be read")
else:
    for i in range(5):
        for j in range(5):
            x0, y0 = 5 + 38 * j, 5 + 38 * i
            under = [seen(x, y) for y in range(y0, y0 + 30) for x in range(x0, x0 + 30)]
            check(f"sq{i}{j}", [sum(p[c] for p in under) / len(under) for c in range(3)])
    for i in range(3):
        for j in range(3):
            check(f"c{i}{j}", seen(242 + 60 * j, 40 + 60 * i))
for p in problems: print("run: TracewiseNeo's Create Color Stamp: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Huefinder's Swap Channels on a gradient and a pattern, and its recorded selection
# replayed (scenarios/huefinder/swap-replay.qxs): cyan and magenta exchanged by a saved step
# give the path a new gradient whose cyan stop turned magenta (the yellow stop as it was) and
# the patterned path a new pattern beside the old one; the dialog's channel list shows each
# process ink's swatch in its printing colour; "Huefinder Select Effects", recorded
# and played with another path selected, selects the path with the effect alone.
HUEFINDER_REPLAY_RUN="$(mktemp -d)"
mkdir -p "$HUEFINDER_REPLAY_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEFINDER_REPLAY_RUN/plugins/$module.aip"
done
rm -f out/huefinder-replay-before.svg out/huefinder-replay.svg out/huefinder-replay.png \
  out/huefinder-replay-before.png out/huefinder-replay-dialog.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEFINDER_REPLAY_RUN/plugins" \
  scenarios/huefinder/swap-replay.qxs >"$HUEFINDER_REPLAY_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEFINDER_REPLAY_RUN/host.log" >&2 || true
  echo "run: Huefinder's swap replay scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$HUEFINDER_REPLAY_RUN/host.log" >&2; then
  echo "run: Huefinder's swap replay called host positions that are not built (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import os
import re
import sys

from pngrows import png

out = sys.argv[1]
problems = []


def drawing(name):
    text = open(os.path.join(out, name)).read()
    arts = {}
    for m in re.finditer(r"<qx:art ([^>]*)>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
        arts[attrs.get("ref")] = attrs
    gradients = {m.group(1): [float(v) for v in m.group(2).split()]
                 for m in re.finditer(r'<qx:gradient name="([^"]*)" radial="0" stops="([^"]*)"', text)}
    patterns = re.findall(r'<qx:pattern name="([^"]*)">', text)
    return arts, gradients, patterns


before, gradients_before, patterns_before = drawing("huefinder-replay-before.svg")
after, gradients_after, patterns_after = drawing("huefinder-replay.svg")
# Stops are offset, red, green, blue, opacity, midpoint.
sky = gradients_before.get("sky")
made = [g for name, g in gradients_after.items() if name not in gradients_before]
if sky is None or len(made) != 1 or len(made[0]) != len(sky):
    problems.append("the ramp did not get one new gradient of the old one's stops")
else:
    first, last = made[0][1:4], made[0][7:10]
    if not (sky[1] < 0.3 and sky[2] > 0.5 and first[0] > 0.6 and first[1] < 0.5):
        problems.append("the cyan stop did not turn magenta: %s -> %s" % (sky[1:4], first))
    if max(abs(a - b) for a, b in zip(sky[7:10], last)) > 0.05:
        problems.append("the yellow stop changed: %s -> %s" % (sky[7:10], last))
if patterns_before != ["dots"] or sorted(patterns_after) != ["dots", "dots 2"]:
    problems.append("patterns %s -> %s, not a new one beside the old" % (patterns_before,
                                                                         patterns_after))
selected = {ref: attrs.get("attrs") for ref, attrs in after.items() if ref in ("plain", "other")}
if selected != {"plain": "1", "other": "0"}:
    problems.append("the replayed Select Effects selected %s, not the plain path alone" % selected)
# The channel list's swatches: each process row's own square in its printing ink.
_, _, rows = png(os.path.join(out, "huefinder-replay-dialog.png"))
for y, ink in ((77, (0, 169, 237)), (101, (228, 0, 142)), (125, (255, 249, 0)), (149, (0, 0, 0))):
    if max(abs(a - b) for a, b in zip(rows[y][32][:3], ink)) > 2:  # 16-bit to 8-bit
        problems.append("the dialog's swatch at y %d is %s, not %s" % (y, rows[y][32][:3], ink))
width, height, _ = png(os.path.join(out, "huefinder-replay.png"))
if (width, height) != (400, 240):
    problems.append("huefinder-replay.png is %d x %d, not 400 x 240" % (width, height))
if problems:
    sys.exit("run: Huefinder's swap replay: " + "; ".join(problems))
PY
then
  status=1
fi
rm -rf "$HUEFINDER_REPLAY_RUN"
# ---- Mottlex's texture effect (scenarios/mottlex/texture.qxs): in a host of its own after
# QXHub and Vestora, on the library the Mottlex run above wrote. Weathered Wood on the
# stroked near hill with the panel's Add, Chip Board on the sky and the tree group; the
# textures hidden and shown from the panel's menu. Checked from the saved drawings and
# pictures: each textured art's appearance holds a "Texture Group" with a clipping group
# over an image named after its texture (the expanded drawing keeps the names), the near
# hill's stroke lies above its texture, the near hill shows many colours where the
# hidden texture left one.
MOTTLEX_TEXTURE_RUN="$(mktemp -d)"
mkdir -p "$MOTTLEX_TEXTURE_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_TEXTURE_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_TEXTURE_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_TEXTURE_RUN/plugins/3Mottlex.aip"
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_TEXTURE_RUN/plugins" \
  --preferences "$MOTTLEX_TEXTURE_RUN/preferences" scenarios/mottlex/texture.qxs \
  >"$MOTTLEX_TEXTURE_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_TEXTURE_RUN/host.log" >&2 || true
  echo "run: Mottlex's texture scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_TEXTURE_RUN/host.log" >&2; then
  echo "run: Mottlex's texture run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/mottlex-texture.svg out/mottlex-texture-expanded.svg out/mottlex-texture.png \
    out/mottlex-texture-hidden.png out/mottlex-missing-opened.svg out/mottlex-missing-textures.png \
    "$MOTTLEX_TEXTURE_RUN/host.log" <<'PY'
import re, struct, sys, zlib
import xml.etree.ElementTree as ET
problems = []
SVG = "{http://www.w3.org/2000/svg}"
def rgba(path):
    d = open(path, 'rb').read(); i = 8; idat = b''
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]; t = d[i + 4:i + 8]; c = d[i + 8:i + 8 + n]; i += 12 + n
        if t == b'IHDR': w, h = struct.unpack('>II', c[:8])
        if t == b'IDAT': idat += c
    raw = zlib.decompress(idat); bpp = 4; stride = w * bpp; rows = []; prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]; line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0; b = prev[x]; c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, rows
# The expanded drawing: names from the metadata, the nesting from the body.
expanded = open(sys.argv[2]).read()
names = dict(re.findall(r'<qx:art ref="([^"]+)"[^>]*? name="([^"]*)"', expanded))
root = ET.fromstring(expanded)
parents = {c: p for p in root.iter() for c in p}
groups = [g for g in root.iter(SVG + "g") if names.get(g.get("id")) == "Texture Group"]
textures = []
for g in groups:
    clip = next((c for c in g if c.tag == SVG + "g" and c.get("clip-path")), None)
    image = clip.find(SVG + "image") if clip is not None else None
    if image is None:
        problems.append(f"texture group {g.get('id')} holds no clipping group with an image")
        continue
    textures.append(names.get(image.get("id"), ""))
    if textures[-1] == "Weathered Wood":
        siblings = list(parents[g])
        above = siblings[siblings.index(g) + 1:]
        if not any(s.tag == SVG + "path" and s.get("fill") == "none" and s.get("stroke") == "#2e4a22"
                   for s in above):
            problems.append("the near hill's stroke is not above its texture")
if sorted(textures) != ["Chip Board", "Chip Board", "Chip Board", "Weathered Wood"]:
    problems.append(f"texture rasters {sorted(textures)}: not Weathered Wood on the hill and "
                    "Chip Board on the sky, trunk and crown")
live = open(sys.argv[1]).read()
if live.count('clip-path="url(#') < 4 or live.count("<image") < 5:
    problems.append("the saved drawing's appearances hold no clipped texture images")
def colours(path):
    w, h, rows = rgba(path)
    return len({bytes(rows[y][4 * x:4 * x + 3]) for y in range(260, 310) for x in range(180, 340)})
shown, hidden = colours(sys.argv[3]), colours(sys.argv[4])
if shown < 20: problems.append(f"the near hill shows {shown} colours: not textured")
if hidden > 3: problems.append(f"the near hill shows {hidden} colours with its texture hidden")
# The opened drawing: the effect naming Chip Board's pixels "Stone" renamed, the missing one
# kept; the warning shown once (its picture).
opened = open(sys.argv[5]).read()
if 'v="Stone"' in opened or opened.count('v="Chip Board"') != 1:
    problems.append("the effect naming Chip Board's pixels Stone was not renamed Chip Board")
if 'v="Lost Paper"' not in opened: problems.append("the missing texture's effect was not kept")
if open(sys.argv[6], "rb").read(8) != b"\x89PNG\r\n\x1a\n":
    problems.append("no picture of the missing-textures warning")
after = open(sys.argv[7]).read().split("mottlex opening the drawing", 1)[-1]
if after.count("Mottlex Missing Textures") < 1 or "Mottlex Mismatched Textures" in after:
    problems.append("opening did not warn of the missing texture alone")
for p in problems: print("run: Mottlex's texture effect: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$MOTTLEX_TEXTURE_RUN"

# ---- Pathmend's structure and resource clean-ups (scenarios/pathmend/structure.qxs), a run of
# its own: the drawing of scripts/pathmend-structure-drawing.py (three artboards, the third
# empty, a one-member compound path, one-child and nested groups, a clip group around its
# content, stacked duplicates, a square at opacity 0, art beside every artboard) is checked
# from the panel, then cleaned by eight recorded clean-ups played back; the drawing's script
# checks the saved SVG: one artboard fewer, no compound path, groups and clip dissolved with
# their content straight in the layer, the duplicate, the invisible and the outlying art gone.
PATHMEND_STRUCTURE_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_STRUCTURE_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_STRUCTURE_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-structure-drawing.py" out/pathmend-structure-before.svg; then
  echo "run: Pathmend's structure drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_STRUCTURE_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_STRUCTURE_RUN/plugins" scenarios/pathmend/structure.qxs \
  >"$PATHMEND_STRUCTURE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_STRUCTURE_RUN/log" >&2 || true
  echo "run: Pathmend's structure scenario failed (above)" >&2
  status=1
elif ! python3 "$SCRIPTS/pathmend-structure-drawing.py" --check out/pathmend-resources.svg; then
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_STRUCTURE_RUN/log" >&2; then
  echo "run: Pathmend's structure clean-ups called host positions that are not built (above)" >&2
  status=1
fi
for picture in out/pathmend-structure-before.png out/pathmend-structure-checkup.png \
  out/pathmend-structure-panel.png out/pathmend-resources.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Pathmend structure clean-ups: $picture was not written" >&2
    status=1
  fi
done
rm -rf "$PATHMEND_STRUCTURE_RUN"
# ---- Pathmend's Completely Ungroup and active content (scenarios/pathmend/active-content.qxs),
# a run of its own: the drawing of scripts/pathmend-active-drawing.py (a square with the note
# of an offset's result, a live shape's marks, a look-alike note, a plain and a
# half-transparent group, a square given Vestora's live Offset through its panel) is ungrouped
# from the panel menu with the warning answered "Skip These Groups", then its active content
# removed with Proceed; the drawing's script checks the saved SVGs: the effect there before the
# removal, then the plain group dissolved, the other kept, the marks gone, the look-alike
# kept, no appearance left and the offset copies plain paths without its note.
PATHMEND_ACTIVE_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_ACTIVE_RUN/plugins"
for module in Pathmend QXHub Vestora; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_ACTIVE_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-active-drawing.py" out/pathmend-active-before.svg; then
  echo "run: Pathmend's active content drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_ACTIVE_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_ACTIVE_RUN/plugins" scenarios/pathmend/active-content.qxs \
  >"$PATHMEND_ACTIVE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_ACTIVE_RUN/log" >&2 || true
  echo "run: Pathmend's active content scenario failed (above)" >&2
  status=1
elif ! python3 "$SCRIPTS/pathmend-active-drawing.py" --check-effect out/pathmend-active-effect.svg ||
  ! python3 "$SCRIPTS/pathmend-active-drawing.py" --check out/pathmend-active.svg; then
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_ACTIVE_RUN/log" >&2; then
  echo "run: Pathmend's active content called host positions that are not built (above)" >&2
  status=1
fi
for picture in out/pathmend-active-before.png out/pathmend-ungroup-options.png \
  out/pathmend-ungroup-warning.png out/pathmend-active-caution.png out/pathmend-active-done.png \
  out/pathmend-active.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Pathmend active content: $picture was not written" >&2
    status=1
  fi
done
rm -rf "$PATHMEND_ACTIVE_RUN"
# ---- TintwellNeo's Duotone (scenarios/tintwell/duotone.qxs): an ADO file written here (a
# process ink "Warm Tone" and a colour-book ink named "InkTeal") loaded through the dialog's
# Load, which links the second ink to the drawing's spot colour of that name; an identity
# curves file loaded into the first ink; the undercoat on; the inks saved as an ADO file;
# Duotone applied as a live effect to the group of shapes. Checked: the saved file's bytes
# against the layout written out here and the thirteen curve values the identity curve
# gives (0, 47, 98, ..., 1000); art outside the group unchanged, the white square still
# white (no ink where the art has none, the white undercoat beneath), the blue square
# re-rendered; the effect kept in the SVG.
TINTWELL_DUO_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_DUO_RUN/plugins" "$TINTWELL_DUO_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_DUO_RUN/plugins/$module.aip"
done
rm -f out/tintwell-duotone.ado
python3 - out/tintwell-duotone-in.ado out/tintwell-duotone-in.acv <<'PY'
import struct, sys
empty = struct.pack(">H4H", 0xFFFF, 0, 0, 0, 0)
def name(s):
    b = s.encode("cp1252")
    return bytes([len(b)]) + b + bytes(63 - len(b))
neutral = struct.pack(">14h", 0, *([-1] * 11), 1000, 0)
ado = struct.pack(">hh", 1, 2)
ado += struct.pack(">H4H", 2, *[65535 - int(v * 65535) for v in (0, 0.75, 0.9, 0)])
ado += struct.pack(">H4H", 3, 0, 0, 0, 0) + empty * 2
ado += name("Warm Tone") + name("InkTeal") + bytes(128)
ado += neutral * 4 + struct.pack(">h", 20) + empty * 11
open(sys.argv[1], "wb").write(ado)
open(sys.argv[2], "wb").write(struct.pack(">7h", 4, 1, 2, 0, 0, 255, 255))
PY
if ! APPDATA="$TINTWELL_DUO_RUN/appdata" QX_PIPE_DIR="$TINTWELL_DUO_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_DUO_RUN/plugins" \
  scenarios/tintwell/duotone.qxs >"$TINTWELL_DUO_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_DUO_RUN/log" >&2 || true
  echo "run: TintwellNeo's Duotone scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_DUO_RUN/log" >&2; then
  echo "run: TintwellNeo's Duotone called host positions that are not built" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-duotone.ado out/tintwell-duotone-before.png \
  out/tintwell-duotone-after.png out/tintwell-duotone.svg out/tintwell-duotone-dialog.png <<'PY'
import struct, sys
from pngrows import png
problems = []
try:
    ado = open(sys.argv[1], "rb").read()
except OSError:
    ado = b""
if len(ado) != 524:
    problems.append(f"the saved ADO file has {len(ado)} bytes, not 524")
else:
    version, n = struct.unpack(">hh", ado[:4])
    if (version, n) != (1, 2): problems.append(f"the saved ADO file starts {version}, {n}, not 1, 2")
    names = [ado[44 + 64 * k + 1:44 + 64 * k + 1 + ado[44 + 64 * k]].decode("cp1252") for k in range(4)]
    if names != ["Warm Tone", "InkTeal", "", ""]: problems.append(f"the saved inks are named {names}")
    curves = [list(struct.unpack(">14h", ado[300 + 28 * k:328 + 28 * k]))[:13] for k in range(4)]
    identity = [0, 47, 98, 200, 298, 400, 498, 600, 698, 800, 898, 949, 1000]
    if curves[0] != identity: problems.append(f"the first ink's curve is {curves[0]}, not {identity}")
    if curves[1] != [0] + [-1] * 11 + [1000]: problems.append(f"the spot ink's curve is {curves[1]}")
    if struct.unpack(">h", ado[412:414])[0] != 20: problems.append("the saved ADO file lacks its 20")
_, _, before = png(sys.argv[2])
_, _, after = png(sys.argv[3])
for x, y, what in [(10, 10, "paper"), (350, 100, "bar"), (150, 200, "purple band"), (60, 290, "photograph")]:
    if before[y][x] != after[y][x]:
        problems.append(f"the {what} at ({x}, {y}) changed from {before[y][x]} to {after[y][x]}")
if min(after[60][260][:3]) < 250: problems.append(f"the white square shows {after[60][260]}")
if max(abs(a - b) for a, b in zip(before[60][60][:3], after[60][60][:3])) < 30:
    problems.append(f"the blue square kept {after[60][60]} (before {before[60][60]})")
svg = open(sys.argv[4]).read()
if "Tintwell CS Duotone" not in svg: problems.append("the SVG does not keep the Duotone effect")
if open(sys.argv[5], "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append("no dialog picture")
for p in problems: print("run: TintwellNeo's Duotone: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_DUO_RUN"
# ---- TintwellNeo's Halftone (scenarios/tintwell/halftone.qxs): the photograph as a Grid of
# circles (Monochrome, 12 DPI) and the group of shapes as a Radial screen of 6-spoke
# pseudo-Euclidean dots, both live effects from the dialog; the bar as RGB separations at
# 24 DPI run as a filter; the purple band at 600 DPI, whose complexity question is answered
# Abort. Checked from the saved drawing (the instances' settings text decoded here, the
# separations' pure inks, the bar replaced and the band kept) and from the pictures: black
# dots cover about as much of the photograph and of the blue square as their grey ink.
TINTWELL_HALFTONE_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_HALFTONE_RUN/plugins" "$TINTWELL_HALFTONE_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_HALFTONE_RUN/plugins/$module.aip"
done
rm -f out/tintwell-halftone*
if ! APPDATA="$TINTWELL_HALFTONE_RUN/appdata" QX_PIPE_DIR="$TINTWELL_HALFTONE_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_HALFTONE_RUN/plugins" \
  scenarios/tintwell/halftone.qxs >"$TINTWELL_HALFTONE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_HALFTONE_RUN/log" >&2 || true
  echo "run: TintwellNeo's Halftone scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_HALFTONE_RUN/log" >&2; then
  echo "run: TintwellNeo's Halftone called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-halftone.svg out/tintwell-halftone-before.png \
  out/tintwell-halftone-after.png out/tintwell-halftone-dialog.png \
  out/tintwell-halftone-question.png <<'PY'
import re, struct, sys
from collections import Counter
from pngrows import png
problems = []
try:
    svg = open(sys.argv[1]).read()
except OSError:
    svg = ""
    problems.append("no saved drawing")
texts = [bytes.fromhex(v).decode("utf-8", "replace")
         for v in re.findall(r'k="HlfT" t="binary" n="\d+" v="([0-9a-f]+)"', svg)]
def lines(t):
    return dict(l.split(": ", 1) for l in t.split("\n") if ": " in l)
settings = [lines(t) for t in texts]
want = [{"type": "0", "pattern": "0", "method": "0", "DPI": "12.000000", "dot type v2": "0"},
        {"type": "0", "pattern": "2", "method": "6", "DPI": "12.000000", "dot type v2": "1"}]
for w in want:
    if not any(all(s.get(k) == v for k, v in w.items()) for s in settings):
        problems.append(f"no Halftone instance holds {w} (instances: {settings})")
fills = Counter(re.findall(r'fill="(#[0-9a-f]{6})"', svg))
for ink in ("#ff0000", "#00ff00", "#0000ff"):
    if fills[ink] < 500:
        problems.append(f"the bar's separations hold {fills[ink]} dots of {ink}")
if 'id="bar"' in svg: problems.append("the bar is still in the drawing after the filter")
if 'id="keep"' not in svg: problems.append("the purple band is gone though the run was aborted")
def ink(img, x0, y0, x1, y1):
    # Mean ink over the box, the picture laid on white.
    total = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            p = img[y][x]
            a = p[3] / 255 if len(p) > 3 else 1
            total += 1 - sum(c * a + 255 * (1 - a) for c in p[:3]) / 3 / 255
    return total / ((x1 - x0) * (y1 - y0))
try:
    _, _, before = png(sys.argv[2])
    _, _, after = png(sys.argv[3])
    for name, box in (("photograph", (24, 244, 136, 326)), ("blue square", (24, 24, 96, 96))):
        b, a = ink(before, *box), ink(after, *box)
        if abs(a - b) > 0.08:
            problems.append(f"the {name}'s dots cover {a:.3f}, its grey ink is {b:.3f}")
    if before[200][160] != after[200][160]:
        problems.append(f"the aborted band reads {after[200][160]}, was {before[200][160]}")
except (OSError, struct.error, KeyError, IndexError):
    problems.append("a picture of the drawing is missing")
for f in sys.argv[4:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: TintwellNeo's Halftone: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_HALFTONE_RUN"
# ---- TintwellNeo's Halftone on a CMYK drawing (scenarios/tintwell/halftone-cmyk.qxs): the
# blue square as character dots repeating "QX" clipped to the square, and the bar painted
# with the spot colour "Signal" as CMYK separations (the list offering Signal after the
# process inks), both as filters. Checked from the saved drawing: a clip group shaped as
# the square holding the glyph dots (Q with its two contours, X with one), and the bar
# replaced by dots of Signal itself (the custom colour, full tint) inside its bounds.
TINTWELL_HTCMYK_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_HTCMYK_RUN/plugins" "$TINTWELL_HTCMYK_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_HTCMYK_RUN/plugins/$module.aip"
done
rm -f out/tintwell-halftone-cmyk.svg out/tintwell-halftone-separations.png
if ! APPDATA="$TINTWELL_HTCMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_HTCMYK_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_HTCMYK_RUN/plugins" \
  scenarios/tintwell/halftone-cmyk.qxs >"$TINTWELL_HTCMYK_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_HTCMYK_RUN/log" >&2 || true
  echo "run: TintwellNeo's CMYK Halftone scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_HTCMYK_RUN/log" >&2; then
  echo "run: TintwellNeo's CMYK Halftone called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - out/tintwell-halftone-cmyk.svg out/tintwell-halftone-separations.png <<'PY'
import re, sys
problems = []
try:
    svg = open(sys.argv[1]).read()
except OSError:
    svg = ""
    problems.append("no saved drawing")
def numbers(d):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", d)]
def box(d):
    v = numbers(d)
    xs, ys = v[0::2], v[1::2]
    return min(xs), min(ys), max(xs), max(ys)
# The clip: one clipPath shaped as the blue square (20..100 both ways), a group clipped by
# it holding the character dots.
clips = re.findall(r'<clipPath id="([^"]+)"[^>]*>\s*<path[^>]*d="([^"]+)"', svg)
square = [c for c in clips if all(abs(a - b) < 0.01 for a, b in zip(box(c[1]), (20, 20, 100, 100)))]
if not square:
    problems.append(f"no clip shaped as the blue square ({[box(c[1]) for c in clips]})")
else:
    at = svg.find(f'clip-path="url(#{square[0][0]})"')
    end = svg.find("<qx:", at) if at >= 0 else -1
    inside = svg[at:end] if at >= 0 else ""
    glyphs = re.findall(r'<path[^>]*d="([^"]+)"[^>]*fill="#231f20"', inside)
    contours = sorted({d.count("M") for d in glyphs})
    if len(glyphs) < 20 or contours != [1, 2]:
        problems.append(f"the clipped group holds {len(glyphs)} glyph dots of contours {contours}")
    far = [g for g in glyphs if not (0 <= box(g)[0] and box(g)[2] <= 120)]
    if far: problems.append(f"{len(far)} glyph dots lie away from the square")
# The spot separation: dots painted with the custom colour (appearance kind 3 at full tint)
# standing in for the bar, inside the bar's bounds.
if 'id="bar"' in svg: problems.append("the bar is still in the drawing after the filter")
spot = set(re.findall(r'<qx:art ref="([^"]+)" type="3"[^>]*appearance="(?:\S+ ){7}3 \S+ 0 ', svg))
paths = dict(re.findall(r'<path id="([^"]+)" d="([^"]+)"', svg))
dots = [paths[i] for i in spot if i in paths]
if len(dots) < 500: problems.append(f"{len(dots)} dots of the spot colour")
outside = [d for d in dots if not (316 <= box(d)[0] and box(d)[2] <= 384 and 16 <= box(d)[1] and box(d)[3] <= 224)]
if outside: problems.append(f"{len(outside)} spot dots lie outside the bar")
if "Signal" not in svg: problems.append("the spot colour Signal is gone from the drawing")
try:
    if open(sys.argv[2], "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append("no list picture")
except OSError:
    problems.append("no picture of the separation list")
for p in problems: print("run: TintwellNeo's CMYK Halftone: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_HTCMYK_RUN"
# ---- TintwellNeo on a CMYK drawing and on an N-channel image (scenarios/tintwell/cmyk.qxs,
# inks.qxs): the drawing converted to CMYK, Invert in appearance mode on the group of shapes,
# Desaturate with Gray Tone on the bar and Prepress Correct overprinting pure black on the
# purple band painted with a process colour of pure black ink; then the converted drawing's
# photograph replaced here by an N-channel image of cyan, magenta, yellow, black and the
# spot colour "Signal", run through Invert (its channels). Checked: the shapes inverted in appearance (their RGB
# picture turned over), the bar's inks grey tone only (no cyan, magenta or yellow left), the
# band's fill overprinted, untouched art the same; every ink of the image turned over, byte
# by byte, and its inks kept by name.
TINTWELL_CMYK_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_CMYK_RUN/plugins" "$TINTWELL_CMYK_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_CMYK_RUN/plugins/$module.aip"
done
rm -f out/tintwell-cmyk*.svg out/tintwell-inks*.svg
if ! APPDATA="$TINTWELL_CMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_CMYK_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_CMYK_RUN/plugins" \
  scenarios/tintwell/cmyk.qxs >"$TINTWELL_CMYK_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_CMYK_RUN/log" >&2 || true
  echo "run: TintwellNeo's CMYK scenario failed (above)" >&2
  status=1
fi
# The ink image: pixel (x, y) of ink k holds (7 x + 3 y + 50 k) mod 256.
if ! python3 - out/tintwell-cmyk-base.svg out/tintwell-inks-in.svg <<'PY'
import base64, re, sys
svg = open(sys.argv[1]).read()
m = re.search(r'<qx:art ref="photo"[^>]*>', svg)
px = m and re.search(r' pixels="(\d+) (\d+)"', m.group(0))
if not px:
    print("run: TintwellNeo's CMYK drawing keeps no photograph", file=sys.stderr)
    sys.exit(1)
w, h = int(px.group(1)), int(px.group(2))
data = bytes((7 * x + 3 * y + 50 * k) % 256 for y in range(h) for x in range(w) for k in range(5))
def name(s): return "".join(f"{ord(c):04x}" for c in s)
inks = ";".join([f"2:{k}:0:0:0:{name(n)}" for k, n in enumerate(("Cyan", "Magenta", "Yellow", "Black"))]
                + [f"-1:-1:1:0:0:{name('Signal')}"])
art = re.sub(r' bitmap="[^"]*"', "", m.group(0))
art = art[:-1].rstrip("/") + f' bitmap="100 0 {base64.b64encode(data).decode()} {inks}"' + ("/>" if m.group(0).endswith("/>") else ">")
open(sys.argv[2], "w").write(svg[:m.start()] + art + svg[m.end():])
PY
then
  status=1
fi
if ! APPDATA="$TINTWELL_CMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_CMYK_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_CMYK_RUN/plugins" \
  scenarios/tintwell/inks.qxs >>"$TINTWELL_CMYK_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_CMYK_RUN/log" >&2 || true
  echo "run: TintwellNeo's ink scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_CMYK_RUN/log" >&2; then
  echo "run: TintwellNeo's CMYK and ink runs called host positions that are not built" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-cmyk-before.png out/tintwell-cmyk-after.png \
  out/tintwell-cmyk.svg out/tintwell-inks-in.svg out/tintwell-inks.svg \
  out/tintwell-invert-appearance-dialog.png out/tintwell-desaturate-dialog.png \
  out/tintwell-prepress-dialog.png <<'PY'
import base64, re, struct, sys
from pngrows import png
problems = []
def art(svg, ref):
    m = re.search(r'<qx:art ref="%s"[^>]*>' % ref, svg)
    return m.group(0) if m else ""
try:
    _, _, before = png(sys.argv[1])
    _, _, after = png(sys.argv[2])
    # Appearance inverted: the squares' picture turned over (through the colour profiles).
    for x, y, what in [(60, 60, "blue square"), (160, 60, "orange square")]:
        want = [255 - c for c in before[y][x][:3]]
        if max(abs(a - b) for a, b in zip(after[y][x][:3], want)) > 12:
            problems.append(f"the {what} shows {after[y][x][:3]}, not about {want}")
    for x, y, what in [(10, 10, "paper"), (60, 290, "photograph")]:
        if before[y][x] != after[y][x]:
            problems.append(f"the {what} at ({x}, {y}) changed from {before[y][x]} to {after[y][x]}")
    # Black ink alone shows as a near-neutral grey through the profiles.
    bar = after[100][350][:3]
    if max(bar) - min(bar) > 8 or bar == before[100][350][:3]:
        problems.append(f"the desaturated bar shows {bar}, no grey")
except (OSError, IndexError, TypeError):
    problems.append("a picture of the CMYK drawing is missing")
# The fill as the drawing keeps it: its overprint, its host colour kind and the first four
# values (the words of the colour record: for CMYK the four inks).
def fill_ink(svg, ref):
    m = re.search(r' appearance="([^"]*)"', art(svg, ref))
    t = m.group(1).split() if m else []
    if len(t) < 12: return None
    return int(t[6]), int(t[7]), [struct.unpack("<d", struct.pack("<Q", int(w, 16)))[0] for w in t[8:12]]
try:
    svg = open(sys.argv[3]).read()
    bar = fill_ink(svg, "bar")
    if not bar or bar[1] != 1 or any(abs(v) > 1e-9 for v in bar[2][:3]) or not 0 < bar[2][3] < 1:
        problems.append(f"the desaturated bar's fill is {bar}, not black ink only")
    keep = fill_ink(svg, "keep")  # the custom colour "Ink" (kind 3), overprinted
    if not keep or keep[0] != 1 or keep[1] != 3:
        problems.append(f"the pure black band's fill is {keep}, not overprinted")
except OSError:
    problems.append("no saved CMYK drawing")
def inks(path):
    m = re.search(r' bitmap="(\d+) (\d+) (\S+) ([^"]*)"', art(open(path).read(), "photo"))
    return (m.group(1), base64.b64decode(m.group(3)), m.group(4)) if m else None
try:
    was, now = inks(sys.argv[4]), inks(sys.argv[5])
    if not was or not now:
        problems.append("the ink image is not in the drawings")
    elif now[0] != "100" or now[2] != was[2]:
        problems.append(f"the ink image is now of space {now[0]} with inks {now[2]}")
    elif len(now[1]) != len(was[1]) or any(b != 255 - a for a, b in zip(was[1], now[1])):
        bad = next(i for i, (a, b) in enumerate(zip(was[1], now[1])) if b != 255 - a)
        problems.append(f"ink {bad % 5} of pixel {bad // 5} is {now[1][bad]}, not {255 - was[1][bad]}")
except (OSError, StopIteration):
    problems.append("the ink image's drawings are missing")
for f in sys.argv[6:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: TintwellNeo's CMYK and ink runs: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_CMYK_RUN"
# ---- Mottlex's texture import (scenarios/mottlex/import.qxs): in a host of its own after
# QXHub and Vestora, on the library the Mottlex runs above wrote. tools/texturefiles writes
# a PNG with a "category" chunk, a baseline JPEG and an LZW TIFF with the predictor; they
# and the library's own Shadow are imported together, then a copy of the PNG under another
# name is skipped in the duplicate warning; the drawing with a missing texture is packaged.
# Checked after the run: the two summaries in the log, the three new PNGs (8-bit, the JPEG
# as RGBA without text chunks, the PNG keeping its category, the TIFF renamed Rust Flakes
# in the Texture Manager and carrying its new category Metal) and their side files,
# no PNG for the skipped copy, the package holding the two library PNGs the drawing uses,
# byte for byte, the texture "Converted" made from the drawing's photo, and the drawing
# saved after Find/Replace Textures: Lost Paper gone, the tree's texture one of the
# library's, the other two textures as they were.
MOTTLEX_IMPORT_RUN="$(mktemp -d)"
MOTTLEX_IMPORT_TEXTURES="$APPDATA/Brivel Graphics/Mottlex/Textures"
mkdir -p "$MOTTLEX_IMPORT_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_IMPORT_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_IMPORT_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_IMPORT_RUN/plugins/3Mottlex.aip"
rm -rf out/mottlex-import-files out/mottlex-package out/mottlex-replaced.svg
if ! "$BUILD/tools/texturefiles/texturefiles" out/mottlex-import-files ||
  ! cp out/mottlex-import-files/Lichen.png "out/mottlex-import-files/Lichen copy.png"; then
  echo "run: Mottlex's import files could not be written" >&2
  status=1
elif ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_IMPORT_RUN/plugins" \
  --preferences "$MOTTLEX_IMPORT_RUN/preferences" scenarios/mottlex/import.qxs \
  >"$MOTTLEX_IMPORT_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_IMPORT_RUN/host.log" >&2 || true
  echo "run: Mottlex's import scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_IMPORT_RUN/host.log" >&2; then
  echo "run: Mottlex's import run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - "$MOTTLEX_IMPORT_RUN/host.log" "$MOTTLEX_IMPORT_TEXTURES" \
    out/mottlex-import-duplicates.png out/mottlex-import-panel.png \
    out/mottlex-package-warning.png out/mottlex-package-dialog.png out/mottlex-manager.png \
    out/mottlex-manager-edited.png \
    out/mottlex-find-replace.png out/mottlex-find-replace-done.png <<'PY'
import os, re, struct, sys, zlib
problems = []
log = open(sys.argv[1]).read()
folder = sys.argv[2]
first = "3 textures were added to your library. \n\n1 texture was already in your library. "
second = ("No textures were added to your library.\n\n"
          "1 duplicate texture was skipped at your request. ")
if "message alert '" + first + "'" not in log:
    problems.append("the first import's summary is not in the log")
if "message alert '" + second + "'" not in log.split("importing a copy of Lichen", 1)[-1]:
    problems.append("the skipped copy's summary is not in the log")
def chunks(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n": raise ValueError("no PNG")
    at, out = 8, []
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        out.append((kind, data[at + 8:at + 8 + n]))
        at += 12 + n
    return out
# The Texture Manager renamed Rust to Rust Flakes and gave it the category Metal.
if os.path.exists(os.path.join(folder, "Rust.png")):
    problems.append("Rust.png is still in the library after its rename")
for name, texts in (("Lichen", "Moss"), ("Bark", None), ("Rust Flakes", "Metal")):
    png = os.path.join(folder, name + ".png")
    side = os.path.join(folder, "Metadata", name + ".txmeta")
    try:
        found = chunks(png)
        ihdr = dict(found)[b"IHDR"]
        w, h, depth, kind = struct.unpack(">IIBB", ihdr[:10])
        if (w, h, depth, kind) != (96, 96, 8, 6):
            problems.append(f"{name}.png is {w}x{h}, depth {depth}, colour type {kind}")
        text = [d for k, d in found if k in (b"tEXt", b"iTXt", b"zTXt")]
        if texts and not any(d.startswith(b"category\0") and d.endswith(texts.encode()) for d in text):
            problems.append(f"{name}.png does not carry the category {texts}")
        if not texts and text:
            problems.append(f"{name}.png was stored with text chunks")
        if len(zlib.decompress(b"".join(d for k, d in found if k == b"IDAT"))) != 96 * (96 * 4 + 1):
            problems.append(f"{name}.png does not hold 96 rows of RGBA")
    except (OSError, ValueError, KeyError, struct.error, zlib.error) as e:
        problems.append(f"{name}.png unreadable ({e})")
    if not os.path.exists(side) or os.path.getsize(side) != 401576:
        problems.append(f"{name}'s side file is missing or not 401,576 bytes")
for f in os.listdir(folder):
    if f.lower().startswith("lichen copy"):
        problems.append(f"the skipped copy was stored as {f}")
packaged = sorted(os.listdir("out/mottlex-package")) if os.path.isdir("out/mottlex-package") else []
# The sky's Stone has Chip Board's pixels, the near hill has Weathered Wood, the tree's
# Lost Paper is in no library.
if packaged != ["Chip Board.png", "Weathered Wood.png"]:
    problems.append(f"the package holds {packaged}, not Chip Board's and Weathered Wood's PNGs")
for f in packaged:
    if open(os.path.join("out/mottlex-package", f), "rb").read() != open(os.path.join(folder, f), "rb").read():
        problems.append(f"the packaged {f} differs from the library's")
if "Texture packaging complete." not in log.split("packaging the textures", 1)[-1]:
    problems.append("packaging did not report its end")
# The photo of the drawing became the library texture "Converted": a PNG of 8-bit colour
# in the category "Converted Raster Art", with its side file, and no failure said.
conversion = log.split("converting the photo to a texture", 1)[-1].split("conversion done", 1)[0]
if "not converted" in conversion or "could not be converted" in conversion:
    problems.append("the photo was not converted")
try:
    found = chunks(os.path.join(folder, "Converted.png"))
    w, h, depth, kind = struct.unpack(">IIBB", dict(found)[b"IHDR"][:10])
    if depth != 8 or kind not in (2, 6) or w == 0 or h == 0:
        problems.append(f"Converted.png is {w}x{h}, depth {depth}, colour type {kind}")
    if not any(k == b"iTXt" and d.startswith(b"category\0") and d.endswith(b"Converted Raster Art")
               for k, d in found):
        problems.append("Converted.png is not in the category Converted Raster Art")
except (OSError, ValueError, KeyError, struct.error) as e:
    problems.append(f"Converted.png unreadable ({e})")
if not os.path.exists(os.path.join(folder, "Metadata", "Converted.txmeta")):
    problems.append("Converted has no side file")
# Find/Replace Textures gave the tree a library texture in place of the missing one; the
# sky's and the near hill's stay.
try:
    replaced = open("out/mottlex-replaced.svg").read()
    names = re.findall(r'k="name" t="unicode" v="([^"]*)"', replaced)
    if "Lost Paper" in names:
        problems.append("Find/Replace left Lost Paper in the drawing")
    if "Chip Board" not in names or "Weathered Wood" not in names:
        problems.append(f"Find/Replace changed the other textures: {names}")
    if not any(n not in ("Chip Board", "Weathered Wood", "Lost Paper") or names.count(n) > 1
               for n in names):
        problems.append(f"no art took a replacement: {names}")
    for n in names:
        if not os.path.exists(os.path.join(folder, n + ".png")) and n != "Noise":
            problems.append(f"the drawing names {n}, which is not in the library")
except OSError as e:
    problems.append(f"the drawing after Find/Replace is missing ({e})")
for f in sys.argv[3:]:
    if not os.path.exists(f) or open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        problems.append(f"no picture {f}")
for p in problems: print("run: Mottlex's texture import: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$MOTTLEX_IMPORT_RUN"
# ---- TintwellNeo's panel (scenarios/tintwell/panel.qxs): the panel opened from its
# Window-menu item (light and dark pictures), sliders, swatch and check boxes over the
# blue and orange squares, Exposure unified with a Shift-click on its icon, a section
# hidden from the flyout menu, and Prepress Correct on every layer of the CMYK copy.
# Checked from the saved drawings (each square's effects and their stored values), the
# panel's pictures (502 high, 33 less without Exposure) and the rendered squares.
TINTWELL_PANEL_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_PANEL_RUN/plugins" "$TINTWELL_PANEL_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_PANEL_RUN/plugins/$module.aip"
done
rm -f out/tintwell-panel*
if ! APPDATA="$TINTWELL_PANEL_RUN/appdata" QX_PIPE_DIR="$TINTWELL_PANEL_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_PANEL_RUN/plugins" \
  scenarios/tintwell/panel.qxs >"$TINTWELL_PANEL_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_PANEL_RUN/log" >&2 || true
  echo "run: TintwellNeo's panel scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_PANEL_RUN/log" >&2; then
  echo "run: TintwellNeo's panel called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-panel.svg out/tintwell-panel-layers.svg \
  out/tintwell-panel-before.png out/tintwell-panel-after.png out/tintwell-panel.png \
  out/tintwell-panel-dark.png out/tintwell-panel-no-exposure.png \
  out/tintwell-panel-edited.png out/tintwell-panel-unified.png <<'PY'
import re, struct, sys
from pngrows import png
problems = []
def read(path):
    try:
        return open(path).read()
    except OSError:
        problems.append(f"no {path}")
        return ""
def arts(svg):
    # Each object's attributes and stored dictionary, by its reference.
    return {m.group(1): (m.group(2), m.group(3)) for m in
            re.finditer(r'<qx:art ref="([^"]+)"([^>]*)>(.*?)</qx:art>', svg, re.S)}
def effects(body):
    out = []
    for name, params in re.findall(
            r'<qx:e k="name" t="string" v="([^"]+)"/><qx:e k="params" t="dict">(.*?)</qx:e></qx:e>',
            body, re.S):
        out.append((name, dict(re.findall(
            r'<qx:e k="(\w+)" t="(?:real|integer|boolean)" v="([^"]*)"', params))))
    return out
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
svg = arts(read(sys.argv[1]))
want = ["Tintwell CS Brightness Contrast", "Tintwell CS Hue Saturation",
        "Tintwell CS Color Shift", "Tintwell CS Invert", "Tintwell CS Desaturate",
        "Tintwell CS Exposure"]
found = {}
for square in ("blue", "orange"):
    listed = effects(svg.get(square, ("", ""))[1])
    found[square] = dict(listed)
    if [n for n, _ in listed] != want:
        problems.append(f"the {square} square's effects are {[n for n, _ in listed]}")
if not problems:
    b, o = found["blue"], found["orange"]
    bright = float(b[want[0]]["brightness"])
    k = round(bright * 255)
    if not 0 < k <= 100 or bright != f32(f32(k) / f32(255.0)):
        problems.append(f"the brightness {bright} is no slider position over 255")
    for n in want:
        if b[n] != o[n]:
            problems.append(f"the squares' {n} differ: {b[n]} / {o[n]}")
    if b[want[2]].get("kind") != "5" or abs(float(b[want[2]].get("blue", "nan")) - 0.6) > 1e-9:
        problems.append(f"the shift colour is not the picked teal: {b[want[2]]}")
    if not float(b[want[5]]["exposure"]) > 0:
        problems.append(f"the unified exposure is {b[want[5]]['exposure']}")
for other in ("white", "bar", "keep", "band"):
    if effects(svg.get(other, ("", ""))[1]):
        problems.append(f"the untargeted {other} got effects")
layers = read(sys.argv[2])
groups = re.findall(r'<qx:layer ref="([^"]+)"', layers)
lart = arts(layers)
if len(groups) != 2 or 'colorModel="2"' not in layers:
    problems.append(f"the CMYK copy has layers {groups}")
for g in groups:
    names = [n for n, _ in effects(lart.get(g, ("", ""))[1])]
    if names != ["Tintwell CS Prepress Correct"]:
        problems.append(f"layer {g} carries {names}")
if 'k="TintwellPCAllLayers"' not in layers:
    problems.append("the document does not keep the all-layers choice")
try:
    _, _, before = png(sys.argv[3])
    _, _, after = png(sys.argv[4])
    for name, x, y, changed in (("blue", 60, 60, True), ("orange", 160, 60, True),
                                ("white", 260, 60, False), ("bar", 350, 120, False)):
        if (before[y][x] != after[y][x]) != changed:
            problems.append(f"the {name} square reads {after[y][x]} (was {before[y][x]})")
    # Desaturated last: the targeted squares render grey.
    for x in (60, 160):
        r, g, bl = after[60][x][:3]
        if not r == g == bl:
            problems.append(f"the desaturated square at {x} reads {(r, g, bl)}")
    w, h, light = png(sys.argv[5])
    _, hd, dark = png(sys.argv[6])
    _, hn, _ = png(sys.argv[7])
    if (w, h, hd) != (240, 502, 502) or hn != h - 33:
        problems.append(f"the panel's pictures are {w} x {h}, dark {hd}, without Exposure {hn}")
    if light == dark:
        problems.append("the dark panel's picture is the light one")
except (OSError, struct.error, KeyError, IndexError, TypeError):
    problems.append("a picture of the drawing or the panel is missing")
for f in sys.argv[8:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: TintwellNeo's panel: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_PANEL_RUN"
# ---- Pathmend's text operations (scenarios/pathmend/text.qxs), a run of its own: texts made
# in the scenario broken into lines (the Break Text Apart dialog), words and glyphs, one
# centred, one set upright with its scaling normalised, paragraph and forced line breaks
# removed, one split around a text selection. Checked from the host's layout before and
# after ("text: glyphs" lines): each piece's first glyph where the source set it, the texts.
PATHMEND_TEXT_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_TEXT_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_TEXT_RUN/plugins/$module.aip"
done
if ! QX_PIPE_DIR="$PATHMEND_TEXT_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_TEXT_RUN/plugins" scenarios/pathmend/text.qxs \
  >"$PATHMEND_TEXT_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_TEXT_RUN/log" >&2 || true
  echo "run: Pathmend's text scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$PATHMEND_TEXT_RUN/log" >&2; then
  echo "run: Pathmend's text operations called host positions that are not built (above)" >&2
  status=1
elif ! python3 - "$PATHMEND_TEXT_RUN/log" out/pathmend-text.svg out/pathmend-text.png \
  out/pathmend-text-panel.png out/pathmend-text-break-dialog.png <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
problems = []
def frames(part):
    out = []
    for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales(.*)", part):
        glyphs = {}
        order = []
        for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8)):
            ch = int(g.group(1))
            glyphs.setdefault(ch, (float(g.group(2)), float(g.group(3))))
            order.append(ch)
        out.append({"text": m.group(1), "matrix": [float(m.group(i)) for i in range(2, 8)],
                    "glyphs": glyphs, "first": glyphs[order[0]] if order else None,
                    "scales": [float(v) for v in m.group(9).split()]})
    return out
try:
    before_part = log.split("pathmend text before", 1)[1].split("pathmend text after", 1)[0]
    after_part = log.split("pathmend text after", 1)[1]
except IndexError:
    print("run: Pathmend's text scenario logged no layouts", file=sys.stderr)
    sys.exit(1)
before = {f["text"]: f for f in frames(before_part)}
after = frames(after_part)
texts = [f["text"] for f in after]
def near(p, q, tol=2e-3):
    return p is not None and q is not None and abs(p[0] - q[0]) <= tol and abs(p[1] - q[1]) <= tol
def pieces(source, parts):
    src = before.get(source)
    if src is None:
        problems.append(f"no source text '{source}' before")
        return
    if source in texts:
        problems.append(f"the source '{source}' is still there")
    for text, ch in parts:
        found = [f for f in after if f["text"] == text]
        if not found:
            problems.append(f"no piece '{text}' of '{source}' (after: {texts})")
        elif not any(near(f["first"], src["glyphs"].get(ch)) for f in found):
            problems.append(f"the piece '{text}' starts at {found[0]['first']}, "
                            f"'{source}' set it at {src['glyphs'].get(ch)}")
pieces("alpha beta gamma", [("alpha ", 0), ("beta ", 6), ("gamma", 11)])
pieces("one two three", [("one", 0), ("two", 4), ("three", 8)])
pieces("ab cd", [("a", 0), ("b", 1), ("c", 3), ("d", 4)])
pieces("left middle right", [("left ", 0), ("middle", 5), (" right", 11)])
if " " in texts:
    problems.append("a glyph piece of a space was kept")
centred = "short<U+000D>the longest line"
was = before.get(centred)
now = [f for f in after if f["text"] == centred]
if not was or len(now) != 1:
    problems.append("the centred text is missing")
else:
    if not near(now[0]["glyphs"].get(6), was["glyphs"].get(6)):
        problems.append(f"the longest line moved: {was['glyphs'].get(6)} -> {now[0]['glyphs'].get(6)}")
    if not now[0]["glyphs"][0][0] > was["glyphs"][0][0] + 1:
        problems.append("the short line was not centred under the longest")
turned_before = before.get("turned text")
turned = [f for f in after if f["text"] == "turned text"]
if not turned_before or len(turned) != 1:
    problems.append("the turned text is missing")
else:
    a, b, c, d, tx, ty = turned[0]["matrix"]
    if max(abs(a - 1), abs(b), abs(c), abs(d - 1)) > 1e-5:
        problems.append(f"the turned text is not upright: {turned[0]['matrix']}")
    if abs(tx - turned_before["matrix"][4]) > 1e-3 or abs(ty - turned_before["matrix"][5]) > 1e-3:
        problems.append("the turned text left its anchor")
    if sorted(round(v, 5) for v in turned[0]["scales"]) != [1.0, 1.25]:
        problems.append(f"the scaling was not normalised: {turned[0]['scales']}")
    if max(abs(turned_before["matrix"][1]), abs(turned_before["matrix"][2])) < 0.1:
        problems.append("the turned text was never turned")
for expected in ("one two<U+000D>three<U+000D>four", "a b c"):
    if expected not in texts:
        problems.append(f"no text '{expected}' after the break removals (after: {texts})")
for f in sys.argv[2:]:
    try:
        head = open(f, "rb").read(8)
        if f.endswith(".png") and head != b"\x89PNG\r\n\x1a\n":
            problems.append(f"{f} is no PNG")
        if not head:
            problems.append(f"{f} is empty")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Pathmend's text operations: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_TEXT_RUN"
# ---- Pathmend's Replace All Missing Fonts (scenarios/pathmend/fonts.qxs), a run of its own:
# a drawing written here with two texts in a family the machine lacks, one in a second missing
# family and one in DejaVu Serif. Alt on the panel's button 4, OK on the host's default font
# (DejaVu Sans): checked from the saved drawing's font families, line by line; the undo
# brings the missing families back by name.
PATHMEND_FONTS_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_FONTS_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_FONTS_RUN/plugins/$module.aip"
done
cat >out/pathmend-fonts-before.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
  <text x="20" y="60" font-family="Quillmark Antiqua" font-size="24">First lost face</text>
  <text x="20" y="120" font-family="Quillmark Antiqua" font-size="24">Second in it</text>
  <text x="20" y="180" font-family="Fenwick Slab Pro, Brackenby" font-size="24">Another lost one</text>
  <text x="20" y="240" font-family="DejaVu Serif" font-size="24">Installed serif</text>
</svg>
SVG
if ! QX_PIPE_DIR="$PATHMEND_FONTS_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_FONTS_RUN/plugins" scenarios/pathmend/fonts.qxs \
  >"$PATHMEND_FONTS_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_FONTS_RUN/log" >&2 || true
  echo "run: Pathmend's missing fonts scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$PATHMEND_FONTS_RUN/log" >&2; then
  echo "run: Pathmend's missing fonts called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/pathmend-fonts.svg out/pathmend-fonts-undone.svg out/pathmend-fonts.png <<'PY'
import sys
import xml.etree.ElementTree as ET
problems = []
def families(path):
    # The font family of each text line, by its baseline (the matrix's last number).
    lines = {}
    for t in ET.parse(path).getroot().iter("{http://www.w3.org/2000/svg}text"):
        y = round(float(t.get("transform", "matrix(1 0 0 1 0 0)").rstrip(")").split()[-1]))
        lines.setdefault(y, set()).add(t.get("font-family"))
    return lines
expected = {
    sys.argv[1]: {60: {"DejaVu Sans"}, 120: {"DejaVu Sans"}, 180: {"DejaVu Sans"},
                  240: {"DejaVu Serif"}},
    sys.argv[2]: {60: {"Quillmark Antiqua"}, 120: {"Quillmark Antiqua"},
                  180: {"Fenwick Slab Pro"}, 240: {"DejaVu Serif"}},
}
for path, lines in expected.items():
    try:
        got = families(path)
    except (OSError, ET.ParseError) as e:
        problems.append(f"{path} unreadable: {e}")
        continue
    if got != lines:
        problems.append(f"{path}: font families by line {got}, expected {lines}")
try:
    if open(sys.argv[3], "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        problems.append(f"{sys.argv[3]} is no PNG")
except OSError:
    problems.append(f"no {sys.argv[3]}")
for p in problems: print("run: Pathmend's missing fonts: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_FONTS_RUN"
# ---- TracewiseNeo: the SnapActs panel (scenarios/tracewise/snapacts.qxs), a run of its own
# on tracewise-snapacts.svg. Checked against values worked out by hand: the stroke weights
# 200 % rounded to 0.25 mm (and the dashes in proportion), the bounding-box angle set to 30
# degrees and reverted, the corner squares moved together onto the artboard centre, the
# triangle's three guides, the sixteen pixel paths on the image's own turned grid (the SVG
# rotation of its corners), the recorded Scale Strokes played back, the panel's heights.
tracewise_run snapacts out/tracewise-snapacts.png out/tracewise-snapacts-strokes.png \
  out/tracewise-snapacts-centered.png out/tracewise-snapacts-guides.png \
  out/tracewise-snapacts-pixels.png out/tracewise-snapacts-panel.png \
  out/tracewise-snapacts-panel-configured.png out/tracewise-snapacts-panel-end.png \
  out/tracewise-snapacts-configure-dialog.png out/tracewise-snapacts-strokes-dialog.png \
  out/tracewise-snapacts-angle-dialog.png out/tracewise-snapacts-justify-dialog.png \
  out/tracewise-snapacts-justified.png
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import math
import re
import struct
import sys

out, problems = sys.argv[1], []
def text(name):
    try:
        return open(f"{out}/{name}").read()
    except OSError:
        problems.append(f"no out/{name}")
        return ""
def tag(svg, ident):
    m = re.search(r'<(?:path|rect|g|image)[^>]*id="%s"[^>]*>' % ident, svg)
    return m.group(0) if m else ""
def number(t, attr):
    m = re.search(r'%s="([^"]*)"' % attr, t)
    return [float(v) for v in m.group(1).split()] if m else []
mm = 72 / 25.4
# 200 % then 0.25 mm steps: 2 pt (4 pt = 1.411 mm) becomes 1.5 mm, 1 pt becomes 0.75 mm.
strokes = text("tracewise-snapacts-strokes.svg")
dashed, plain = tag(strokes, "dashed"), tag(strokes, "plain")
want = 1.5 * mm
if abs((number(dashed, "stroke-width") or [0])[0] - want) > 1e-9:
    problems.append(f"the dashed line is {number(dashed, 'stroke-width')} pt wide, not {want}")
dashes = number(dashed, "stroke-dasharray")
if len(dashes) != 2 or abs(dashes[0] - 4 * want / 2) > 1e-9 or abs(dashes[1] - 2 * want / 2) > 1e-9:
    problems.append(f"the dashes are {dashes}, not 4 and 2 times {want / 2}")
if abs((number(plain, "stroke-width") or [0])[0] - 0.75 * mm) > 1e-9:
    problems.append(f"the plain line is {number(plain, 'stroke-width')} pt wide, not 0.75 mm")
# The angle: 30 degrees as radians with 15 decimals, the previous 0 kept; then put back.
def entries(svg, ident):
    at = svg.find('id="%s"' % ident)
    near = svg[max(0, at - 3000):at + 3000] if at >= 0 else ""
    return dict(re.findall(r'k="(BBAccumRotation|QXOriginalBBAngle)" t="unicode" v="([^"]*)"', near))
angle = entries(text("tracewise-snapacts-angle.svg"), "turned")
if angle != {"BBAccumRotation": "%.15f" % (30 / 180 * math.pi), "QXOriginalBBAngle": "0.000000000000000"}:
    problems.append(f"after Set Bounding Box Angle the group keeps {angle}")
reverted = entries(text("tracewise-snapacts-reverted.svg"), "turned")
if reverted != {"BBAccumRotation": "0.000000000000000"}:
    problems.append(f"after Revert the group keeps {reverted}")
final = text("tracewise-snapacts.svg")
# Center-Center with Shift: the union (0, 0)-(380, 280) centred on the 400 x 300 board.
for ident, d in [("corner-a", "M10 10 L30 10 L30 30 L10 30 Z"),
                 ("corner-b", "M360 260 L390 260 L390 290 L360 290 Z")]:
    if f'd="{d}"' not in tag(final, ident):
        problems.append(f"{ident} is not at {d}: {tag(final, ident)[:120]}")
guides = final.count('k="guide" v="1"')
if guides != 3:
    problems.append(f"{guides} guides, not the triangle's three")
# The recorded Scale Strokes and its playback: 0.75 mm twice doubled is 3 mm.
if abs((number(tag(final, "plain"), "stroke-width") or [0])[0] - 3 * mm) > 1e-9:
    problems.append(f"the played-back line is {number(tag(final, 'plain'), 'stroke-width')} pt wide")
# Pixels To Vector with Shift: the image stays; a group of 16 paths, four of each colour, the
# first on pixel (0, 0) turned by 30 degrees about (252, 182) as the drawing turns the image.
if 'id="pix"' not in final:
    problems.append("the image was deleted although Shift was held")
groups = [g for g in re.findall(r'<g id="[^"]*">(.*?)</g>', final, re.S) if g.count("<path") == 16]
if len(groups) != 1:
    problems.append("no group of sixteen pixel paths")
else:
    fills = re.findall(r'fill="(#[0-9a-f]{6})"', groups[0])
    for colour in ("#dc2828", "#28a03c", "#2850dc", "#f0c828"):
        if fills.count(colour) != 4:
            problems.append(f"{fills.count(colour)} paths of {colour}, not 4")
    first = [float(v) for v in re.findall(r"-?[0-9.]+", re.search(r'\sd="([^"]*)"', groups[0]).group(1))][:8]
    c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
    def turn(x, y):
        return (252 + (x - 252) * c - (y - 182) * s, 182 + (x - 252) * s + (y - 182) * c)
    want = [v for p in (turn(250, 180), turn(251, 180), turn(251, 181), turn(250, 181)) for v in p]
    if len(first) != 8 or max(abs(a - b) for a, b in zip(first, want)) > 1e-9:
        problems.append(f"the first pixel's corners are {first}, not {want}")
# The panel: 13 rows (390 high with banners), then 11 after two were removed (336).
def size(name):
    try:
        return struct.unpack(">II", open(f"{out}/{name}", "rb").read(24)[16:24])
    except (OSError, struct.error):
        return None
for name, height in [("panel", 390), ("panel-configured", 336), ("panel-end", 336)]:
    got = size(f"tracewise-snapacts-{name}.png")
    if got != (240, height):
        problems.append(f"the {name} picture is {got}, not 240 x {height}")
for p in problems: print("run: TracewiseNeo's SnapActs: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TracewiseNeo: the Dirodava Rido Vod tool (scenarios/tracewise/sampling.qxs)
# A line dragged across the sunset's bands, a node inserted with Alt on its segment and moved,
# the move undone and redone: the saved drawing's document record holds the three nodes in
# order (the drawing's (x, y) is (x, -y) there), and the line is drawn in the view before and
# after the drawing is opened again (the annotation's red, which no band holds, along it).
tracewise_run sampling out/tracewise-sampling.png out/tracewise-sampling-view.png \
  out/tracewise-sampling-reopened.png
if ! PYTHONPATH="$SCRIPTS" python3 - out/tracewise-sampling.svg out/tracewise-sampling-view.png \
  out/tracewise-sampling-reopened.png <<'PY'
import re
import sys

from pngrows import png

problems = []
try:
    svg = open(sys.argv[1], encoding="utf-8").read()
except OSError:
    svg = ""
    problems.append("no saved drawing")
m = re.search(r'<qx:e k="QXTracewiseGA_SL" t="[a-z]+">(.*?)</qx:e>', svg)
if not m:
    problems.append("the saved drawing holds no sampling line")
else:
    values = [float(v) for v in re.findall(r'v="([-0-9.e+]+)"', m.group(1))]
    want = [10, -75, 200, -110, 390, -75]
    if len(values) != len(want) or any(abs(a - b) > 1e-9 for a, b in zip(values, want)):
        problems.append(f"the saved line is {values}, not {want}")


def red_pixels(path):
    _, _, rows = png(path)
    return sum(1 for row in rows for p in row if p[0] > 200 and p[1] < 40 and p[2] < 40)


for picture in sys.argv[2:]:
    try:
        if red_pixels(picture) < 200:
            problems.append(f"{picture} shows no sampling line")
    except (OSError, ValueError, IndexError):
        problems.append(f"no picture {picture}")
for p in problems:
    print("run: TracewiseNeo's sampling line: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TintwellNeo's panel without banners (scenarios/tintwell/panel-plain.qxs): a host run
# without modules writes the panel banners switched off into a preferences file, then a
# host with TintwellNeo reads it at start-up: the panel pictured in both themes and after a
# Brightness drag (its tip bubble closed), checked by the pictures' size (16 less than with
# the banner: 486), their top rows (no banner image: the panel's own background) and the
# top row's four effect buttons.
TINTWELL_PLAIN_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_PLAIN_RUN/plugins" "$TINTWELL_PLAIN_RUN/none" "$TINTWELL_PLAIN_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_PLAIN_RUN/plugins/$module.aip"
done
rm -f out/tintwell-panel-plain*
for run in "none|scenarios/tintwell/banners-off.qxs" "plugins|scenarios/tintwell/panel-plain.qxs"; do
  IFS='|' read -r modules scenario <<<"$run"
  if ! APPDATA="$TINTWELL_PLAIN_RUN/appdata" QX_PIPE_DIR="$TINTWELL_PLAIN_RUN" \
    "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_PLAIN_RUN/$modules" \
    --preferences "$TINTWELL_PLAIN_RUN/preferences.txt" "$scenario" \
    >>"$TINTWELL_PLAIN_RUN/log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_PLAIN_RUN/log" >&2 || true
    echo "run: TintwellNeo's plain panel scenario $scenario failed (above)" >&2
    status=1
  fi
done
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_PLAIN_RUN/log" >&2; then
  echo "run: TintwellNeo's plain panel called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - "$TINTWELL_PLAIN_RUN/log" out/tintwell-panel-plain.png \
  out/tintwell-panel-plain-dark.png out/tintwell-panel-plain-edited.png <<'PY'
import re, sys
from pngrows import png
problems = []
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
sizes = re.findall(r"picture of 'Tintwell' \((\d+) x (\d+)\) saved to (\S+)", log)
if len(sizes) != 3:
    problems.append(f"{len(sizes)} panel pictures logged, not 3")
for w, h, path in sizes:
    if (int(w), int(h)) != (240, 486):
        problems.append(f"{path} is {w} x {h}, not 240 x 486")
for path in sys.argv[2:]:
    try:
        width, height, rows = png(path)
    except (OSError, ValueError, IndexError):
        problems.append(f"no picture {path}")
        continue
    # Without the banner the top rows are the panel's flat background.
    top = {tuple(p[:3]) for row in rows[:4] for p in row[40:200]}
    if len(top) > 2:
        problems.append(f"{path}: the top rows hold {len(top)} colours (a banner?)")
    # The top row's four effect buttons (also after the first effect's tip bubble closed).
    for left in (5, 65, 126, 186):
        button = {tuple(p[:3]) for row in rows[8:36] for p in row[left + 2:left + 30]}
        if len(button) < 3:
            problems.append(f"{path}: no effect button at x {left}")
for p in problems:
    print("run: TintwellNeo's plain panel: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_PLAIN_RUN"
# ---- Huefinder's Separations panel (scenarios/huefinder/separations.qxs), in a host of its
# own beside QXHub: the Output Preview drawing (CMYK, two spot colours, the seal's overprinting)
# generated into a separations document from the panel, each plate shown alone from its eye
# and rendered, the colour bars' "CM" patch re-inked as the plates show, the plates released
# as black, and a second separations document whose top layer the user unlocks.
HUESEP_RUN="$(mktemp -d)"
mkdir -p "$HUESEP_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUESEP_RUN/plugins/$module.aip"
done
rm -f out/huefinder-separations-*.svg out/huefinder-separations-*.png out/huefinder-plate-*.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUESEP_RUN/plugins" \
  scenarios/huefinder/separations.qxs >"$HUESEP_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUESEP_RUN/host.log" >&2 || true
  echo "run: Huefinder's Separations scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$HUESEP_RUN/host.log" >&2; then
  echo "run: Huefinder's Separations panel called host positions that are not built (above)" >&2
  status=1
fi
# Each plate is the page (400 x 300) drawn in black ink where that plate prints. What prints
# where follows from the drawing: the tiles' process colours (cyan dot0, magenta tile1,
# yellow tile2, rich black dot3, red tile5 of magenta and yellow), the stamp in Crimson
# knocking out the ground, the seal in Harbour overprinting the ground and the stamp.
if ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import re
import struct
import sys

from pngrows import png

problems = []
at = {"dot0": (37, 102), "tile1": (82, 102), "tile2": (127, 102), "dot3": (172, 102),
      "tile5": (262, 102), "stamp": (60, 215), "overlap": (130, 240), "seal": (180, 280),
      "ground": (10, 10)}
# (place, darker than / lighter than, level) per plate.
expected = {
    "cyan": [("dot0", "<", 160), ("tile2", ">", 230), ("tile5", ">", 230), ("stamp", ">", 250)],
    "magenta": [("tile1", "<", 100), ("tile5", "<", 100), ("tile2", ">", 230)],
    "yellow": [("tile2", "<", 100), ("tile5", "<", 100), ("tile1", ">", 230), ("dot0", ">", 230)],
    "black": [("dot3", "<", 160), ("tile2", ">", 250), ("dot0", ">", 250)],
    "harbour": [("seal", "<", 80), ("overlap", "<", 80), ("stamp", ">", 250), ("tile2", ">", 250)],
    "crimson": [("stamp", "<", 80), ("overlap", "<", 80), ("seal", ">", 250), ("tile2", ">", 250)],
}
for plate, checks in expected.items():
    name = f"out/huefinder-plate-{plate}.png"
    try:
        width, height, rows = png(name)
    except (OSError, ValueError, struct.error):
        problems.append(f"no picture {name}")
        continue
    if (width, height) != (400, 300) or rows is None:
        problems.append(f"{name} is {width} x {height}, not the 400 x 300 page")
        continue
    chroma = max(max(abs(p[0] - p[1]), abs(p[1] - p[2])) for row in rows for p in row)
    if chroma > 6:
        problems.append(f"the {plate} plate is not drawn in black ink alone (chroma {chroma})")
    for place, how, level in checks:
        x, y = at[place]
        v = rows[y][x][0]
        if (how == "<" and v >= level) or (how == ">" and v <= level):
            problems.append(f"the {plate} plate reads {v} at {place}, not {how} {level}")
    if plate == "cyan":
        # The overprinting seal leaves the ground's cyan under it; the stamp knocks it out.
        seal, ground = rows[at["seal"][1]][at["seal"][0]][0], rows[at["ground"][1]][at["ground"][0]][0]
        if abs(seal - ground) > 2:
            problems.append(f"the cyan plate under the overprinting seal reads {seal}, the ground {ground}")

# The saved drawing with Cyan shown alone, drawn by a renderer of its own (librsvg): the same
# cyan plate as the host's picture, in black ink alone.
import os
import subprocess
import tempfile

with tempfile.TemporaryDirectory() as scratch:
    drawn = os.path.join(scratch, "cyan.png")
    try:
        subprocess.run(["rsvg-convert", "-o", drawn, "out/huefinder-separations-cyan.svg"],
                       check=True, capture_output=True)
        width, height, rows = png(drawn)
    except (OSError, subprocess.CalledProcessError, ValueError, struct.error) as e:
        problems.append(f"the Cyan-alone drawing could not be drawn by rsvg-convert ({e})")
        rows = None
    if rows is not None:
        if (width, height) != (400, 300):
            problems.append(f"rsvg-convert drew the Cyan-alone drawing {width} x {height}")
        else:
            chroma = max(max(abs(p[0] - p[1]), abs(p[1] - p[2])) for row in rows for p in row)
            if chroma > 6:
                problems.append(f"the Cyan-alone drawing is not in black ink alone (chroma {chroma})")
            for place, how, level in expected["cyan"]:
                x, y = at[place]
                v = rows[y][x][0]
                if (how == "<" and v >= level) or (how == ">" and v <= level):
                    problems.append(f"the Cyan-alone drawing reads {v} at {place} (rsvg-convert), "
                                    f"not {how} {level}")
            seal, ground = rows[at["seal"][1]][at["seal"][0]][0], rows[at["ground"][1]][at["ground"][0]][0]
            if abs(seal - ground) > 2:
                problems.append(f"the Cyan-alone drawing under the seal reads {seal}, the ground {ground}")


# The colour bars' patches as four process values (single-precision constants widened).
def patches(name):
    try:
        svg = open(name, encoding="utf-8").read()
    except OSError:
        problems.append(f"no drawing {name}")
        return set()
    value = lambda h: 0.0 if h == "0" else struct.unpack(">d", bytes.fromhex(h.rjust(16, "0")))[0]
    return {tuple(value(h) for h in m.groups()) for m in
            re.finditer(r'appearance="0 0 800 1 1 0 0 1 (\S+) (\S+) (\S+) (\S+) ', svg)}


single = lambda v: struct.unpack("f", struct.pack("f", v))[0]
shown, hidden = single(0.999), single(0.0001)
cm_all, cm_cyan = (shown, shown, 0.0, 0.0), (hidden, hidden, 0.0, 1.0)
for name, want, label in [("generated", cm_all, "every plate shown"),
                          ("cyan", cm_cyan, "Cyan alone"),
                          ("restored", cm_all, "every plate shown again")]:
    if want not in patches(f"out/huefinder-separations-{name}.svg"):
        problems.append(f"with {label} no colour-bar patch is {want}")


def drawing(name):
    try:
        return open(f"out/huefinder-separations-{name}.svg", encoding="utf-8").read()
    except OSError:
        problems.append(f"no drawing {name}")
        return ""


def marker(svg):
    m = re.search(r'<qx:e k="-Huefinder Separations" t="boolean" v="([01])"/>', svg)
    return m.group(1) if m else None


generated, released, unlocked = drawing("generated"), drawing("released"), drawing("unlocked")
titles = re.findall(r'<qx:layer ref="[^"]*" title="([^"]*)" attrs="(\d+)"', generated)
if ("DO NOT MODIFY", "2") not in titles:
    problems.append("the generated document has no locked top layer 'DO NOT MODIFY'")
for ink in ("Cyan", "Magenta", "Yellow", "Black", "Crimson", "Harbour", "Printer's Marks"):
    if ink not in [t for t, _ in titles]:
        problems.append(f"the generated document has no layer {ink}")
if marker(generated) != "0":
    problems.append("the generated document is not marked as a separations document")
if marker(released) != "1" or "DO NOT MODIFY" in released:
    problems.append("the released document still holds its locked tree or is not marked released")
if marker(unlocked) != "1":
    problems.append("the document whose top layer was unlocked is not marked released")
for p in problems:
    print("run: Huefinder's Separations: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Pathmend's unoutline sets (scenarios/pathmend/unoutline-data.qxs), a run of its own
# with a sets folder holding only "Seed" (DejaVu Sans, DejaVu Sans Mono, DejaVu Serif): the
# preferences' "Configure..." opens the set editor, where "Seed" loses DejaVu Sans Mono (removed,
# added back, removed) and is saved as "Job Fonts", which the preferences then choose. Checked:
# "Job Fonts" byte for byte, "Seed" untouched, the chosen set in the stored preferences, the
# pictures of the editor, its Save As dialog and the preferences.
PATHMEND_SETS_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_SETS_RUN/plugins" "$PATHMEND_SETS_RUN/appdata/Brivel Graphics/Pathmend/PathmendUnoutlineSets"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_SETS_RUN/plugins/$module.aip"
done
PATHMEND_SETS="$PATHMEND_SETS_RUN/appdata/Brivel Graphics/Pathmend/PathmendUnoutlineSets"
printf 'version: 1\nDejaVuSans\nDejaVuSansMono\nDejaVuSerif\n' >"$PATHMEND_SETS/Seed"
if ! APPDATA="$PATHMEND_SETS_RUN/appdata" QX_PIPE_DIR="$PATHMEND_SETS_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_SETS_RUN/plugins" scenarios/pathmend/unoutline-data.qxs \
  --preferences "$PATHMEND_SETS_RUN/preferences" >>"$PATHMEND_SETS_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_SETS_RUN/log" >&2 || true
  echo "run: Pathmend's unoutline sets scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_SETS_RUN/log" >&2; then
  echo "run: Pathmend's unoutline sets called host positions that are not built (above)" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - "$PATHMEND_SETS" "$PATHMEND_SETS_RUN/preferences" \
  out/pathmend-unoutline-sets.png out/pathmend-unoutline-save-as.png \
  out/pathmend-unoutline-preferences.png <<'PY'
import os
import sys

from pngrows import png

folder, preferences = sys.argv[1], sys.argv[2]
problems = []


def contents(name):
    try:
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()
    except OSError:
        return None


if contents("Job Fonts") != b"version: 1\nDejaVuSans\nDejaVuSerif\n":
    problems.append(f"the set file 'Job Fonts' holds {contents('Job Fonts')!r}")
if contents("Seed") != b"version: 1\nDejaVuSans\nDejaVuSansMono\nDejaVuSerif\n":
    problems.append("the set file 'Seed' changed")
if sorted(os.listdir(folder)) != ["Job Fonts", "Seed"]:
    problems.append(f"the sets folder holds {sorted(os.listdir(folder))}")
chosen = None
try:
    for line in open(preferences, encoding="utf-8").read().splitlines()[1:]:
        fields = line.split(" ")
        if len(fields) == 4 and fields[1] != "-":
            if bytes.fromhex(fields[1]) == b"Pathmend" and bytes.fromhex(fields[2]) == b"UnoutlineSet":
                chosen = bytes.fromhex(fields[3]).decode("utf-8")
except (OSError, ValueError):
    pass
if chosen != "Job Fonts":
    problems.append(f"the preferences chose the set {chosen!r}, not 'Job Fonts'")
for picture in sys.argv[3:]:
    try:
        width, height, rows = png(picture)
        if width < 200 or height < 80:
            problems.append(f"{picture} is {width} x {height}")
    except (OSError, ValueError, IndexError):
        problems.append(f"no picture {picture}")
for p in problems:
    print("run: Pathmend's unoutline sets: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TracewiseNeo: the SnapActs quick operations (scenarios/tracewise/quickops.qxs), a run
# of its own on tracewise-quickops.svg, checked against values worked out by hand. Trim Open
# Paths against two posts at x = 100 and x = 300 (the second inside a group): the ends each
# line keeps, and the cut curve against the drawing's own curve (its new points lie on the
# old one). Rectangle At Bounds: the rectangles on the objects' own corners, the glyphs'
# rectangles turned with their word. Distribute to
# Grid: four squares in 2 x 2 cells 144 apart, their common centre kept, four grid lines.
# Shift Art: the mover's corner on the typed ruler point (this drawing's rulers are its own
# coordinates). Align Pattern: moved by less than a tile, then reset onto the Shift-click.
tracewise_run quickops out/tracewise-quickops.png out/tracewise-quickops-trim.png \
  out/tracewise-quickops-trim-shift.png out/tracewise-quickops-trim-dialog.png \
  out/tracewise-quickops-trim-played.png out/tracewise-quickops-rect.png \
  out/tracewise-quickops-rect-dialog.png out/tracewise-quickops-grid.png \
  out/tracewise-quickops-grid-dialog.png out/tracewise-quickops-shift.png \
  out/tracewise-quickops-shift-dialog.png out/tracewise-quickops-panel.png
if ! python3 - out <<'PY'
import re
import sys

out, problems = sys.argv[1], []
def text(name):
    try:
        return open(f"{out}/{name}").read()
    except OSError:
        problems.append(f"no out/{name}")
        return ""
def numbers(svg, ident):
    m = re.search(r'<path[^>]*id="%s"[^>]*\sd="([^"]*)"' % ident, svg) or \
        re.search(r'<path[^>]*\sd="([^"]*)"[^>]*id="%s"' % ident, svg)
    return [float(v) for v in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", m.group(1))] if m else []
def ends(svg, ident):
    v = numbers(svg, ident)
    return (v[0], v[1], v[-2], v[-1]) if len(v) >= 4 else None
def near(got, want, tol=1e-4):
    return got is not None and all(abs(a - b) <= tol for a, b in zip(got, want))
checks = [
    ("tracewise-quickops-trim.svg", "over", (100, 50, 300, 50), "a plain click cuts both ends"),
    ("tracewise-quickops-trim-shift.svg", "once", (100, 80, 200, 80), "crossed once: the nearer end"),
    ("tracewise-quickops-trim-shift.svg", "shifty", (40, 110, 300, 110), "Shift with End: the end only"),
    ("tracewise-quickops.svg", "rec", (100, 170, 360, 170), "Shift with Start: the start only"),
    ("tracewise-quickops.svg", "rec2", (100, 190, 360, 190), "the recorded Shift-click played back"),
    ("tracewise-quickops.svg", "post-a", (100, 20, 100, 200), "a post is not selected"),
]
for name, ident, want, why in checks:
    got = ends(text(name), ident)
    if not near(got, want):
        problems.append(f"{ident} in {name} runs {got}, not {want} ({why})")
# The curve: cut at both posts, its new control points a piece of the old curve.
def cubic(p, t):
    u = 1 - t
    return tuple(u**3 * p[0][i] + 3 * u * u * t * p[1][i] + 3 * u * t * t * p[2][i] + t**3 * p[3][i]
                 for i in range(2))
old = ((40, 150), (120, 110), (220, 190), (360, 140))
samples = [cubic(old, k / 200000) for k in range(200001)]
v = numbers(text("tracewise-quickops-trim-shift.svg"), "wave")
if len(v) != 8:
    problems.append(f"the curve has {len(v)} numbers, not one cubic's 8")
else:
    new = ((v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7]))
    if abs(new[0][0] - 100) > 1e-4 or abs(new[3][0] - 300) > 1e-4:
        problems.append(f"the curve runs from x = {new[0][0]} to {new[3][0]}, not 100 to 300")
    for t in (0.0, 0.25, 0.5, 0.75, 1.0):
        p = cubic(new, t)
        d = min((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 for q in samples) ** 0.5
        if d > 2e-3:
            problems.append(f"the cut curve at {t} is {d} off the drawn curve")
# Rectangle At Bounds: unfilled 1 pt rectangles on lone, on each member of boxes (grouped)
# and, with Ctrl, around both.
rect = text("tracewise-quickops-rect.svg")
def outlines(svg, d):
    return len(re.findall(r'<path id="qx-[^"]*" d="%s" fill="none" stroke="[^"]*" stroke-width="1"' % re.escape(d), svg))
for d, why in [("M20 230 L50 230 L50 250 L20 250 Z", "around lone"),
               ("M70 230 L90 230 L90 250 L70 250 Z", "around box-a (Shift)"),
               ("M100 240 L125 240 L125 255 L100 255 Z", "around box-b (Shift)"),
               ("M20 230 L125 230 L125 255 L20 255 Z", "around everything (Ctrl)")]:
    if outlines(rect, d) != 1:
        problems.append(f"no one rectangle {why} ({d})")
members = re.search(r'<g id="qx-[^"]*">\s*(<path id="qx-[^>]*>\s*){2}</g>', rect)
if not members:
    problems.append("the member rectangles are not grouped")
# Rectangle At Bounds (Text) with Shift: five glyph rectangles, grouped, turned by the
# word's 20 degrees.
glyphs = None
for g in re.findall(r'<g id="qx-[^"]*">((?:\s*<path id="qx-[^>]*>)+)\s*</g>', rect):
    ds = re.findall(r'\sd="([^"]*)" fill="none"', g)
    if len(ds) == 5:
        glyphs = ds
if not glyphs:
    problems.append("no group of five glyph rectangles")
else:
    import math
    for d in glyphs:
        v = [float(x) for x in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", d)]
        angle = math.degrees(math.atan2(v[3] - v[1], v[2] - v[0]))
        if len(v) != 8 or abs(angle + 20) > 1e-3:
            problems.append(f"a glyph rectangle runs at {angle} degrees, not the word's -20")
            break
# Distribute to Grid: "Upwards by Row" fills from the last collected; the cells are 144 apart
# and the four keep their common centre (187, 234.5).
grid = text("tracewise-quickops-grid.svg")
centres = []
for ident in ("g1", "g2", "g3", "g4"):
    v = numbers(grid, ident)
    if len(v) >= 8:
        xs, ys = v[0::2], v[1::2]
        centres.append(((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2))
if len(centres) != 4:
    problems.append("the grid's squares are missing")
else:
    xs = sorted({round(c[0], 6) for c in centres})
    ys = sorted({round(c[1], 6) for c in centres})
    if len(xs) != 2 or len(ys) != 2 or abs(xs[1] - xs[0] - 144) > 1e-6 or abs(ys[1] - ys[0] - 144) > 1e-6:
        problems.append(f"the squares' centres {centres} are not 2 x 2 cells 144 apart")
    vs = [numbers(grid, i) for i in ("g1", "g2", "g3", "g4")]
    left = min(min(v[0::2]) for v in vs); right = max(max(v[0::2]) for v in vs)
    top = min(min(v[1::2]) for v in vs); bottom = max(max(v[1::2]) for v in vs)
    if abs((left + right) / 2 - 187) > 1e-6 or abs((top + bottom) / 2 - 234.5) > 1e-6:
        problems.append(f"the squares' common centre moved to {((left + right) / 2, (top + bottom) / 2)}")
cells = [d for d in re.findall(r'<path id="qx-[^"]*" d="([^"]*)" fill="none"', grid)
         if (lambda v: len(v) == 8 and abs(max(v[0::2]) - min(v[0::2]) - 144) < 1e-6)(
             [float(x) for x in re.findall(r"-?[0-9.]+", d)])]
if len(cells) != 4:
    problems.append(f"{len(cells)} grid lines of 144 x 144, not 4")
# Shift Art: the corner at (270, 250) typed to the ruler point (10, 20).
if not near(ends(text("tracewise-quickops-shift.svg"), "mover"), (-10, 0, -10, 20), 1e-9):
    problems.append(f"the mover runs {numbers(text('tracewise-quickops-shift.svg'), 'mover')}")
# Align Pattern: the lattice kept (identity), moved onto the click within a tile; then with
# Shift reset onto (320, 240).
def pattern(svg):
    m = re.search(r'<pattern[^>]*patternTransform="matrix\(([^)]*)\)"', svg)
    return [float(v) for v in m.group(1).split()] if m else []
first, last = pattern(text("tracewise-quickops-pattern.svg")), pattern(text("tracewise-quickops.svg"))
if len(first) != 6 or first[:4] != [1, 0, 0, 1] or abs(first[4] - 313) >= 10 or abs(first[5] - 227) >= 10 \
        or first[4:] == [0, 0]:
    problems.append(f"the aligned pattern's matrix is {first}")
if last != [1, 0, 0, 1, 320, 240]:
    problems.append(f"the reset pattern's matrix is {last}, not the identity at (320, 240)")
for p in problems: print("run: TracewiseNeo's quick operations: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Pathmend's Combine Point Text (scenarios/pathmend/combine.qxs), a run of its own:
# separate point texts on shared baselines (letters, words, a superscript, a turned pair, a
# mirrored pair, a blank object) and stacked lines (right-aligned, left-aligned with an
# indent, an object of two lines with a line below it) combined by panel button 3 with
# Retain Spacing. Checked from the host's layout
# before and after ("text: glyphs" lines): the objects left and their texts, every glyph
# within 1/1000 em of where the separate objects had it, the mirror kept.
PATHMEND_COMBINE_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_COMBINE_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_COMBINE_RUN/plugins/$module.aip"
done
if ! QX_PIPE_DIR="$PATHMEND_COMBINE_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_COMBINE_RUN/plugins" scenarios/pathmend/combine.qxs \
  >"$PATHMEND_COMBINE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_COMBINE_RUN/log" >&2 || true
  echo "run: Pathmend's combine scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$PATHMEND_COMBINE_RUN/log" >&2; then
  echo "run: Combine Point Text called host positions that are not built (above)" >&2
  status=1
elif ! python3 - "$PATHMEND_COMBINE_RUN/log" out/pathmend-combined.svg out/pathmend-combined.png \
  out/pathmend-combined-panel.png <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
problems = []
def frames(part):
    out = []
    for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales", part):
        glyphs = [(int(g.group(1)), float(g.group(2)), float(g.group(3)))
                  for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8))]
        out.append({"text": m.group(1), "matrix": [float(m.group(i)) for i in range(2, 8)],
                    "glyphs": glyphs})
    return out
try:
    before_part = log.split("pathmend combine before", 1)[1].split("pathmend combine after", 1)[0]
    after_part = log.split("pathmend combine after", 1)[1]
except IndexError:
    print("run: Combine Point Text's scenario logged no layouts", file=sys.stderr)
    sys.exit(1)
before, after = frames(before_part), frames(after_part)
# Each combined text, the separate texts it came from, and its type size.
want = {"word": (["w", "o", "r", "d"], 20), "two words": (["two", "words"], 20),
        "x2": (["x", "2"], 12), "turned pair": (["turned", "pair"], 20),
        "mirror": (["mir", "ror"], 20), "2026<U+000A>30<U+000A>7": (["2026", "30", "7"], 12),
        "alpha<U+000A>beta<U+000A>gamma": (["alpha", "beta", "gamma"], 20),
        "first<U+000D>second<U+000A>last": (["first<U+000D>second", "last"], 12)}
if len(before) != 21 or not any(re.fullmatch(r"(<U\+2002>)+", f["text"]) for f in before):
    problems.append(f"the drawing is not as made: {[f['text'] for f in before]}")
if sorted(f["text"] for f in after) != sorted(want):
    problems.append(f"the objects left are {[f['text'] for f in after]}, not {sorted(want)}")
by_text = {f["text"]: f for f in before}
for f in after:
    if f["text"] not in want:
        continue
    parts, size = want[f["text"]]
    was = []
    for p in parts:
        if p not in by_text:
            problems.append(f"no source '{p}' before")
            continue
        was += [(x, y) for _, x, y in by_text[p]["glyphs"]]
    now = [(x, y) for ch, x, y in f["glyphs"] if f["text"][ch] != " "]
    if len(now) != len(was):
        problems.append(f"'{f['text']}' sets {len(now)} glyphs, its sources {len(was)}")
        continue
    tol = size / 1000 + 1e-4  # 1/1000 em, the log's rounding beside it
    for i, (p, q) in enumerate(zip(was, now)):
        if abs(p[0] - q[0]) > tol or abs(p[1] - q[1]) > tol:
            problems.append(f"glyph {i} of '{f['text']}' moved from {p} to {q}")
right = [f for f in after if f["text"].startswith("2026")]
leading = [f for f in after if f["text"].startswith("alpha")]
for f, gap in ((right[0] if right else None, 30), (leading[0] if leading else None, 24)):
    if f is None:
        continue
    ys = sorted({round(y, 3) for _, _, y in f["glyphs"]})
    if any(abs((b - a) - gap) > 0.01 for a, b in zip(ys, ys[1:])):
        problems.append(f"the lines of '{f['text']}' are not {gap} pt apart: {ys}")
mirror = [f for f in after if f["text"] == "mirror"]
if mirror and mirror[0]["matrix"][0] >= 0:
    problems.append(f"the mirrored word is no longer mirrored: {mirror[0]['matrix']}")
for f in sys.argv[2:]:
    try:
        head = open(f, "rb").read(8)
        if f.endswith(".png") and head != b"\x89PNG\r\n\x1a\n":
            problems.append(f"{f} is no PNG")
        if not head:
            problems.append(f"{f} is empty")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Combine Point Text: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_COMBINE_RUN"
# ---- Mottlex's Texture Brush (scenarios/mottlex/brush.qxs): in a host of its own after QXHub
# and Vestora. The textured near hill is painted across with the pen's pressure rising and
# erased in part with Alt held at the press, each release one "Brush Texture" step (the
# scenario expects the undo text). Checked from the saved drawing: the hill's effect holds
# the four mask keys, its mask is width x height bytes with painted (low) and untouched
# ones, and the texture's output carries an opacity mask with a raster.
MOTTLEX_BRUSH_RUN="$(mktemp -d)"
mkdir -p "$MOTTLEX_BRUSH_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_BRUSH_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_BRUSH_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_BRUSH_RUN/plugins/3Mottlex.aip"
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_BRUSH_RUN/plugins" \
  --preferences "$MOTTLEX_BRUSH_RUN/preferences" scenarios/mottlex/brush.qxs \
  >"$MOTTLEX_BRUSH_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_BRUSH_RUN/host.log" >&2 || true
  echo "run: Mottlex's brush scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_BRUSH_RUN/host.log" >&2; then
  echo "run: Mottlex's brush run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/mottlex-brush.svg out/mottlex-brush.png out/mottlex-brush-stroke.png <<'PY'
import re, sys
problems = []
svg = open(sys.argv[1]).read()
for key in ("maskresolution", "maskwidth", "maskheight", "maskdata"):
    if f'k="{key}"' not in svg: problems.append(f'the hill\'s texture effect holds no "{key}"')
m = re.search(r'k="maskdata" t="binary" n="(\d+)" v="([0-9a-f]*)"', svg)
w = re.search(r'k="maskwidth" t="integer" v="(\d+)"', svg)
h = re.search(r'k="maskheight" t="integer" v="(\d+)"', svg)
if m and w and h:
    data = bytes.fromhex(m.group(2))
    if len(data) != int(w.group(1)) * int(h.group(1)):
        problems.append("the mask's data is not width x height bytes")
    elif not (min(data) < 64 and data.count(255) > len(data) // 4):
        problems.append("the mask holds no painted stroke beside untouched pixels")
# The texture's output: an opacity mask over a raster of the mask's bytes.
masks = re.findall(r"<mask\b.*?</mask>", svg, re.S)
if not any("<image" in k for k in masks): problems.append("no opacity mask with a raster")
for path in sys.argv[2:]:
    if open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{path} is no PNG")
for p in problems: print("run: Mottlex's Texture Brush: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$MOTTLEX_BRUSH_RUN"
# ---- TracewiseNeo: the Gradient Foundry panel (scenarios/tracewise/foundry.qxs), a run of
# its own on scenarios/drawings/tracewise-foundry.svg. The saved drawing's gradients, worked
# out by hand from the three stops red 0 %, yellow 10 %, blue 100 %: Distribute eased by 25
# moves yellow to 100 (1/2)^(ln 0.5 / ln 0.75) % = 18.82 %, Reverse to 81.18 % (blue first),
# Mirror halves and copies them: blue 0, yellow 40.59, red 50, yellow 59.41, blue 100; made
# radial in Global mode, so both shapes still share that one gradient, and the stroke keeps
# its own. The swatch's gradient turned by 30 degrees of hue: orange (30) to yellow (60),
# purple (260) to 290. Colours pass through the document's CMYK model, so they are judged
# by their nearest pure colour and by hue. The scenario counts one undo step per command and
# checks each one's name.
tracewise_run foundry out/tracewise-foundry.png out/tracewise-foundry-panel.png \
  out/tracewise-foundry-mirrored.png out/tracewise-foundry-swatch.png
if ! python3 - out <<'PY'
import colorsys
import math
import re
import sys

out, problems = sys.argv[1], []
try:
    svg = open(f"{out}/tracewise-foundry.svg").read()
except OSError:
    svg = ""
    problems.append("no out/tracewise-foundry.svg")
def rgb(text):
    text = text.strip()
    if text.startswith("#") and len(text) == 7:
        return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))
    m = re.match(r"rgb\(([^)]*)\)", text)
    return tuple(float(v) / 255 for v in m.group(1).split(",")) if m else None
grads = {}
for m in re.finditer(r'<(linear|radial)Gradient\b([^>]*)>(.*?)</\1Gradient>', svg, re.S):
    gid = re.search(r'\bid="([^"]+)"', m.group(2))
    stops = []
    for st in re.finditer(r'<stop\b([^>]*)/?>', m.group(3)):
        off = re.search(r'offset="([^"]+)"', st.group(1))
        col = re.search(r'stop-color="([^"]+)"', st.group(1))
        if off and col:
            stops.append((float(off.group(1)), rgb(col.group(1))))
    if gid:
        grads[gid.group(1)] = (m.group(1), stops)
def paint(shape, attr):
    m = re.search(r'<[a-z]+\b[^>]*\bid="%s"[^>]*>' % shape, svg)
    p = re.search(r'\b%s="url\(#([^)]+)\)"' % attr, m.group(0)) if m else None
    return p.group(1) if p else None
PURE = {"red": (1, 0, 0), "yellow": (1, 1, 0), "blue": (0, 0, 1), "green": (0, 0.5, 0),
        "black": (0, 0, 0)}
def nearest(c):
    return min(PURE, key=lambda k: math.dist(PURE[k], c)) if c else None
left, right, stroke = paint("left", "fill"), paint("right", "fill"), paint("right", "stroke")
crowded = 100 * 0.5 ** (math.log(0.5) / math.log(0.75))
half = (100 - crowded) / 2
want = [(0, "blue"), (half, "yellow"), (50, "red"), (100 - half, "yellow"), (100, "blue")]
if not left or left != right:
    problems.append(f"the two shapes do not share one gradient fill ({left}, {right})")
elif left not in grads:
    problems.append(f"the shapes' gradient {left} is not in the drawing")
else:
    kind, stops = grads[left]
    got = [(o * 100, nearest(c)) for o, c in stops]
    if kind != "radial":
        problems.append(f"the shapes' gradient is {kind}, not radial")
    if len(got) != len(want) or any(abs(o - wo) > 1e-6 or c != wc
                                    for (o, c), (wo, wc) in zip(got, want)):
        problems.append(f"the shapes' stops are {got}, not {want}")
if not stroke or stroke == left or [nearest(c) for _, c in grads.get(stroke, ("", []))[1]] != ["green", "black"]:
    problems.append(f"the stroke's own gradient changed or is gone ({stroke})")
# The swatch's gradient as the drawing keeps it: ramp, r, g, b, opacity, midpoint per stop.
m = re.search(r'<qx:gradient name="sunset"[^>]*stops="([^"]*)"', svg)
values = [float(v) for v in m.group(1).split()] if m else []
hues = [colorsys.rgb_to_hls(*values[i + 1:i + 4])[0] * 360 for i in range(0, len(values), 6)]
if len(hues) != 2 or abs(hues[0] - 60) > 12 or abs(hues[1] - 290) > 12:
    problems.append(f"the swatch's stops have hues {hues}, not about 60 and 290")
for p in problems: print("run: TracewiseNeo's Gradient Foundry: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TracewiseNeo: the Gradient Foundry's ramp editor (scenarios/tracewise/foundry-ramp.qxs
# on tracewise-foundry.svg, a run of its own). Worked by hand from the left shape's stops red
# 0 %, yellow 10 %, blue 100 %: a click in the strip at 50 % adds a stop, a Shift drag takes it
# to 60 % and ripples yellow by 60 / 50 to 12 %, a drag below the ramp removes it; so the fill
# is red 0, yellow 12 %, blue 100 %. The panel menu's Stack on yellow and blue puts both at
# yellow's 12 % with Shift (saved, then undone) and at their mean, 56 %, without; red is then
# dragged to 10 % with Live Preview on (still one step); the right
# shape keeps the drawing's own gradient. The scenario counts one "Modify Gradient" step per
# gesture and none for plain clicks; the additional pocket rows make the panel 466 + 52 high.
tracewise_run foundry-ramp out/tracewise-foundry-ramp.png out/tracewise-foundry-ramp-added.png \
  out/tracewise-foundry-ramp-drawing.png out/tracewise-foundry-ramp-rows.png \
  out/tracewise-foundry-ramp-pockets.png out/tracewise-foundry-ramp-overwrite.png \
  out/tracewise-foundry-ramp-lines.png
# The panel menu's Build Gradient From Lines on five vertical lines (tracewise-foundry-lines.svg:
# red, yellow, green, blue and purple every 80 points) makes a gradient of five stops at 0, 25,
# 50, 75 and 100 %; Combine of its middle three leaves one stop at their mean place, 50 %, in
# their mean colour (1/3, 2/3, 1/3). The drawing keeps its gradients in its metadata.
if ! python3 - out/tracewise-foundry-ramp-lines.svg out/tracewise-foundry-ramp-combined.svg <<'PY'
import re
import sys

problems = []
def stops(name):
    try:
        text = open(name).read()
    except OSError:
        problems.append(f"no {name}")
        return None
    m = re.search(r'<qx:gradient name="Gradient 1"[^>]*\bstops="([^"]+)"', text)
    if not m:
        problems.append(f"{name} holds no Gradient 1")
        return None
    v = [float(x) for x in m.group(1).split()]
    return [tuple(round(x, 4) for x in v[i:i + 4]) for i in range(0, len(v), 6)]
want = [(0, 1, 0, 0), (0.25, 1, 1, 0), (0.5, 0, 1, 0), (0.75, 0, 0, 1), (1, 0.502, 0, 0.502)]
got = stops(sys.argv[1])
if got is not None and got != want:
    problems.append(f"Build Gradient From Lines gave {got}, not {want}")
want = [(0, 1, 0, 0), (0.5, 0.3333, 0.6667, 0.3333), (1, 0.502, 0, 0.502)]
got = stops(sys.argv[2])
if got is not None and got != want:
    problems.append(f"Combine gave {got}, not {want}")
for p in problems: print("run: TracewiseNeo's Gradient Foundry menu: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
if ! grep -q "picture of 'Gradient Foundry' (540 x 518) saved to out/tracewise-foundry-ramp-rows.png" \
  "$QX_PIPE_DIR/tracewise-foundry-ramp.log"; then
  echo "run: TracewiseNeo's Gradient Foundry did not grow by the additional pocket rows" >&2
  status=1
fi
if ! python3 - out/tracewise-foundry-ramp.svg out/tracewise-foundry-ramp-left.svg \
  out/tracewise-foundry-ramp-copies.svg out/tracewise-foundry-ramp-scaled.svg <<'PY'
import re
import sys

problems = []
def read(name):
    try:
        return open(name).read()
    except OSError:
        problems.append(f"no {name}")
        return ""
svg = read(sys.argv[1])
def stops_of(ident):
    m = re.search(r'<(linear|radial)Gradient\b[^>]*\bid="%s"[^>]*>(.*?)</\1Gradient>' % ident, svg, re.S)
    if not m:
        return None
    return [(round(float(o) * 100, 6), c.lower()) for o, c in
            re.findall(r'<stop\b[^>]*offset="([^"]+)"[^>]*stop-color="([^"]+)"', m.group(2))]
def fill_of(shape):
    m = re.search(r'<[a-z]+\b[^>]*\bid="%s"[^>]*>' % shape, svg)
    p = re.search(r'\bfill="url\(#([^)]+)\)"', m.group(0)) if m else None
    return p.group(1) if p else None
left, right = fill_of("left"), fill_of("right")
want = [(10, "#ff0000"), (56, "#ffff00"), (56, "#0000ff")]
if stops_of(left) != want:
    problems.append(f"the left shape's stops are {stops_of(left)}, not {want}")
if right == left or stops_of(right) != [(0, "#ff0000"), (10, "#ffff00"), (100, "#0000ff")]:
    problems.append(f"the right shape's gradient changed ({right}: {stops_of(right)})")
svg = read(sys.argv[2])
stacked = stops_of(fill_of("left"))
if stacked != [(0, "#ff0000"), (12, "#ffff00"), (12, "#0000ff")]:
    problems.append(f"Stack with Shift gave {stacked}, not yellow and blue at 12 %")
# Red and yellow Alt-dragged by 20 % leave copies at their start; Space on yellow, the run's
# end, then scales the run red 20 %..yellow 30 % about red to 20 %..40 %.
for name, want in ((sys.argv[3], [(0, "#ff0000"), (10, "#ffff00"), (20, "#ff0000"),
                                  (30, "#ffff00"), (100, "#0000ff")]),
                   (sys.argv[4], [(0, "#ff0000"), (10, "#ffff00"), (20, "#ff0000"),
                                  (40, "#ffff00"), (100, "#0000ff")])):
    svg = read(name)
    if stops_of(fill_of("left")) != want:
        problems.append(f"{name}: the left shape's stops are {stops_of(fill_of('left'))}, not {want}")
for p in problems: print("run: TracewiseNeo's Gradient Foundry ramp: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# The pockets, after the steps above: the left fill (red 10 %, yellow and blue 56 %) stored in
# the first pocket (with Alt: no question); the right fill's store there cancelled at the
# question, so that the pocket, inserted into the right shape with nothing selected, gives the
# right shape the left's stops while the left keeps them; the first pocket then Shift-deleted and the second
# given the right fill. Shift on the insert button, before the delete, saved the first pocket
# as a gradient swatch named Pocket Ramp. The pockets file, written on each store and delete, holds an empty
# first entry and those three stops in the second (ramp points 100, 560, 560).
if ! python3 - out/tracewise-foundry-ramp-pockets.svg \
  "$APPDATA/Brivel Graphics/GradientFoundry/Pocket" <<'PY'
import re
import sys

problems = []
try:
    svg = open(sys.argv[1]).read()
except OSError:
    svg = ""
    problems.append(f"no {sys.argv[1]}")
def stops_of(shape):
    m = re.search(r'<[a-z]+\b[^>]*\bid="%s"[^>]*>' % shape, svg)
    p = re.search(r'\bfill="url\(#([^)]+)\)"', m.group(0)) if m else None
    if not p:
        return None
    g = re.search(r'<(linear|radial)Gradient\b[^>]*\bid="%s"[^>]*>(.*?)</\1Gradient>' % p.group(1),
                  svg, re.S)
    return [(round(float(o) * 100, 6), c.lower()) for o, c in
            re.findall(r'<stop\b[^>]*offset="([^"]+)"[^>]*stop-color="([^"]+)"', g.group(2))] if g else None
want = [(10, "#ff0000"), (56, "#ffff00"), (56, "#0000ff")]
for shape in ("left", "right"):
    if stops_of(shape) != want:
        problems.append(f"the {shape} shape's stops are {stops_of(shape)}, not {want}")
# Shift on the insert button saved the same pocket as a gradient swatch named "Pocket Ramp":
# a gradient of that name with the pocket's stops (offset, r, g, b, opacity, midpoint in
# sixes) and a gradient swatch referring to it by its place in the document's list.
names = re.findall(r'<qx:gradient name="([^"]*)"', svg)
saved = re.search(r'<qx:gradient name="Pocket Ramp"[^>]*\bstops="([^"]*)"', svg)
if not saved:
    problems.append("no gradient named Pocket Ramp was saved from the pocket")
else:
    v = [float(x) for x in saved.group(1).split()]
    got = [(round(v[i] * 100, 6), "#%02x%02x%02x" % tuple(round(c * 255) for c in v[i + 1:i + 4]))
           for i in range(0, len(v), 6)]
    if len(v) % 6 or got != want:
        problems.append(f"the Pocket Ramp gradient's stops are {got}, not {want}")
    ref = str(names.index("Pocket Ramp"))
    if not re.search(r'<qx:swatch\b[^>]*\bkind="4"[^>]*\bref="%s"' % ref, svg):
        problems.append(f"no gradient swatch refers to the Pocket Ramp gradient ({ref})")
try:
    entries = re.split(r'^(gradient|empty):\s*$', open(sys.argv[2]).read(), flags=re.M)
except OSError:
    entries = []
    problems.append(f"no pockets file {sys.argv[2]}")
kinds = entries[1::2]
if kinds[:2] != ["empty", "gradient"]:
    problems.append(f"the pockets file begins {kinds[:2]}, not an empty pocket and a gradient")
elif [round(float(v), 6) for v in re.findall(r'^rampPoint: (\S+)', entries[4], re.M)] != [100, 560, 560]:
    problems.append("the second pocket does not hold stops at 100, 560 and 560")
for p in problems: print("run: TracewiseNeo's Gradient Foundry pockets: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# The panel menu's Swatches to Gradient with Reverse Order over three selected swatches in the
# list's order: the lines' gradient swatch made above (red, the combined (1/3, 2/3, 1/3),
# purple), a plain red (one colour among several: one stop) and a gradient swatch of blue and
# green. Reversed, the swatches come last first, each keeping its own colours' order: blue,
# green, red, red, (1/3, 2/3, 1/3), purple, evenly 20 % apart. The new swatch carries the name
# typed into the dialog and refers to the new gradient; the Cancelled second run made nothing.
if ! python3 - out/tracewise-foundry-ramp-swatched.svg <<'PY'
import re
import sys

problems = []
try:
    svg = open(sys.argv[1]).read()
except OSError:
    svg = ""
    problems.append(f"no {sys.argv[1]}")
third = 1 / 3
want = [(0, 0, 0, 1), (0.2, 0, 1, 0), (0.4, 1, 0, 0), (0.6, 1, 0, 0),
        (0.8, third, 2 * third, third), (1, 128 / 255, 0, 128 / 255)]
names = re.findall(r'<qx:gradient name="([^"]*)"', svg)
made = re.search(r'<qx:gradient name="Swatched Backwards"[^>]*\bstops="([^"]*)"', svg)
if not made:
    problems.append("no gradient named Swatched Backwards")
else:
    v = [float(x) for x in made.group(1).split()]
    got = [tuple(v[i:i + 4]) for i in range(0, len(v), 6)]
    if len(v) % 6 or len(got) != len(want) or any(
            abs(a - b) > 1e-9 for g, w in zip(got, want) for a, b in zip(g, w)):
        problems.append(f"Swatches to Gradient gave {got}, not {want}")
    ref = str(names.index("Swatched Backwards"))
    if not re.search(r'<qx:swatch name="Swatched Backwards"[^>]*\bkind="4"[^>]*\bref="%s"' % ref,
                     svg):
        problems.append("no gradient swatch named Swatched Backwards refers to its gradient")
if len([n for n in names if n.startswith("Swatched")]) != 1:
    problems.append(f"the cancelled run made a gradient: {names}")
for p in problems: print("run: TracewiseNeo's Gradient Foundry Swatches to Gradient: " + p,
                         file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TracewiseNeo: Flat Color to Gradient and Gradient to Flat Color (scenarios/tracewise/
# flat.qxs on tracewise-flat.svg), two runs of their own sharing one application-data folder
# that holds a placed "FCTGLastUsed". The recorded conversions are played back (the panel
# that records them is not built): the flat fill, the compound path and the stroked line
# each become a two-stop gradient whose stops have the CIE lightness of the original moved
# 40 % toward 100 and toward 0 (HSLuv's lightness, worked here from the sRGB definition), the
# visible pixels of the red-to-blue rectangle average to the colour halfway, the untargeted
# rectangle keeps its gradient, the copy comes out the same; both starts read the settings
# file and, the played settings not being the user's change, it is left as it was. Then
# the Rampwright panel's menu adds the rails' gradient to the swatches and turns their fill
# into lines with Shift.
FLAT_RUN="$(mktemp -d)"
FLAT_SETTINGS="$FLAT_RUN/appdata/Brivel Graphics/Tracewise/Rampwright/FCTGLastUsed"
mkdir -p "$(dirname "$FLAT_SETTINGS")"
printf 'mode0: 6\nlightnessChange0: 30\nangleMode: 2\n' >"$FLAT_SETTINGS"
cp "$FLAT_SETTINGS" "$FLAT_RUN/placed"
rm -f out/tracewise-flat*.svg out/tracewise-flat*.png
for flat_scenario in flat flat-restart; do
  if ! APPDATA="$FLAT_RUN/appdata" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" \
    "scenarios/tracewise/$flat_scenario.qxs" >"$FLAT_RUN/$flat_scenario.log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$FLAT_RUN/$flat_scenario.log" >&2 || true
    echo "run: TracewiseNeo's $flat_scenario scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'" "$FLAT_RUN/$flat_scenario.log" >&2; then
    echo "run: TracewiseNeo's $flat_scenario run called host positions that are not built (above)" >&2
    status=1
  fi
  if ! grep -q "add component 'FCTGLastUsed' to '.*/Rampwright' -> 0" "$FLAT_RUN/$flat_scenario.log"; then
    echo "run: TracewiseNeo's $flat_scenario run did not read FCTGLastUsed" >&2
    status=1
  fi
done
if ! cmp -s "$FLAT_SETTINGS" "$FLAT_RUN/placed"; then
  echo "run: TracewiseNeo's FCTGLastUsed was written although the user changed nothing" >&2
  status=1
fi
for picture in out/tracewise-flat.png out/tracewise-flat-before.png out/tracewise-flat-lines.png; do
  if [ ! -s "$picture" ]; then
    echo "run: TracewiseNeo's flat scenario left no $picture" >&2
    status=1
  fi
done
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import re
import sys
from pngrows import png

out, problems = sys.argv[1], []
def text(name):
    try:
        return open(f"{out}/{name}").read()
    except OSError:
        problems.append(f"no out/{name}")
        return ""
def tag(svg, ident):
    m = re.search(r'<path[^>]*id="%s"[^>]*>' % ident, svg)
    return m.group(0) if m else ""
def stops(svg, ident):
    m = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(ident), svg, re.S)
    return re.findall(r'stop-color="(#[0-9a-f]{6})"', m.group(1)) if m else []
def rgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]
def lightness(h):
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = [linear(v / 255) for v in rgb(h)]
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27
drawings = {name: text(name) for name in ("tracewise-flat.svg", "tracewise-flat-copy.svg")}
for name, svg in drawings.items():
    for ident, attr, original in (("tile", "fill", "#cc3333"), ("ring", "fill", "#3366cc"),
                                  ("edge", "stroke", "#228833")):
        m = re.search(r'%s="url\(#([^)]+)\)"' % attr, tag(svg, ident))
        pair = stops(svg, m.group(1)) if m else []
        if len(pair) != 2:
            problems.append(f"{name}: {ident}'s {attr} is no two-stop gradient: {tag(svg, ident)[:160]}")
            continue
        l0 = lightness(original)
        want = (l0 + (100 - l0) * 0.4, l0 * 0.6)
        got = (lightness(pair[0]), lightness(pair[1]))
        if any(abs(a - b) > 0.5 for a, b in zip(got, want)):
            problems.append(f"{name}: {ident}'s stops {pair} have lightness {got}, not {want}")
    band = re.search(r'fill="(#[0-9a-f]{6})"', tag(svg, "band"))
    if not band or any(abs(a - b) > 3 for a, b in zip(rgb(band.group(1)), (127.5, 0, 127.5))):
        problems.append(f"{name}: the averaged band is {tag(svg, 'band')[:120]}, not about #800080")
    if 'fill="url(#sky)"' not in tag(svg, "band2"):
        problems.append(f"{name}: the untargeted band lost its gradient")
first, copy = drawings.values()
colours = lambda svg: re.findall(r'(?:stop-color|fill)="(#[0-9a-f]{6})"', svg)
if colours(first) != colours(copy):
    problems.append("the copy's conversions differ from the first drawing's")
# The panel menu's route on the rails (stops red 0, green 50 %, blue 100 % along x 300 to
# 390): one gradient swatch, naming the first gradient (the rails'), and with Shift the
# rails kept under a group of three vertical lines at x 300, 345 and 390 spanning the
# rails' height 20 to 120, each stroked in its stop's colour (its strongest channel).
lines_svg = text("tracewise-flat-lines.svg")
swatches = re.findall(r'<qx:swatch[^>]*kind="4"[^>]*ref="(\d+)"', lines_svg)
names = re.findall(r'<qx:gradient name="([^"]*)"', lines_svg)
if len(swatches) != 1 or names[int(swatches[0]) if swatches else 0:][:1] != ["dawn"]:
    problems.append(f"not one swatch of the rails' gradient: {swatches} over {names}")
if 'fill="url(#dawn)"' not in tag(lines_svg, "rails"):
    problems.append(f"the rails were not kept: {tag(lines_svg, 'rails')[:120]}")
group = re.search(r'id="rails"[^>]*>\s*<g[^>]*>((?:\s*<path[^>]*>)*)\s*</g>', lines_svg)
made = re.findall(r'd="M([-\d.e]+) ([-\d.e]+) L([-\d.e]+) ([-\d.e]+)"[^>]*stroke="(#[0-9a-f]{6})"',
                  group.group(1)) if group else []
want = [(300, 0), (345, 1), (390, 2)]
if len(made) != 3 or any(
        abs(float(x0) - x) > 1e-6 or abs(float(x1) - x) > 1e-6 or
        sorted([float(y0), float(y1)]) != [20, 120] or
        max(range(3), key=lambda k: rgb(c)[k]) != channel
        for (x0, y0, x1, y1, c), (x, channel) in zip(made, want)):
    problems.append(f"the rails' lines above them are {made}")
# The picture: each new gradient laid across its object, light at its start and dark at its
# end (the tile from anchor 0 at its top left to anchor 2 at its bottom right, the compound
# path and the line from left to right).
try:
    width, height, rows = png(f"{out}/tracewise-flat.png")
    for what, start, end in (("tile", (24, 24), (136, 86)), ("ring", (174, 70), (286, 70)),
                             ("edge", (24, 150), (196, 150))):
        a, b = rows[start[1]][start[0]], rows[end[1]][end[0]]
        if sum(a[:3]) < sum(b[:3]) + 150:
            problems.append(f"the {what}'s gradient does not run light to dark: {a} then {b}")
except (OSError, TypeError, IndexError, KeyError):
    problems.append("no readable out/tracewise-flat.png")
for p in problems:
    print("run: TracewiseNeo's flat colours: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$FLAT_RUN"
# ---- TracewiseNeo: the Flat Color to Gradient dialog (scenarios/tracewise/flat-dialog.qxs
# on tracewise-flat.svg), two runs of their own sharing an empty application-data folder.
# From the Rampwright menu without Shift: the presets dialog puts Lighten and Darken in
# HSLuv, the stops take Lighten and Darken, the angle Relative; the Settings Manager saves
# the settings as "Warm Tile"; OK turns the red tile into a gradient whose stops have the
# CIE lightness of the original moved 40 % toward 100 and toward 0 (worked from the sRGB
# definition), laid from its top left anchor to its bottom right one. The user's change
# writes "FCTGLastUsed" at shut-down (the named file's settings) and the next start reads it.
FLAT_DIALOG_RUN="$(mktemp -d)"
FLAT_DIALOG_FOLDER="$FLAT_DIALOG_RUN/appdata/Brivel Graphics/Tracewise/Rampwright"
mkdir -p "$FLAT_DIALOG_RUN/appdata"
rm -f out/tracewise-flat-dialog*.svg out/tracewise-flat-dialog*.png
for flat_scenario in flat-dialog flat-dialog-restart; do
  if ! APPDATA="$FLAT_DIALOG_RUN/appdata" "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" \
    "scenarios/tracewise/$flat_scenario.qxs" >"$FLAT_DIALOG_RUN/$flat_scenario.log" 2>&1; then
    grep -E "^scenario: FAILED|^qxhost:" "$FLAT_DIALOG_RUN/$flat_scenario.log" >&2 || true
    echo "run: TracewiseNeo's $flat_scenario scenario failed (above)" >&2
    status=1
  fi
  if grep -E "is not built|-> 'UNIM'|message alert" "$FLAT_DIALOG_RUN/$flat_scenario.log" >&2; then
    echo "run: TracewiseNeo's $flat_scenario run called positions not built or alerted (above)" >&2
    status=1
  fi
  if [ "$flat_scenario" = flat-dialog ]; then
    cp "$FLAT_DIALOG_FOLDER/FCTGLastUsed" "$FLAT_DIALOG_RUN/written" 2>/dev/null ||
      { echo "run: TracewiseNeo's Flat Color to Gradient dialog wrote no FCTGLastUsed" >&2; status=1; }
  fi
done
if ! grep -q "add component 'FCTGLastUsed' to '.*/Rampwright' -> 0" \
  "$FLAT_DIALOG_RUN/flat-dialog-restart.log"; then
  echo "run: TracewiseNeo's second start did not read FCTGLastUsed" >&2
  status=1
fi
if ! cmp -s "$FLAT_DIALOG_FOLDER/FCTGWarm Tile" "$FLAT_DIALOG_RUN/written" ||
  ! grep -qx "mode0: 1" "$FLAT_DIALOG_RUN/written" || ! grep -qx "mode1: 2" "$FLAT_DIALOG_RUN/written" ||
  ! grep -qx "angleMode: 1" "$FLAT_DIALOG_RUN/written"; then
  echo "run: TracewiseNeo's named setting 'Warm Tile' and FCTGLastUsed are not the dialog's settings" >&2
  status=1
fi
for picture in out/tracewise-flat-dialog.png out/tracewise-flat-dialog-box.png; do
  if [ ! -s "$picture" ]; then
    echo "run: TracewiseNeo's flat-dialog scenario left no $picture" >&2
    status=1
  fi
done
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import re
import sys
from pngrows import png

out, problems = sys.argv[1], []
try:
    svg = open(f"{out}/tracewise-flat-dialog.svg").read()
except OSError:
    svg = ""
    problems.append("no out/tracewise-flat-dialog.svg")
def rgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]
def lightness(h):
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = [linear(v / 255) for v in rgb(h)]
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27
tile = re.search(r'<path[^>]*id="tile"[^>]*>', svg)
ref = re.search(r'fill="url\(#([^)]+)\)"', tile.group(0)) if tile else None
grad = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(ref.group(1)),
                 svg, re.S) if ref else None
pair = re.findall(r'stop-color="(#[0-9a-f]{6})"', grad.group(1)) if grad else []
if len(pair) != 2:
    problems.append(f"the tile's fill is no two-stop gradient: {tile.group(0)[:160] if tile else ''}")
else:
    l0 = lightness("#cc3333")
    want = (l0 + (100 - l0) * 0.4, l0 * 0.6)
    got = (lightness(pair[0]), lightness(pair[1]))
    if any(abs(a - b) > 0.5 for a, b in zip(got, want)):
        problems.append(f"the tile's stops {pair} have lightness {got}, not {want} (HSLuv)")
for ident in ("ring", "edge"):
    if "url(" in (re.search(r'<path[^>]*id="%s"[^>]*>' % ident, svg) or re.match("", "")).group(0):
        problems.append(f"the untargeted {ident} was converted")
try:
    width, height, rows = png(f"{out}/tracewise-flat-dialog.png")
    a, b = rows[24][24], rows[86][136]
    if sum(a[:3]) < sum(b[:3]) + 150:
        problems.append(f"the tile's gradient does not run light to dark from anchor 0 to 2: {a} {b}")
except (OSError, TypeError, IndexError, KeyError):
    problems.append("no readable out/tracewise-flat-dialog.png")
for p in problems:
    print("run: TracewiseNeo's Flat Color to Gradient dialog: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$FLAT_DIALOG_RUN"
# ---- Mottlex's Texture tool (scenarios/mottlex/tool.qxs): in a host of its own after QXHub
# and Vestora, on the library the Mottlex runs above wrote. On the meadow drawing the near
# hill's texture is moved, scaled by its top-left corner, turned by the ring and given
# Multiply, a fourth drag dropped with Escape; the tree's texture gets Knockout, the photo's
# invert, each edit checked by its undo text in the run. Checked after the run from the
# saved drawings: the hill's record (the centre worked by hand through the three edits),
# the tree's texture in the opacity masks of its members with no "Texture Group" left, the
# photo's invert, the pictures.
MOTTLEX_TOOL_RUN="$(mktemp -d)"
mkdir -p "$MOTTLEX_TOOL_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_TOOL_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_TOOL_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_TOOL_RUN/plugins/3Mottlex.aip"
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_TOOL_RUN/plugins" \
  --preferences "$MOTTLEX_TOOL_RUN/preferences" scenarios/mottlex/tool.qxs \
  >"$MOTTLEX_TOOL_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:|ERROR" "$MOTTLEX_TOOL_RUN/host.log" >&2 || true
  echo "run: Mottlex's Texture tool scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_TOOL_RUN/host.log" >&2; then
  echo "run: Mottlex's Texture tool run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/mottlex-tool.svg out/mottlex-tool-expanded.svg out/mottlex-tool.png \
    out/mottlex-tool-view.png out/mottlex-tool-preferences.png <<'PY'
import math, re, sys
problems = []
live = open(sys.argv[1]).read()
def records(svg):
    out = {}
    for art in re.finditer(r'<qx:art ref="([^"]+)"(.*?)</qx:art>', svg, re.S):
        for p in re.finditer(r'k="params" t="dict">(.*?)</qx:e>\s*</qx:e>', art.group(2), re.S):
            vals = dict(re.findall(r'k="(\w+)" t="(?:real|integer|boolean|unicode)" v="([^"]*)"',
                                   p.group(1)))
            out.setdefault(art.group(1), []).append(vals)
    return out
r = records(live)
hill = (r.get("nearhill") or [{}])[0]
if not hill: problems.append("the near hill keeps no texture effect")
def num(d, k):
    try: return float(d.get(k, "nan"))
    except ValueError: return float("nan")
# Moved 30 right, scaled 1.5 about the bottom-right corner of the 384 x 256 texture (the
# centre moves by half the corner's offset (-192, 128)), then turned a quarter about the
# hill's centre: the offset (-66, 64) becomes (-64, -66).
if not abs(num(hill, "scale") - 1.5) <= 1e-3: problems.append(f"the hill's scale is {hill.get('scale')}, not 1.5")
if not abs(num(hill, "rotation") - math.pi / 2) <= 1e-9:
    problems.append(f"the hill's rotation is {hill.get('rotation')}, not a quarter turn")
if not (abs(num(hill, "centerX") + 64) <= 0.2 and abs(num(hill, "centerY") + 66) <= 0.2):
    problems.append(f"the hill's centre is {hill.get('centerX')}, {hill.get('centerY')}, not -64, -66")
if hill.get("mode") != "1": problems.append("the hill's texture is not in Multiply")
if hill.get("autocover") != "0": problems.append("the hill's autocover was not switched off")
tree = (r.get("tree") or [{}])[0]
if tree.get("knockout") != "1": problems.append("the tree's texture is not Knockout")
photo = (r.get("photo") or [{}])[0]
if photo.get("invert") != "1": problems.append("the photo's texture is not inverted")
expanded = open(sys.argv[2]).read()
names = dict(re.findall(r'<qx:art ref="([^"]+)"[^>]*? name="([^"]*)"', expanded))
start = expanded.find('<g id="tree">')
end = expanded.find('<image id="photo"')
inside = expanded[start:end] if start >= 0 and end > start else ""
ids = re.findall(r'id="([^"]+)"', inside)
if any(names.get(i) == "Texture Group" for i in ids): problems.append("a Texture Group is left in the tree")
if inside.count('mask="url(#') < 2 or inside.count("<image") < 2:
    problems.append("the tree's members hold no texture in their opacity masks")
for picture in sys.argv[3:]:
    try:
        if open(picture, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{picture} is no PNG")
    except OSError:
        problems.append(f"no picture {picture}")
for p in problems: print("run: Mottlex's Texture tool: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$MOTTLEX_TOOL_RUN"
# ---- Pathmend's whole-document checkup (scenarios/pathmend/checkup.qxs), a run of its own on
# the drawing of scripts/pathmend-checkup-drawing.py (the messy drawing with an example of
# every other issue kind beside it): the cut pieces rejoined from button 2, a checkup listing
# all 22 kinds, each kind fixed in turn (its result line against the drawing's counts); on a
# fresh copy Show on close points and on paths to align, Fix All with the checks rerun, and a
# last checkup that finds nothing. The saved drawing holds none of the planted faults.
PATHMEND_CHECKUP_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_CHECKUP_RUN/plugins"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_CHECKUP_RUN/plugins/$module.aip"
done
if ! python3 "$SCRIPTS/pathmend-checkup-drawing.py" out/pathmend-checkup-before.svg; then
  echo "run: Pathmend's checkup drawing could not be written" >&2
  status=1
elif ! QX_PIPE_DIR="$PATHMEND_CHECKUP_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_CHECKUP_RUN/plugins" scenarios/pathmend/checkup.qxs \
  >"$PATHMEND_CHECKUP_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_CHECKUP_RUN/log" >&2 || true
  echo "run: Pathmend's checkup scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$PATHMEND_CHECKUP_RUN/log" >&2; then
  echo "run: Pathmend's checkup called host positions that are not built (above)" >&2
  status=1
fi
if ! python3 - "$PATHMEND_CHECKUP_RUN/log" out/pathmend-checkup-before.json \
  out/pathmend-checkup-before.svg out/pathmend-clean.svg out/pathmend-checkup-list.png \
  out/pathmend-checkup-all.png out/pathmend-checkup-close-points.png \
  out/pathmend-checkup-axis-align.png out/pathmend-checkup-clean-panel.png \
  out/pathmend-clean.png <<'PY'
import json, re, sys
import xml.etree.ElementTree as ET
log = open(sys.argv[1]).read()
expected = json.load(open(sys.argv[2]))["expected"]
problems = []
# The result lines of the fixes one kind at a time, in list order.
part = log.split("pathmend checkup fixes each kind", 1)[-1].split("pathmend checkup each kind fixed", 1)[0]
got = [int(n) for n in re.findall(r"item 29 of 'Pathmend' reads '(\d+) ", part)]
want = [n for _, n in expected]
if len(expected) != 22:
    problems.append(f"the drawing plants {len(expected)} kinds, not 22")
if got != want:
    problems.append(f"the fixes one kind at a time gave {got}, the drawing planted {want}")
for marker in ["pathmend checkup each kind fixed", "pathmend checkup fix all"]:
    after = log.split(marker, 1)[-1]
    if "reads 'This document has no issues based upon the profile used to check it.'" not in after:
        problems.append(f"the checkup after '{marker}' did not find the document clean")
rejoined = re.findall(r"item 29 of 'Pathmend' reads '2 paths rejoined'", log)
if len(rejoined) != 2:
    problems.append(f"button 2 rejoined the cut pieces {len(rejoined)} times, not on both copies")
def ids(name):
    try:
        return {el.get("id"): el for el in ET.parse(name).iter() if el.get("id")}
    except (OSError, ET.ParseError) as e:
        problems.append(f"{name} could not be read: {e}")
        return {}
before, clean = ids(sys.argv[3]), ids(sys.argv[4])
cuts = [n for n in ("cut1", "cut2", "cut3") if n in clean]
if len(cuts) != 1:
    problems.append(f"the cut pieces are {len(cuts)} paths after the fixes, not one")
else:
    d = clean[cuts[0]].get("d", "")
    if len(re.findall(r"[MLC]", d)) != 4:
        problems.append(f"the rejoined zigzag has {len(re.findall(r'[MLC]', d))} anchors, not 4")
gone = [n for n in before if re.fullmatch(r"stray\d+", n)] + [
    "unpainted", "square1", "offboard", "invisible", "clipped", "onegroup", "single"]
for name in gone:
    if name in clean: problems.append(f"{name} is still in the fixed drawing")
for name in ["lockedstray", "guidestray", "square0", "traced", "inclip", "onechild", "leaf"]:
    if name not in clean: problems.append(f"{name} is not in the fixed drawing")
saved = open(sys.argv[4]).read()
if 'name="Spare"' in saved: problems.append("the unused artboard or swatch is still saved")
for f in sys.argv[5:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Pathmend's checkup: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_CHECKUP_RUN"
# ---- Mottlex's Opacity Brush (scenarios/mottlex/opacity-brush.qxs): in a host of its own
# after QXHub and Vestora. The targeted sky, without an opacity mask, gets two strokes; each
# release is one "Brush Opacity Mask" step (the scenario expects the undo text), then the
# panel's invert button twice. Checked from the saved drawing: the sky's opacity mask holds
# one raster, marked "QXOBRes" 72 in its dictionary and blended with Multiply (the first
# field of its appearance record); the picture differs from the unpainted one along the
# first stroke and matches it far from both; the panels' and dialogs' pictures are there.
MOTTLEX_OPACITY_RUN="$(mktemp -d)"
mkdir -p "$MOTTLEX_OPACITY_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_OPACITY_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_OPACITY_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_OPACITY_RUN/plugins/3Mottlex.aip"
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_OPACITY_RUN/plugins" \
  --preferences "$MOTTLEX_OPACITY_RUN/preferences" scenarios/mottlex/opacity-brush.qxs \
  >"$MOTTLEX_OPACITY_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_OPACITY_RUN/host.log" >&2 || true
  echo "run: Mottlex's opacity brush scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_OPACITY_RUN/host.log" >&2; then
  echo "run: Mottlex's opacity brush run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/mottlex-opacity.svg out/mottlex-opacity-before.png out/mottlex-opacity.png \
  out/mottlex-opacity-stroke.png out/mottlex-opacity-panel-idle.png out/mottlex-opacity-panel.png \
  out/mottlex-opacity-panel-expanded.png out/mottlex-opacity-panel-expanded-idle.png \
  out/mottlex-texture-brush-panel-idle.png out/mottlex-texture-brush-panel.png \
  out/mottlex-texture-brush-panel-expanded.png out/mottlex-opacity-preferences.png \
  out/mottlex-texture-brush-preferences.png <<'PY'
import re, struct, sys, zlib
problems = []
svg = open(sys.argv[1]).read()
def rgba(path):
    d = open(path, 'rb').read(); i = 8; idat = b''
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]; t = d[i + 4:i + 8]; c = d[i + 8:i + 8 + n]; i += 12 + n
        if t == b'IHDR': w, h = struct.unpack('>II', c[:8])
        if t == b'IDAT': idat += c
    raw = zlib.decompress(idat); bpp = 4; stride = w * bpp; rows = []; prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]; line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0; b = prev[x]; c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line); prev = line
    return w, h, rows
# The sky's opacity mask: a <mask> the sky refers to, holding one image (the raster), whose
# model record carries the dictionary and the blending.
sky = re.search(r'<[a-z]+\b[^>]*\bid="sky"[^>]*>', svg)
ref = re.search(r'mask="url\(#([^)]+)\)"', sky.group(0)) if sky else None
mask = re.search(r'<mask\b[^>]*\bid="%s".*?</mask>' % re.escape(ref.group(1)), svg, re.S) if ref else None
if not mask:
    problems.append("the sky has no opacity mask")
else:
    images = re.findall(r'<image\b[^>]*\bid="([^"]+)"', mask.group(0))
    if len(images) != 1: problems.append(f"the sky's mask holds {len(images)} rasters, not one")
    for image in images[:1]:
        art = re.search(r'<qx:art ref="%s"([^>]*)>(.*?)</qx:art>' % re.escape(image), svg, re.S)
        if not art:
            problems.append("the mask's raster has no record in the drawing")
            continue
        if not re.search(r'<qx:e k="QXOBRes" t="integer" v="72"/>', art.group(2)):
            problems.append('the mask\'s raster has no "QXOBRes" of 72')
        blend = re.search(r'appearance="(\d+)', art.group(1))
        if not blend or blend.group(1) != "1":
            problems.append("the mask's raster is not blended with Multiply")
try:
    w0, h0, before = rgba(sys.argv[2]); w1, h1, after = rgba(sys.argv[3])
    if (w0, h0) != (w1, h1): problems.append("the pictures differ in size")
    else:
        sx, sy = w0 / 480, h0 / 320
        def differs(x, y):
            px, py = int(x * sx), int(y * sy)
            return sum(abs(before[py][4 * px + k] - after[py][4 * px + k]) for k in range(3)) > 30
        along = sum(differs(x, 66) for x in range(120, 360, 10))
        if along < 20: problems.append(f"only {along} of 24 places along the stroke changed")
        if differs(460, 180) or differs(20, 180): problems.append("the sky changed far from the strokes")
except (OSError, ValueError, IndexError, UnboundLocalError) as e:
    problems.append(f"the pictures could not be read ({e})")
for path in sys.argv[2:]:
    try:
        if open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{path} is no PNG")
    except OSError:
        problems.append(f"no picture {path}")
for p in problems: print("run: Mottlex's Opacity Brush: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$MOTTLEX_OPACITY_RUN"
# ---- TracewiseNeo: the QX Color Select tool (scenarios/tracewise/colorselect.qxs), a run of
# its own on scenarios/drawings/tracewise-colour.svg: the options dialog and the preview square
# beside the cursor pictured (the square's grey frames and the band's colour over white inside);
# the swatch "R=255 G=0 B=0" and a global colour of that name saved from the red square; one
# square filled with the band's colour over white, one with its raw colour and its alpha as
# fill opacity, one stroked red. The raster's pixels are decoded here from the drawing.
tracewise_run colorselect out/tracewise-colorselect.png out/tracewise-colorselect-hover.png \
  "$QX_PICTURE_DIR/TracewiseCSPreferenceDLOG-01.png"
if ! PYTHONPATH="$SCRIPTS" python3 - scenarios/drawings/tracewise-colour.svg \
  out/tracewise-colorselect.svg out/tracewise-colorselect-hover.png <<'PY'
import base64, os, re, sys, tempfile
from pngrows import png
source, saved = (open(f).read() for f in sys.argv[1:3])
problems = []
def decode(path):
    return png(path)[2] or []
m = re.search(r'id="bands"[^>]*base64,([A-Za-z0-9+/=]+)', source)
with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
    f.write(base64.b64decode(m.group(1)) if m else b"")
try:
    pixels = decode(f.name) if m else []
finally:
    os.unlink(f.name)
def over_white(p):
    return [255 - (255 - p[c]) * p[3] / 255 for c in range(3)]
def art(name):
    a = re.search(r'<path id="%s"[^>]*>' % name, saved)
    return a.group(0) if a else ""
def colour(text, attr):
    c = re.search(r'\b%s="#([0-9a-f]{6})"' % attr, text)
    return [int(c.group(1)[k:k + 2], 16) for k in (0, 2, 4)] if c else None
def near(got, want, by=3):
    return got is not None and max(abs(g - w) for g, w in zip(got, want)) <= by
if not pixels:
    problems.append("the drawing's raster could not be read")
else:
    want = over_white(pixels[20][39])
    if not near(colour(art("sq00"), "fill"), want):
        problems.append(f"sq00 is filled {colour(art('sq00'), 'fill')}, the band over white is {want}")
    raw = pixels[150][39]
    got = colour(art("sq01"), "fill")
    opacity = re.search(r'fill-opacity="([0-9.]+)"', art("sq01"))
    if not near(got, raw[:3]) or not opacity or abs(float(opacity.group(1)) - raw[3] / 255) > 1 / 255:
        problems.append(f"sq01 is {got} at {opacity and opacity.group(1)}, the raw sample {raw}")
    # The preview square: 22 pixels at 10, 10 from the cursor's view point, a dark grey and a
    # light grey frame around the sample over white. The raster's corner is the picture's
    # first non-white pixel.
    w, h, view = png(sys.argv[3])[:3]
    corner = next(((x, y) for y in range(h) for x in range(w) if view[y][x][:3] != (255, 255, 255)),
                  None)
    if corner is None:
        problems.append("the hover picture is blank")
    else:
        x0, y0 = corner[0] + 39 + 10, corner[1] + 20 + 10
        checks = [((x0, y0 + 11), [0x1b] * 3), ((x0 + 1, y0 + 11), [0xe2] * 3),
                  ((x0 + 11, y0 + 11), want)]
        for (x, y), expect in checks:
            if not near(view[y][x][:3], expect):
                problems.append(f"the preview square shows {view[y][x][:3]} at {x}, {y}, not {expect}")
if colour(art("sq02"), "stroke") != [255, 0, 0]:
    problems.append(f"sq02's stroke is {colour(art('sq02'), 'stroke')}, not red")
if '<qx:swatch name="R=255 G=0 B=0" kind="5" v="1 0 0"/>' not in saved:
    problems.append("no swatch R=255 G=0 B=0 of pure red")
if not re.search(r'<qx:custom name="R=255 G=0 B=0" kind="1" flags="0" c="1 0 0', saved) or \
        '<qx:swatch name="R=255 G=0 B=0" kind="3" v="0" ref="R=255 G=0 B=0"/>' not in saved:
    problems.append("no global colour R=255 G=0 B=0 with its swatch")
for p in problems: print("run: TracewiseNeo's QX Color Select: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Huefinder's Output Preview dialog worked through its items
# (scenarios/huefinder/preview-dialog.qxs), in a host of its own beside QXHub: Ink Coverage
# for Composite and Black, the table copied without units; Quick Separations with Black and
# Harbour hidden and Cyan soloed; Overprint at 50 % dim and 90 % zoom. The drawing saves as
# before after each run; the copied table holds every ink with areas in proportion to its
# percentages; under the cyan solo no pixel holds magenta, yellow, black or a spot.
HUEDIALOG_RUN="$(mktemp -d)"
mkdir -p "$HUEDIALOG_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEDIALOG_RUN/plugins/$module.aip"
done
rm -f out/huefinder-dialog-*.svg out/huefinder-coverage*.png out/huefinder-coverage.txt \
  out/huefinder-separations-dialog.png out/huefinder-separations-solo.png \
  out/huefinder-overprint-dialog.png out/huefinder-overprint-dim.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEDIALOG_RUN/plugins" \
  scenarios/huefinder/preview-dialog.qxs >"$HUEDIALOG_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEDIALOG_RUN/host.log" >&2 || true
  echo "run: Huefinder's Output Preview dialog scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$HUEDIALOG_RUN/host.log" >&2; then
  echo "run: Huefinder's Output Preview dialog called host positions that are not built (above)" >&2
  status=1
fi
for after in coverage separations overprint; do
  if ! cmp -s out/huefinder-dialog-before.svg "out/huefinder-dialog-after-$after.svg"; then
    echo "run: the drawing after Huefinder's $after preview dialog differs from before it" >&2
    status=1
  fi
done
if ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import sys

from pngrows import png

failed = []
try:
    lines = open("out/huefinder-coverage.txt", encoding="utf-8", newline="").read().split("\r\n")
except OSError:
    lines = [""]
rows = [l.split("\t") for l in lines[:-1]]
names = [r[0] for r in rows]
want = ["Process Cyan", "Process Magenta", "Process Yellow", "Process Black", "Harbour", "Crimson"]
if names != want or lines[-1] != "" or any(len(r) != 3 for r in rows):
    failed.append("the copied table is %r" % lines)
else:
    pct = [float(r[1]) for r in rows]
    area = [float(r[2]) for r in rows]
    # Each area is its percentage of the same whole (both rounded to one decimal).
    whole = area[pct.index(max(pct))] / (max(pct) / 100)
    for n, p, a in zip(names, pct, area):
        if not (0 < p <= 100) or abs(a - p / 100 * whole) > 0.05 + 0.0005 * whole:
            failed.append("%s: %.1f %% and %.1f in² are not in proportion" % (n, p, a))
for name in ("coverage-dialog", "coverage-black-dialog", "separations-dialog", "overprint-dialog"):
    w, h, _ = png("out/huefinder-%s.png" % name)
    if w < 300 or h < 150:
        failed.append("the %s picture is %d x %d" % (name, w, h))
def view(name):
    w, h, rows = png("out/huefinder-%s.png" % name)
    if (w, h) != (800, 600):
        failed.append("the %s view is %d x %d, not 800 x 600" % (name, w, h))
    return rows
composite, black = view("coverage-composite"), view("coverage-black")
if composite == black:
    failed.append("the heat map for Black is the composite one")
solo = view("separations-solo")
stray = [(x, y) for y, row in enumerate(solo) for x, p in enumerate(row)
         if p[0] > min(p[1], p[2]) + 10]
if stray:
    failed.append("under the cyan solo %d pixels hold other inks, first at %s" % (len(stray), stray[0]))
for x, y in ((70, 240), (135, 250)):
    p = solo[150 + y][200 + x][:3]
    if sum(p) < 735:
        failed.append("the hidden spot at (%d, %d) still shows: %s" % (x, y, p))
view("overprint-dim")
if failed:
    sys.exit("run: Huefinder's Output Preview dialog: " + "; ".join(failed))
PY
then
  status=1
fi
rm -rf "$HUEDIALOG_RUN"

# ---- TracewiseNeo: the Rampwright panel (scenarios/tracewise/rampwright.qxs), a run of its
# own on scenarios/drawings/tracewise-rampwright.svg. The saved drawing's paints (the
# stored gradient style of each object, read from its appearance record) against what the
# scenario typed and clicked, worked out by hand: this host imports a gradient paint with a
# y-flipping matrix {1, 0, 0, -1}, so the band's typed origin X 40, Y 50 (rulers pointing
# down) is stored as (40, 50) and shows at artwork (40, -50); its length 100 set to 60
# keeping the centre moves that origin 20 along, stored (60, 50) with length 60; the disc is
# fitted (length 0) and the flat rectangle carries the disc's captured paint; Reset leaves
# the turned square's paint with the identity matrix, its apparent origin (300, -60), length
# 80 and direction 0, and the Gradient Origin Setter's click at (320, -40) moves that
# origin there; the shared pair ends on one new gradient, reversed (green 30 % to
# 70 %) and then distributed with Alt at easing value 20 (to 11.61 %), the old gradient and
# the reversed one left in the document; the ring's stroke turned +45, +45, -45 on screen is stored at 315 (the flip).
tracewise_run rampwright out/tracewise-rampwright.png out/tracewise-rampwright-panel.png \
  out/tracewise-rampwright-matrix.png out/tracewise-rampwright-stroke.png
if ! python3 - out <<'PY'
import math
import re
import struct
import sys

out, problems = sys.argv[1], []
try:
    svg = open(f"{out}/tracewise-rampwright.svg").read()
except OSError:
    svg = ""
    problems.append("no out/tracewise-rampwright.svg")
def real(token):
    return struct.unpack(">d", bytes.fromhex(token.rjust(16, "0")))[0]
def gradient_paints(ref):
    m = re.search(r'<qx:art ref="%s"[^>]*appearance="([^"]*)"' % ref, svg)
    if not m:
        return []
    t = m.group(1).split()
    paints = []
    for i in range(len(t) - 13):
        if t[i] == "4" and re.fullmatch(r"1[0-9a-f]{8}", t[i + 1]):
            v = [real(x) for x in t[i + 2:i + 14]]
            paints.append({"gradient": t[i + 1], "origin": (v[0], v[1]), "angle": v[2],
                           "length": v[3], "matrix": tuple(v[4:10])})
    return paints
def close(a, b, tol=1e-6):
    return all(abs(x - y) <= tol for x, y in zip(a, b)) and len(a) == len(b)
def first(ref):
    p = gradient_paints(ref)
    if not p:
        problems.append(f"{ref} has no gradient paint")
        return None
    return p[0]
band, disc, plain, turned = first("band"), first("disc"), first("plain"), first("turned")
pair_a, pair_b, ring = first("pairA"), first("pairB"), first("ring")
if band and not (close(band["origin"], (60, 50)) and close([band["length"]], [60]) and
                 close(band["matrix"], (1, 0, 0, -1, 0, 0))):
    problems.append(f"the band's paint is {band}, not origin (60, 50), length 60, flipped")
if disc and disc["length"] != 0:
    problems.append(f"the disc's gradient is not fitted to its art (length {disc['length']})")
if disc and plain and plain != disc:
    problems.append(f"the flat rectangle's paint {plain} is not the captured {disc}")
if turned and not (close(turned["matrix"], (1, 0, 0, 1, 0, 0)) and
                   close(turned["origin"], (320, -40)) and close([turned["length"]], [80]) and
                   close([turned["angle"] % 360], [0])):
    problems.append(f"the turned square's paint after Reset is {turned}")
colours = {}
for m in re.finditer(r'<qx:gradient name="([^"]*)" radial="\d" stops="([^"]*)"', svg):
    v = [float(x) for x in m.group(2).split()]
    stops = []
    for i in range(0, len(v), 6):
        rgb = tuple(round(c) for c in v[i + 1:i + 4])
        stops.append((round(v[i], 6), rgb))
    colours[m.group(1)] = stops
red, green, blue = (1, 0, 0), (0, 1, 0), (0, 0, 1)
if colours.get("pair") != [(0, red), (0.3, green), (1, blue)]:
    problems.append(f"the shared pair's own gradient changed: {colours.get('pair')}")
# Alt with easing value 20: distributeEasing 80, the middle stop at 0.5^(ln 0.5 / ln 0.8).
eased = round(0.5 ** (math.log(0.5) / math.log(0.8)), 6)
made = [n for n, s in colours.items() if s == [(0, blue), (eased, green), (1, red)]]
between = [n for n, s in colours.items() if s == [(0, blue), (0.7, green), (1, red)]]
if len(made) != 1 or len(between) != 1:
    problems.append(f"no one reversed and one distributed gradient among {colours}")
# The recorded Distribute played on the band: its three stops eased alike, "sky" kept.
yellow = (1, 1, 0)
if colours.get("sky") != [(0, red), (0.2, yellow), (1, blue)]:
    problems.append(f"the band's own gradient changed: {colours.get('sky')}")
if not [n for n, s in colours.items() if s == [(0, red), (eased, yellow), (1, blue)]]:
    problems.append(f"the played Distribute left no eased band gradient among {colours}")
if pair_a and pair_b and (pair_a["gradient"] != pair_b["gradient"] or
                          pair_a["gradient"] in (band or {}).get("gradient", "")):
    problems.append("the pair does not share one new gradient")
if ring and not (close([ring["angle"]], [315], 1e-6) and close([ring["length"]], [160]) and
                 close(ring["origin"], (220, 0))):
    problems.append(f"the ring's stroke is {ring}, not at 315 degrees, 160 long from (220, 0)")
for picture in ("tracewise-rampwright.png", "tracewise-rampwright-panel.png",
                "tracewise-rampwright-matrix.png", "tracewise-rampwright-stroke.png"):
    try:
        if open(f"{out}/{picture}", "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            problems.append(f"{picture} is no PNG")
    except OSError:
        problems.append(f"no picture {picture}")
for p in problems: print("run: TracewiseNeo's Rampwright panel: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- TintwellNeo's tone graphs (scenarios/tintwell/graphs.qxs): Levels on the photograph
# (input 20..230, gamma 1.2) as a filter, checked pixel by pixel against the levels transfer
# written out here; its dialog's picture must show the photograph's histogram (dark columns
# over most of the 256 levels, not the empty-histogram picture); and the Curves dialog under
# the dark theme after Alt on the graph: a dark graph with the fine grid's nine lines.
TINTWELL_GRAPHS_RUN="$(mktemp -d)"
mkdir -p "$TINTWELL_GRAPHS_RUN/plugins" "$TINTWELL_GRAPHS_RUN/appdata" out
for module in TintwellNeo QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TINTWELL_GRAPHS_RUN/plugins/$module.aip"
done
if ! APPDATA="$TINTWELL_GRAPHS_RUN/appdata" QX_PIPE_DIR="$TINTWELL_GRAPHS_RUN" \
  "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$TINTWELL_GRAPHS_RUN/plugins" \
  scenarios/tintwell/graphs.qxs >"$TINTWELL_GRAPHS_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$TINTWELL_GRAPHS_RUN/log" >&2 || true
  echo "run: TintwellNeo's tone graphs scenario failed (above)" >&2
  status=1
fi
if grep -E "is not built|-> 'UNIM'" "$TINTWELL_GRAPHS_RUN/log" >&2; then
  echo "run: TintwellNeo's tone graphs called host positions that are not built" >&2
  status=1
fi
if ! PYTHONPATH="$SCRIPTS" python3 - out/tintwell-graphs-before.png out/tintwell-graphs-after.png \
  out/tintwell-levels-photo-dialog.png out/tintwell-curves-dark-dialog.png <<'PY'
import statistics, struct, sys
from pngrows import png
problems = []
def levels(v):
    t = min(1.0, max(0.0, (v * 255 - 20) / 210))
    return t ** (1 / 1.2)
try:
    _, _, before = png(sys.argv[1])
    _, _, after = png(sys.argv[2])
    _, _, histogram = png(sys.argv[3])
    _, _, dark = png(sys.argv[4])
except (OSError, struct.error, KeyError, IndexError):
    before = after = histogram = dark = None
    problems.append("a picture of the tone graphs run is missing")
if before and after:
    # The photograph (x 20..140, y 240..330) through the levels, the paper left alone.
    for y in range(242, 328, 3):
        for x in range(22, 138, 3):
            want = tuple(round(255 * levels(v / 255)) for v in before[y][x][:3])
            if any(abs(a - b) > 1 for a, b in zip(after[y][x][:3], want)):
                problems.append(f"the photograph at {x}, {y} is {after[y][x][:3]}, not {want}")
                break
    if any(before[y][x] != after[y][x] for y in (236, 334) for x in range(22, 138, 3)):
        problems.append("the paper beside the photograph changed")
if histogram:
    # Item 155 lies at 16..403 x 86..186 of the dialog (grown by a pixel): columns of dark
    # pixels where the photograph has tones, and nothing red (the empty histogram's stroke).
    columns = [x for x in range(14, 406)
               if any(max(histogram[y][x][:3]) < 60 for y in range(88, 185))]
    if len(columns) < 150:
        problems.append(f"the Levels histogram shows {len(columns)} columns, not the photograph's")
    if any(histogram[y][x][0] > 150 and histogram[y][x][1] < 90
           for y in range(85, 188) for x in range(14, 406)):
        problems.append("the Levels dialog shows the empty-histogram picture")
if dark:
    # The graph (31..291 x 78..338) on the dark theme's field colour, with the fine grid:
    # nine lighter lines across a row (and the identity curve).
    shade = statistics.median(sum(dark[y][x][:3]) / 3 for y in range(81, 336, 5)
                              for x in range(34, 289, 5))
    if shade > 80:
        problems.append(f"the dark theme's curve graph is not dark (median {shade})")
    row = [sum(p[:3]) / 3 for p in dark[100][33:290]]
    ground = statistics.median(row)
    runs, inside = 0, False
    for v in row:
        if v > ground + 20 and not inside: runs += 1
        inside = v > ground + 20
    if runs < 9:
        problems.append(f"the curve graph shows {runs} lines across, not the fine grid's")
for p in problems: print("run: TintwellNeo's tone graphs: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$TINTWELL_GRAPHS_RUN"
# ---- Huefinder's Swap Channels replayed on text (scenarios/huefinder/swap-text.qxs): the
# word "Swap" of the replay drawing, opened as CMYK, under a saved step exchanging cyan and
# magenta. Checked from the saved stories, character by character: selected as an object
# only, every character keeps its inks; with characters 0-1 being edited, those two take
# cyan and magenta exchanged and the others stay; with the frame fully selected, every
# character is exchanged from where the step before left it.
HUEFINDER_TEXT_RUN="$(mktemp -d)"
mkdir -p "$HUEFINDER_TEXT_RUN/plugins"
for module in Huefinder QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$HUEFINDER_TEXT_RUN/plugins/$module.aip"
done
rm -f out/huefinder-text-before.svg out/huefinder-text-object.svg out/huefinder-text-focus.svg \
  out/huefinder-text-whole.svg out/huefinder-text.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$HUEFINDER_TEXT_RUN/plugins" \
  scenarios/huefinder/swap-text.qxs >"$HUEFINDER_TEXT_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$HUEFINDER_TEXT_RUN/host.log" >&2 || true
  echo "run: Huefinder's swap text scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$HUEFINDER_TEXT_RUN/host.log" >&2; then
  echo "run: Huefinder's swap text run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out <<'PY'
import os
import re
import struct
import sys

out = sys.argv[1]
problems = []


def inks(name):
    # The story of "words": kind, justification, leading | characters | defaults, then runs
    # "; count features". A run's features: 14 words, then the fill (kind, red, green, blue,
    # gradient, host kind and 16 host values, doubles as their bits; CMYK first).
    text = open(os.path.join(out, name)).read()
    m = re.search(r'<qx:art ref="words"[^>]*story="([^"]*)"', text)
    if not m:
        return None
    runs = m.group(1).split("|")[2].split(";")[1:]
    chars = []
    for run in runs:
        w = run.split()
        count, fill = int(w[0]), w[1 + 14:1 + 14 + 22]
        values = [struct.unpack(">d", int(v).to_bytes(8, "big"))[0] for v in fill[6:10]]
        chars += [(int(fill[5]), values)] * count
    return chars


def swapped(c):
    kind, (cyan, magenta, yellow, black) = c
    return kind, [magenta, cyan, yellow, black]


before, obj, focus, whole = (inks("huefinder-text-%s.svg" % n)
                             for n in ("before", "object", "focus", "whole"))
if not before or len(before) != 4 or before[0][1][0] == before[0][1][1]:
    problems.append("the word's characters are %s, not four with cyan apart from magenta" % before)
else:
    if obj != before:
        problems.append("selected as an object only, the characters changed: %s" % obj)
    if focus != [swapped(c) for c in before[:2]] + before[2:]:
        problems.append("with characters 0-1 edited: %s from %s" % (focus, before))
    if focus and whole != [swapped(c) for c in focus]:
        problems.append("with the frame fully selected: %s from %s" % (whole, focus))
if problems:
    sys.exit("run: Huefinder's swap on text: " + "; ".join(problems))
PY
then
  status=1
fi
rm -rf "$HUEFINDER_TEXT_RUN"


# ---- Scatterly's Color Randomizer on a free-form gradient (scenarios/scatterly/
# freeform.qxs), a run of its own: a patch whose fill is a smooth shading of a red point on
# the middle of its left edge and a blue one on the right, hue variation 90 at grouping
# level 1. Its one unit is turned by -90 + 180u truncated, u the first draw of MT19937
# seeded with 5. Both points take the textbook HLS turn (Python's colorsys), so every pixel
# shows the turned colours weighed by the inverse square of its centre's distance to each
# point (to 2 levels); the reopened drawing renders the same pixels.
rm -f out/scatterly-freeform.svg out/scatterly-freeform.png out/scatterly-freeform-reopened.png
if ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$BUILD/plugins" scenarios/scatterly/freeform.qxs \
  >"$QX_PIPE_DIR/scatterly-freeform.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-freeform.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-freeform.log" >&2
  echo "run: Scatterly's Color Randomizer free-form scenario failed (above)" >&2
  status=1
elif ! PYTHONPATH="$SCRIPTS" python3 - <<'PY'
import colorsys
import math
import sys

from mt19937 import twister
from pngrows import png

turn = math.trunc(-90 + next(twister(5)) / 4294967296.0 * 180)
red = colorsys.hls_to_rgb((0 + turn / 360.0) % 1.0, 0.5, 1)
blue = colorsys.hls_to_rgb((2 / 3.0 + turn / 360.0) % 1.0, 0.5, 1)
failed = []
width, height, rows = png("out/scatterly-freeform.png")
if (width, height) != (200, 100) or rows is None:
    sys.exit("run: Scatterly's Color Randomizer free-form: the picture is %d x %d" % (width, height))
worst, seen = 0, 0
for y in range(22, 79, 7):
    for x in range(22, 179, 7):
        cx, cy = x + 0.5, y + 0.5
        a = 1 / ((cx - 20) ** 2 + (cy - 50) ** 2)
        b = 1 / ((cx - 180) ** 2 + (cy - 50) ** 2)
        want = [255 * (a * r + b * s) / (a + b) for r, s in zip(red, blue)]
        worst = max([worst] + [abs(c - w) for c, w in zip(rows[y][x][:3], want)])
        seen += 1
if turn == 0 or worst > 2:
    failed.append("%d pixels lie up to %.2f levels from the points turned by %d" % (seen, worst, turn))
if open("out/scatterly-freeform.png", "rb").read() != \
        open("out/scatterly-freeform-reopened.png", "rb").read():
    failed.append("the reopened drawing renders other pixels")
if failed:
    sys.exit("run: Scatterly's Color Randomizer free-form: " + "; ".join(failed))
PY
then
  status=1
fi

# ---- TracewiseNeo: SnapActs' Text-Aware Reflect and Expand-Expand (run by the SnapActs block
# above, scenarios/tracewise/snapacts.qxs). Checked from the saved drawings: the grey square
# and the turned word swap sides across one vertical axis, the square kept in size and
# height; the word's glyphs are turned by +20 degrees instead of -20 and not mirrored, the H
# still before the i along the baseline; after Expand-Expand with Shift no text is left and
# the word's two glyphs are paths.
if ! python3 - out <<'PY'
import math
import re
import sys

out, problems = sys.argv[1], []
def text(name):
    try:
        return open(f"{out}/{name}").read()
    except OSError:
        problems.append(f"no out/{name}")
        return ""
def square(svg):
    m = re.search(r'<path[^>]*id="mate"[^>]*\sd="([^"]*)"', svg) or re.search(
        r'<path[^>]*\sd="([^"]*)"[^>]*id="mate"', svg)
    if not m:
        return None
    v = [float(x) for x in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", m.group(1))]
    xs, ys = v[0::2], v[1::2]
    return min(xs), max(xs), min(ys), max(ys)
def glyphs(svg):
    return [([float(x) for x in m.group(1).split()], m.group(2))
            for m in re.finditer(r'<text transform="matrix\(([^)]*)\)"[^>]*>([^<]*)</text>', svg)]
reflected = text("tracewise-snapacts-reflect.svg")
after = square(reflected)
g = glyphs(reflected)
if after is None:
    problems.append("no square 'mate' in the reflected drawing")
else:
    if abs((after[1] - after[0]) - 20) > 1e-9 or abs(after[2] - 100) > 1e-9 or abs(after[3] - 120) > 1e-9:
        problems.append(f"the square changed size or height: {after}")
    if g and not after[1] < min(m[4] for m, _ in g):
        problems.append(f"the square {after} is not left of the word's glyphs after the reflection")
if [ch for _, ch in g] != ["H", "i"]:
    problems.append(f"the reflected drawing's glyphs are {[ch for _, ch in g]}, not H and i")
else:
    c, s = math.cos(math.radians(20)), math.sin(math.radians(20))
    for m, ch in g:
        a, b, cc, d = m[:4]
        if a * d - b * cc <= 0:
            problems.append(f"the glyph {ch} is mirrored: {m}")
        # Scale aside, the glyph turns by +20 degrees on the page (y down) after the reflection.
        k = math.hypot(a, b)
        if abs(a / k - c) > 1e-6 or abs(b / k - s) > 1e-6:
            problems.append(f"the glyph {ch} is turned by {math.degrees(math.atan2(b, a))} degrees, not 20")
    (h, _), (i, _) = g
    if not (i[4] - h[4]) * c + (i[5] - h[5]) * s > 0:
        problems.append("the i is not after the H along the baseline")
expanded = text("tracewise-snapacts-expanded.svg")
if expanded:
    if glyphs(expanded):
        problems.append("text is left after Expand-Expand")
    if square(expanded) is None:
        problems.append("the square went with the expansion")
for p in problems: print("run: TracewiseNeo's SnapActs reflect and expand: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
if [ ! -s out/tracewise-snapacts-reflect.png ]; then
  echo "run: TracewiseNeo's SnapActs scenario left no out/tracewise-snapacts-reflect.png" >&2
  status=1
fi

# ---- TracewiseNeo: SnapActs' Scale Justify (run by the SnapActs block above, the end of
# scenarios/tracewise/snapacts.qxs). Three lines of area text at 120 points, 5 apart: the
# saved drawing holds the three lines' glyphs (no area text left), each line on one
# baseline, top to bottom in the text's order; the rendered page shows three bands of ink,
# each 120 pixels wide about one vertical axis, 5 pixels apart (a pixel and a half for the
# edges' antialiasing).
if ! PYTHONPATH="$SCRIPTS" python3 - out <<'PY'
import re
import sys
from pngrows import png

out, problems = sys.argv[1], []
try:
    svg = open(f"{out}/tracewise-snapacts-justified.svg").read()
except OSError:
    svg = ""
    problems.append("no out/tracewise-snapacts-justified.svg")
glyphs = [([float(x) for x in m.group(1).split()], m.group(2))
          for m in re.finditer(r'<text transform="matrix\(([^)]*)\)"[^>]*>([^<]*)</text>', svg)]
lines = {}
for m, ch in glyphs:
    lines.setdefault(round(m[5], 6), []).append(ch)
# The drawing's y runs down: the top line has the smallest baseline.
words = ["".join(c for c in lines[y] if c != " ") for y in sorted(lines)]
if words != ["Alpha", "Be", "Gammaray"]:
    problems.append(f"the lines read {words}, not Alpha, Be, Gamma ray from the top")
if svg and "<path" in svg:
    problems.append("the area text (or its path) is left")
try:
    width, height, rows = png(f"{out}/tracewise-snapacts-justified.png")
except OSError:
    rows = None
    problems.append("no out/tracewise-snapacts-justified.png")
if rows:
    inked = [[x for x, (r, g, b, a) in enumerate(row) if a > 128 and min(r, g, b) < 128]
             for row in rows]
    bands, start = [], None
    for y, xs in enumerate(inked + [[]]):
        if xs and start is None:
            start = y
        elif not xs and start is not None:
            bands.append((start, y))
            start = None
    if len(bands) != 3:
        problems.append(f"{len(bands)} bands of ink, not three lines: {bands}")
    else:
        centres = []
        for top, bottom in bands:
            xs = [x for y in range(top, bottom) for x in inked[y]]
            w = max(xs) + 1 - min(xs)
            centres.append((max(xs) + 1 + min(xs)) / 2)
            if abs(w - 120) > 1.5:
                problems.append(f"a line is {w} pixels wide, not 120")
        if max(centres) - min(centres) > 1.5:
            problems.append(f"the lines' centres {centres} are not on one axis")
        for (_, above), (below, _) in zip(bands, bands[1:]):
            if abs((below - above) - 5) > 1.5:
                problems.append(f"{below - above} pixels between two lines, not 5")
for p in problems: print("run: TracewiseNeo's SnapActs Scale Justify: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi

# ---- TracewiseNeo: the Dirodava Rido Vod panel (scenarios/tracewise/gradient-from-art.qxs)
# A line across the sunset's five bands, sampled, shown in the panel, Node-Only Sampling on and
# off, Smoothness 10, applied to the plain rectangle: the saved rectangle is filled with a
# gradient that starts in the first band's colour, ends in the last one's and passes through
# every band's colour (each within two 8-bit steps, the drawing's own colours); the panel's ramp
# shows the five colours, and with node-only sampling runs from the first band to the last.
tracewise_run gradient-from-art out/tracewise-gradient-from-art.png \
  out/tracewise-gradient-from-art-panel.png out/tracewise-gradient-from-art-nodes.png \
  out/tracewise-gradient-from-art-preferences.png
if ! PYTHONPATH="$SCRIPTS" python3 - out/tracewise-gradient-from-art.svg \
  out/tracewise-gradient-from-art-panel.png out/tracewise-gradient-from-art-nodes.png <<'PY'
import re
import sys

from pngrows import png

problems = []
bands = [(0x2B, 0x1A, 0x4F), (0x6A, 0x2C, 0x70), (0xB8, 0x3B, 0x5E), (0xF0, 0x8A, 0x5D),
         (0xF9, 0xED, 0x69)]


def near(a, b, steps=2):
    return all(abs(x - y) <= steps for x, y in zip(a, b))


try:
    svg = open(sys.argv[1], encoding="utf-8").read()
except OSError:
    svg = ""
    problems.append("no saved drawing")
m = re.search(r'<path id="target"[^>]*fill="url\(#([^)]+)\)"', svg)
if not m:
    problems.append("the rectangle is not filled with a gradient")
else:
    g = re.search(r'<linearGradient id="' + re.escape(m.group(1)) + r'"[^>]*>(.*?)</linearGradient>',
                  svg)
    stops = []
    if g:
        for c in re.findall(r'stop-color="#([0-9a-f]{6})"', g.group(1)):
            stops.append(tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)))
    if len(stops) < 2:
        problems.append("the rectangle's gradient has fewer than two stops")
    else:
        if not near(stops[0], bands[0]) or not near(stops[-1], bands[-1]):
            problems.append(f"the gradient runs from {stops[0]} to {stops[-1]}, not the outer bands")
        for band in bands:
            if not any(near(s, band) for s in stops):
                problems.append(f"no stop of the band colour {band}")
for picture in sys.argv[2:]:
    try:
        w, h, rows = png(picture)
    except (OSError, ValueError, IndexError):
        problems.append(f"no picture {picture}")
        continue
    if (w, h) != (540, 240):
        problems.append(f"{picture} is {w} x {h}, not 540 x 240")
        continue
    ramp = [tuple(p[:3]) for p in rows[16 + 43]]
    # Continuous sampling shows every band; the two nodes alone, the outer two at the ends.
    shown = bands if picture == sys.argv[2] else [bands[0], bands[-1]]
    for band in shown:
        if not any(near(p, band, 3) for p in ramp[20:520]):
            problems.append(f"{picture}'s ramp does not show {band}")
    if not near(ramp[21], bands[0], 3) or not near(ramp[518], bands[-1], 3):
        problems.append(f"{picture}'s ramp runs from {ramp[21]} to {ramp[518]}")
for p in problems:
    print("run: TracewiseNeo's Dirodava Rido Vod panel: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi

# ---- TracewiseNeo: the Dirodava Rido Vod panel's swatch and palette
# (scenarios/tracewise/swatch-palette.qxs): the sampled gradient saved through the To Gradient
# Swatch dialog as "Sampled Sunset", radial, running from the first band's colour to the
# last's; then, with node-only sampling, Create Color Palette: a white backdrop of
# 20 (n - 1) + 150 n + 40 = 360 by 140 points for the two nodes, a 150 x 100 swatch of each
# node's band 20 and 190 points from its left edge, and each swatch's 8 pt label of its
# colour's name and hex value, white on the dark band, black on the light one. The new swatch
# is selected after the host told of it (the run's call log).
tracewise_run swatch-palette out/tracewise-swatch-palette.png \
  out/tracewise-swatch-palette-dialog.png
# The new swatch is selected in the Swatches panel once the host has told of it.
# (One reader: under pipefail a grep that stops at its first match would fail the pipe.)
if ! awk '/swatch list suite: set swatch color -> 0/ { made = 1 }
  made && /swatch libraries suite: select swatch -> 0/ { found = 1 }
  END { exit !found }' "$QX_PIPE_DIR/tracewise-swatch-palette.log"; then
  echo "run: TracewiseNeo's swatch and palette: the new gradient swatch was not selected" >&2
  status=1
fi
if ! python3 - out/tracewise-swatch-palette.svg <<'PY'
import re
import sys
import xml.etree.ElementTree as ET

problems = []
dark, light = (0x2B, 0x1A, 0x4F), (0xF9, 0xED, 0x69)


def near(a, b, steps=2):
    return all(abs(x - y) <= steps for x, y in zip(a, b))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


try:
    svg = open(sys.argv[1], encoding="utf-8").read()
    root = ET.fromstring(svg)
except (OSError, ET.ParseError):
    svg, root = "", None
    problems.append("no saved drawing")
m = re.search(r'<qx:gradient name="Sampled Sunset" radial="1" stops="([^"]*)"', svg)
if not m:
    problems.append('no radial gradient "Sampled Sunset"')
else:
    v = [float(x) for x in m.group(1).split()]
    stops = [v[i:i + 6] for i in range(0, len(v) - 5, 6)]
    first = tuple(round(c * 255) for c in stops[0][1:4])
    last = tuple(round(c * 255) for c in stops[-1][1:4])
    if len(stops) < 5 or not near(first, dark) or not near(last, light):
        problems.append(f"the swatch's gradient runs from {first} to {last} in {len(stops)} stops")
if not re.search(r'<qx:swatch [^>]*kind="4"', svg):
    problems.append("no gradient swatch")
ns = "{http://www.w3.org/2000/svg}"


def box(d):
    xy = [float(x) for x in re.findall(r"-?[0-9.]+", d or "")]
    xs, ys = xy[0::2], xy[1::2]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


palette = None
for g in (root.iter(ns + "g") if root is not None else []):
    kids = list(g)
    if kids and kids[0].tag == ns + "path" and kids[0].get("fill") == "#ffffff":
        b = box(kids[0].get("d"))
        if b and (b[2] - b[0], b[3] - b[1]) == (360, 140):
            palette = (g, b)
if palette is None:
    problems.append("no white 360 x 140 palette backdrop")
else:
    g, back = palette
    groups = [k for k in g if k.tag == ns + "g"]
    if len(groups) != 2:
        problems.append(f"the palette holds {len(groups)} swatch groups, not 2")
    for i, (sg, band, label) in enumerate(zip(groups, (dark, light), ("#ffffff", "#000000"))):
        rect = sg.find(ns + "path")
        b = box(rect.get("d")) if rect is not None else None
        if not b or (b[0] - back[0], b[2] - b[0], b[3] - b[1]) != (20 + 170 * i, 150, 100):
            problems.append(f"swatch {i} is at {b} in a backdrop at {back}")
        if rect is None or not near(rgb(rect.get("fill", "#000000")), band, 3):
            problems.append(f"swatch {i} is not filled with the band colour {band}")
        glyphs = list(sg.iter(ns + "text"))
        text = "".join(t.text or "" for t in glyphs)
        want = "R=%d G=%d B=%dHex: %02x%02x%02x" % (band + band)
        if text != want:
            problems.append(f"label {i} reads {text!r}, not {want!r}")
        if any(t.get("font-size") != "8" or t.get("fill") != label for t in glyphs):
            problems.append(f"label {i} is not 8 pt in {label}")
for p in problems:
    print("run: TracewiseNeo's swatch and palette: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi

# ---- Mottlex's Texture Mismatch dialog and the Texture tool's selection
# (scenarios/mottlex/mismatch.qxs): in a host of its own after QXHub and Vestora, on the
# library the Mottlex runs above wrote. The drawing is the missing-textures drawing with the
# tree's texture named Weathered Wood over other pixels. Checked after the run: the
# mismatch warning came, the tree's effect took the near hill's (the library's) Weathered
# Wood hash, the click selected the tree group with its leaves, the marquee the near hill
# alone, and both pictures were written.
MOTTLEX_MISMATCH_RUN="$(mktemp -d)"
mkdir -p "$MOTTLEX_MISMATCH_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_MISMATCH_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_MISMATCH_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_MISMATCH_RUN/plugins/3Mottlex.aip"
rm -f out/mottlex-mismatch*.svg out/mottlex-mismatch*.png
if ! python3 - scenarios/drawings/mottlex-missing.svg out/mottlex-mismatch-in.svg <<'PY'
import sys
text = open(sys.argv[1]).read()
if text.count('v="Lost Paper"') != 1:
    sys.exit("run: Mottlex's mismatch drawing: the tree's texture is not where it was")
open(sys.argv[2], "w").write(text.replace('v="Lost Paper"', 'v="Weathered Wood"'))
PY
then
  status=1
elif ! "$BUILD/tools/qxhost/qxhost" --verbose --plugins "$MOTTLEX_MISMATCH_RUN/plugins" \
  --preferences "$MOTTLEX_MISMATCH_RUN/preferences" scenarios/mottlex/mismatch.qxs \
  >"$MOTTLEX_MISMATCH_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$MOTTLEX_MISMATCH_RUN/host.log" >&2 || true
  echo "run: Mottlex's mismatch scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$MOTTLEX_MISMATCH_RUN/host.log" >&2; then
  echo "run: Mottlex's mismatch run called host positions that are not built (above)" >&2
  status=1
elif ! python3 - out/mottlex-mismatch.svg out/mottlex-mismatch-marquee.svg \
    out/mottlex-mismatch-panel.png out/mottlex-mismatch-dialog.png \
    "$MOTTLEX_MISMATCH_RUN/host.log" <<'PY'
import os, re, sys
problems = []
def arts(path):
    """Each art's attributes and its texture effects' (name, hash) pairs, from the metadata."""
    text = open(path).read()
    out = {}
    for m in re.finditer(r'<qx:art ref="([^"]+)" type="\d+" attrs="(\d+)"(.*?)</qx:art>', text, re.S):
        effects = []
        for e in re.finditer(r'<qx:e k="hash" t="array">(.*?)</qx:e><qx:e k="invert".*?'
                             r'k="name" t="unicode" v="([^"]*)"', m.group(3), re.S):
            effects.append((e.group(2), tuple(int(v) for v in re.findall(r'v="(\d+)"', e.group(1)))))
        out[m.group(1)] = (int(m.group(2)), effects)
    return out
fixed = arts(sys.argv[1])
tree, hill = fixed.get("tree", (0, [])), fixed.get("nearhill", (0, []))
if len(tree[1]) != 1 or len(hill[1]) != 1:
    problems.append("the tree and the near hill should hold one texture each: %r %r" % (tree, hill))
elif tree[1][0] != hill[1][0] or hill[1][0][0] != "Weathered Wood" or tree[1][0][1] == (9,) * 20:
    problems.append("the tree's texture %r is not the library's %r" % (tree[1][0], hill[1][0]))
for name in ("tree", "trunk", "crown"):
    if not fixed.get(name, (0,))[0] & 1:
        problems.append("the click left %s unselected" % name)
if fixed.get("nearhill", (0,))[0] & 1:
    problems.append("the click selected the near hill too")
marquee = arts(sys.argv[2])
chosen = sorted(n for n, (a, _) in marquee.items() if a & 1 and n in ("sky", "farhill", "nearhill", "tree", "photo"))
if chosen != ["nearhill"]:
    problems.append("the marquee selected %r, not the near hill alone" % chosen)
for shot in sys.argv[3:5]:
    if not os.path.exists(shot) or open(shot, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        problems.append(shot + " was not written")
if "Mottlex Mismatched Textures" not in open(sys.argv[5]).read():
    problems.append("opening the drawing did not report the mismatched texture")
if problems:
    sys.exit("run: Mottlex's mismatch run: " + "; ".join(problems))
PY
then
  status=1
fi

# ---- TracewiseNeo: the Gradient Foundry's colour editor and swatch grid (scenarios/
# tracewise/foundry-colors.qxs), a run of its own on tracewise-foundry.svg in its RGB model.
# The shared gradient's middle stop, yellow (255, 255, 0), gets a blue of 128 in RGB; shown
# in HSB it reads hue 60 and saturation 1 - 128/255 and is turned to hue 200, worked here by
# the sector formula of HSB (not the module's routine), in the drawing saved then. After it
# the swatch chips: Leaf (0, 255, 0) on that stop, Plum (255, 0, 255) dropped at the ramp's
# middle as a new stop at 50 %, Leaf dropped on the last stop, which Adjust then turns by 30
# degrees of HSL hue (Python's colorsys): (0, 255, 128). The scenario counts one undo step
# per entry, click and drop and checks each one's name.
tracewise_run foundry-colors out/tracewise-foundry-colors.png \
  out/tracewise-foundry-colors-rgb.png out/tracewise-foundry-colors-hsb.png \
  out/tracewise-foundry-colors-swatches.png out/tracewise-foundry-colors-adjust.png
if ! python3 - out <<'PY'
import colorsys
import re
import sys

out, problems = sys.argv[1], []
def stops_of(name):
    try:
        svg = open(f"{out}/{name}").read()
    except OSError:
        problems.append(f"no out/{name}")
        return []
    m = re.search(r'<linearGradient\b[^>]*\bid="warm"[^>]*>(.*?)</linearGradient>', svg, re.S)
    stops = []
    for st in re.finditer(r'<stop\b([^>]*)/?>', m.group(1) if m else ""):
        off = re.search(r'offset="([^"]+)"', st.group(1))
        col = re.search(r'stop-color="#([0-9a-fA-F]{6})"', st.group(1))
        if off and col:
            stops.append((float(off.group(1)),
                          tuple(int(col.group(1)[i:i + 2], 16) for i in (0, 2, 4))))
    return stops
def check(name, expected):
    got = stops_of(name)
    if len(got) != len(expected) or any(
            abs(o - wo) > 1e-6 or max(abs(a - b) for a, b in zip(c, wc)) > 2
            for (o, c), (wo, wc) in zip(got, expected)):
        problems.append(f"{name}: the shared gradient's stops are {got}, not {expected}")
# HSB (200, s, 1) with s = 1 - 128/255: chroma c = s, x = c (1 - |(h / 60) mod 2 - 1|), the
# sector 180..240 giving (0, x, c), plus m = 1 - c.
s = 1 - 128 / 255
x = s * (1 - abs((200 / 60) % 2 - 1))
hsb = tuple(round(255 * v) for v in (1 - s, x + 1 - s, 1))
check("tracewise-foundry-colors-hsb.svg", [(0.0, (255, 0, 0)), (0.1, hsb), (1.0, (0, 0, 255))])
h, l, sat = colorsys.rgb_to_hls(0, 1, 0)
turned = tuple(round(255 * v) for v in colorsys.hls_to_rgb((h + 30 / 360) % 1, l, sat))
check("tracewise-foundry-colors.svg", [(0.0, (255, 0, 0)), (0.1, (0, 255, 0)),
                                       (0.5, (255, 0, 255)), (1.0, turned)])
# R of the last stop Shift-dragged from 0 to 49/99 with Live Preview: G and B keep their
# distance to 1 in proportion, (1 - 49/99) of it.
last = tuple(v / 255 for v in turned)
linked = tuple(round(255 * (1 - (1 - v) * (1 - 49 / 99) / (1 - last[0]))) for v in last)
linked = (round(255 * 49 / 99),) + linked[1:]
check("tracewise-foundry-colors-live.svg", [(0.0, (255, 0, 0)), (0.1, (0, 255, 0)),
                                            (0.5, (255, 0, 255)), (1.0, linked)])
for p in problems: print("run: TracewiseNeo's Gradient Foundry colours: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# The colour editor's model popup read back entry by entry (panel-item rows): the entries are
# enabled only while the selected stops agree in every component, and the shown model's entry
# is the one ticked: red and blue together disable them all (RGB, the document's model,
# ticked); yellow alone enables them with RGB ticked; after the change to HSB, HSB is ticked.
if ! python3 - "$QX_PIPE_DIR/tracewise-foundry-colors.log" <<'PY'
import sys

try:
    lines = open(sys.argv[1], errors="replace").read().splitlines()
except OSError:
    sys.exit(f"run: TracewiseNeo's Gradient Foundry model popup: no log {sys.argv[1]}")
models = ["Grayscale", "RGB", "HSB", "HSLuv", "CMYK"]
def rows_after(marker):
    at = [i for i, l in enumerate(lines) if l == "scenario: tracewise foundry-colors " + marker]
    if not at:
        return None
    return [l for l in lines[at[0] + 1:at[0] + 1 + 2 * len(models) + 4]
            if l.startswith("menu row ")][:len(models)]
def want(enabled, ticked):
    return [f"menu row {k + 1}: {m} ({'enabled' if enabled else 'disabled'}"
            f"{', checked' if m == ticked else ''})" for k, m in enumerate(models)]
problems = []
for marker, enabled, ticked in (("models of red and blue", False, "RGB"),
                                ("models of yellow", True, "RGB"),
                                ("models in HSB", True, "HSB")):
    got = rows_after(marker)
    if got != want(enabled, ticked):
        problems.append(f"{marker}: {got}, not {want(enabled, ticked)}")
for p in problems: print("run: TracewiseNeo's Gradient Foundry model popup: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
# ---- Pathmend's Unoutline Text (scenarios/pathmend/unoutline.qxs), a run of its own that
# sees DejaVu Sans and DejaVu Serif only (QX_FONT_DIRS) with an application-data folder of
# its own and no font data yet: four texts outlined as Create Outlines does, panel button 5
# answered OK at the first-use question, the data of the two fonts built, the outlines turned
# back into text, and a second click that asks nothing. Checked from the host's layout before
# and after ("text: glyphs" lines): every glyph back as a text of its character within 0.05 pt
# of where the text set it; from the saved drawing: the fonts and sizes; the two data files.
PATHMEND_UNOUTLINE_RUN="$(mktemp -d)"
mkdir -p "$PATHMEND_UNOUTLINE_RUN/plugins" "$PATHMEND_UNOUTLINE_RUN/fonts" \
  "$PATHMEND_UNOUTLINE_RUN/appdata"
for module in Pathmend QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$PATHMEND_UNOUTLINE_RUN/plugins/$module.aip"
done
for font in DejaVuSans DejaVuSerif; do
  ln -s "$(fc-match -f '%{file}' "$font")" "$PATHMEND_UNOUTLINE_RUN/fonts/$font.ttf"
done
if ! APPDATA="$PATHMEND_UNOUTLINE_RUN/appdata" QX_FONT_DIRS="$PATHMEND_UNOUTLINE_RUN/fonts" \
  QX_PIPE_DIR="$PATHMEND_UNOUTLINE_RUN" "$BUILD/tools/qxhost/qxhost" --verbose \
  --plugins "$PATHMEND_UNOUTLINE_RUN/plugins" scenarios/pathmend/unoutline.qxs \
  >"$PATHMEND_UNOUTLINE_RUN/log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:" "$PATHMEND_UNOUTLINE_RUN/log" >&2 || true
  echo "run: Pathmend's unoutline scenario failed (above)" >&2
  status=1
elif grep -E "is not built|-> 'UNIM'" "$PATHMEND_UNOUTLINE_RUN/log" >&2; then
  echo "run: Unoutline Text called host positions that are not built (above)" >&2
  status=1
elif ! python3 - "$PATHMEND_UNOUTLINE_RUN/log" \
  "$PATHMEND_UNOUTLINE_RUN/appdata/Brivel Graphics/Pathmend/PathmendFontData" \
  out/pathmend-unoutlined.svg out/pathmend-unoutlined.png out/pathmend-unoutline-first-use.png <<'PY'
import math, os, re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
problems = []
def frames(part):
    out = []
    for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales", part):
        text = re.sub(r"<U\+000D>", "\r", m.group(1)).replace("<U+000A>", "\n")
        glyphs = [(int(g.group(1)), float(g.group(2)), float(g.group(3)))
                  for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8))]
        out.append({"text": text, "glyphs": glyphs})
    return out
try:
    before_part = log.split("pathmend unoutline before", 1)[1].split("pathmend unoutline after", 1)[0]
    after_part = log.split("pathmend unoutline after", 1)[1].split("pathmend unoutline second run", 1)[0]
except IndexError:
    print("run: Unoutline Text's scenario logged no layouts", file=sys.stderr)
    sys.exit(1)
before, after = frames(before_part), frames(after_part)
written = {"Pathmend cleans": 24, "Serif": 20, "two lines\rof text": 18, "tattoo": 18}
if sorted(f["text"] for f in before) != sorted(written):
    problems.append(f"the drawing is not as made: {[f['text'] for f in before]}")
# Every inked glyph the texts set, by its character.
wanted = [(f["text"][i], x, y) for f in before for i, x, y in f["glyphs"] if f["text"][i] != " "]
# With "Combine Glyphs When Possible" each line comes back as one text, as it was written.
got = [(f["text"][i], x, y) for f in after for i, x, y in f["glyphs"] if f["text"][i] != " "]
# (The "f" of "of text" is matched a little more than 0.1 degree off level at 18 pt and so
# stays a text of its own.)
# Lines stacked one below the other come back as paragraphs of one text: "two lines" opens
# the text that "of text" continues; the other texts stand too far from it to join.
lines_back = [f["text"] for f in after]
for line in ["Pathmend cleans", "Serif", "two lines", "tattoo"]:
    if not any(re.split(r"[\r\n]", t)[0] == line for t in lines_back):
        problems.append(f"'{line}' is not one text again: the texts back are {lines_back}")
if not any(t.startswith("two lines\n") and "text" in t for t in lines_back):
    problems.append(f"the two lines are not one text of two paragraphs: {lines_back}")
if sorted(c for c, _, _ in got) != sorted(c for c, _, _ in wanted):
    problems.append(f"the characters back are {''.join(sorted(c for c, _, _ in got))!r}, "
                    f"not {''.join(sorted(c for c, _, _ in wanted))!r}")
for c, x, y in wanted:
    near = min((math.hypot(x - gx, y - gy) for gc, gx, gy in got if gc == c), default=None)
    if near is None or near > 0.05:
        problems.append(f"no '{c}' within 0.05 pt of ({x}, {y}) (nearest {near})")
# The saved drawing: the texts in their fonts and sizes.
svg = open(sys.argv[3], encoding="utf-8").read()
texts = re.findall(r'<text[^>]*font-family="([^"]+)" font-size="([^"]+)"[^>]*>([^<]*)<', svg)
inked = [(family, size, ch) for family, size, run in texts for ch in run if ch != " "]
if len(inked) != len(wanted):
    problems.append(f"the drawing's texts hold {len(inked)} glyphs, not {len(wanted)}")
serif = sorted(ch for family, _, ch in inked if family == "DejaVu Serif")
if serif != sorted("Serif"):
    problems.append(f"the DejaVu Serif texts are {serif}")
sizes = {}
for family, size, ch in inked:
    sizes.setdefault(float(size), []).append(ch)
want_sizes = {24.0: len("Pathmendcleans"), 20.0: 5, 18.0: len("twolinesoftext") + 6}
if {k: len(v) for k, v in sizes.items()} != want_sizes:
    problems.append(f"the sizes are {({k: len(v) for k, v in sizes.items()})}, not {want_sizes}")
if re.search(r"<path", svg):
    problems.append("outlines are left in the drawing")
data = sorted(os.listdir(sys.argv[2])) if os.path.isdir(sys.argv[2]) else []
if data != ["DejaVuSans.dat", "DejaVuSerif.dat"]:
    problems.append(f"the font data folder holds {data}")
if log.count("progress 'Pathmend: Getting font data'") != 1:
    problems.append("the font data was not built exactly once")
for f in sys.argv[4:]:
    try:
        if open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            problems.append(f"{f} is no PNG")
    except OSError:
        problems.append(f"no {f}")
for p in problems: print("run: Unoutline Text: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
then
  status=1
fi
rm -rf "$PATHMEND_UNOUTLINE_RUN"

exit $status
