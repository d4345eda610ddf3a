"""The checks of Vestora's part of the main job: each reads what the product's runs
(scenarios/vestora/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def effects():
    # The Offset worked through its panel (scenarios/vestora/vestora.qxs): the card's appearance in the
    # saved drawing holds a group of five offset copies, each with a fill of its own.
    import sys
    import xml.etree.ElementTree as ET

    SVG, QX = jobcheck.SVG, jobcheck.QX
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


def architect_splatter():
    # Architect and Splatter as the drawing of scenarios/vestora/architect-splatter.qxs holds
    # them: the card's appearance holds dashed extensions (more stroked paths than the eight
    # ends of the rectangle, each end cut into a solid part and dashes), the dot's appearance
    # its drops (filled paths besides the dot), and the group whose render the user aborted at
    # the time warning shows its two squares alone.
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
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


def architect_panel():
    # The Architect panel (scenarios/vestora/architect-panel.qxs): the weight typed into it
    # (2.5 pt) strokes the card's extension lines, every stroked path of the card's appearance
    # but the card's own (which keeps its colour #1b3a66); the panel's picture is there.
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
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


def splatter_panel():
    # The Splatter panel (scenarios/vestora/splatter-panel.qxs): "Specify Both" and the
    # opacity typed into it (50 %) give every drop of the dot's appearance (the filled paths
    # besides the dot, whose own fill stays #f2c14e) half opacity; the panel's picture and the
    # rendered drawing are there.
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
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


def groups():
    # Offset and Block Shadow on a group, the shadow after the Offset (the last section of
    # scenarios/vestora/vestora.qxs): the group's appearance in the saved drawing holds one
    # group of three Offset copies, each an outline around both squares, and the shadow, whose
    # extent holds the farthest copy's: it is the shadow of the copies, not of the squares.
    import re
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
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


def imported():
    # The pictures show what the job did: the panels as the job left them, each window as high
    # as its layout asks (the Offset panel 419 pixels, the main panel 404), and the whole
    # drawing, whose art reaches past the artboard, with nothing cut at the picture's edges.
    import sys

    from jobcheck import png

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


def curvature():
    # The Curvature Visualizer on an S-curve and a circle (scenarios/vestora/curvature.qxs):
    # each appearance holds a comb of filled polygons of three or four corners. The circle's
    # (radius 50, scale 1000) stands all around outside it, scale / radius = 20 high, coloured
    # from the gradient picked in the panel relative to its own curvature (many colours); the
    # S-curve's changes sides at its inflections, with triangles beside them. The panel's and
    # the picker's pictures are there.
    import math
    import re
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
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


def editor():
    # The Parameter Editor (scenarios/vestora/editor.qxs): the first Drop Shadow of each of the
    # three shapes at 40 % after the edit across them, at the circle's 75 % after Sync, the
    # circle's second shadow untouched; the panel's pictures are there.
    import sys
    import xml.etree.ElementTree as ET

    QX = jobcheck.QX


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


def explorer():
    # The Live Effect Explorer hid the circle's Drop Shadow and left the square's Feather shown
    # (vestora-explorer.svg); its picture is there.
    import sys
    import xml.etree.ElementTree as ET

    QX = jobcheck.QX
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


def editors():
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


CHECKS = {
    "effects": effects,
    "architect_splatter": architect_splatter,
    "architect_panel": architect_panel,
    "splatter_panel": splatter_panel,
    "groups": groups,
    "imported": imported,
    "curvature": curvature,
    "editor": editor,
    "explorer": explorer,
    "editors": editors,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("vestora", CHECKS))
