"""The checks of Seekswap's part of the main job: each reads what the product's runs
(scenarios/seekswap/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def searches():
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


def select_paths():
    # The selections the actions left, from the drawings' records: every path that meets the
    # artboard (the group's and the clip group's members too; not the guides, the star beyond
    # the artboard nor the one in the locked layer), then two of the six symbol instances alone.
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


def panel():
    import os
    import sys

    from jobcheck import png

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


def find_select():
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


def replaced():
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


CHECKS = {
    "searches": searches,
    "select_paths": select_paths,
    "panel": panel,
    "find_select": find_select,
    "replaced": replaced,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("seekswap", CHECKS))
