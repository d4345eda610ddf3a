"""The checks of Scatterly's part of the main job: each reads what the product's runs
(scenarios/scatterly/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def playback():
    # Scatterly played the user's saved settings back (scenarios/scatterly/scatterly.qxs): the
    # five squares turned within the setting's 40 degrees and took colours of its list, and are
    # still the layer's own art; the group's circles grew by 1.2 to 1.6 and took hues from 300
    # through 0 to 60 degrees; the card's Offset distance lies in 14..20; the gradient banner
    # and the text turned, and the caption's characters one by one. Each is read back from the
    # saved drawing's records.
    import colorsys
    import math
    import sys
    import xml.etree.ElementTree as ET

    QX = jobcheck.QX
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


def panel():
    # Scatterly's main panel showed every kind as its kind popup chose it (the end of
    # scenarios/scatterly/scatterly.qxs): a picture each, 240 wide and as high as the kind's
    # items need with the banner row (16 more than without it).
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


def randomize():
    # Randomize turned each of the five selected squares by its own angle within the panel's
    # -45 to 45 degrees, and nothing else; the saved "Tilt" loaded from the panel's flyout with
    # Shift held turned them at once within its 40 degrees (and the scenario saw the load
    # recorded as an action). Both read back from the saved drawings
    # (scenarios/scatterly/scatterly.qxs).
    import math
    import sys
    import xml.etree.ElementTree as ET

    QX = jobcheck.QX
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


def reference_point():
    # Scatterly's reference point (panel-edits.qxs): the
    # rotation range typed into the panel (10 to 20 degrees) and the absolute point set by the
    # Reference Point Setter's click beside the first square's top left anchor (30, -30 in
    # artwork coordinates, snapped onto it). Randomize turned each square by its own angle in
    # that range about that point: every anchor of the saved drawing is the drawn square's
    # anchor turned by the square's angle about (30, -30).
    import math
    import sys
    import xml.etree.ElementTree as ET

    QX = jobcheck.QX
    SVG = jobcheck.SVG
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


def color_list():
    # Scatterly's colour list (panel-edits.qxs): "Art" took the circles'
    # blue and the card's green into the Color kind's list, and Randomize gave each of the
    # five squares one of those two colours (read back from the saved drawing).
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
    fills = {p.get("id"): p.get("fill") for p in ET.parse("out/scatterly-color-list.svg").getroot().iter(SVG + "path")}
    squares = [fills.get("s%d" % i) for i in range(1, 6)]
    if not all(f in ("#3a7bd5", "#5aa469") for f in squares):
        sys.exit("run: Scatterly's colour list: the squares got %s, not the list's two colours" % squares)


def panel_color_range():
    import sys
    import xml.etree.ElementTree as ET
    from jobcheck import png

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
    SVG = jobcheck.SVG
    listed = {"#cc1a1a", "#1a9999", "#e6b31a", "#5aa469", "#3a7bd5"}
    fills = {p.get("id"): p.get("fill")
             for p in ET.parse("out/scatterly-color-swatches.svg").getroot().iter(SVG + "path")}
    squares = [fills.get("s%d" % i) for i in range(1, 6)]
    if not all(f in listed for f in squares):
        problems.append("the squares got %s, not colours of the list" % squares)
    if problems:
        sys.exit("run: Scatterly's colour section: " + "; ".join(problems))


def opacity():
    import math
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
    QX = jobcheck.QX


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


def color():
    import colorsys
    import math
    import os
    import re
    import sys
    import xml.etree.ElementTree as ET

    SVG = jobcheck.SVG
    QX = jobcheck.QX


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


def scatterlet():
    import math
    import sys
    import xml.etree.ElementTree as ET

    from jobcheck import png

    QX = jobcheck.QX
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


def color_image():
    import base64
    import colorsys
    import math
    import os
    import sys
    import xml.etree.ElementTree as ET

    from jobcheck import png

    SVG = jobcheck.SVG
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


def freeform():
    import colorsys
    import math
    import sys

    from mt19937 import twister
    from jobcheck import png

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


CHECKS = {
    "playback": playback,
    "panel": panel,
    "randomize": randomize,
    "reference_point": reference_point,
    "color_list": color_list,
    "panel_color_range": panel_color_range,
    "opacity": opacity,
    "color": color,
    "scatterlet": scatterlet,
    "color_image": color_image,
    "freeform": freeform,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("scatterly", CHECKS))
