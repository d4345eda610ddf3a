"""TracewiseNeo's checks in the main job: Flat Color to Gradient and back, Rampwright and the Dirodava Rido Vod panel's gradients.
Part of scenarios/tracewise/check.py, which runs them."""
import re

import jobcheck  # noqa: F401 (the checks' shared helpers)


def _tag(svg, ident):
    m = re.search(r'<path[^>]*id="%s"[^>]*>' % ident, svg)
    return m.group(0) if m else ""


def _stops(svg, ident):
    m = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(ident), svg, re.S)
    return re.findall(r'stop-color="(#[0-9a-f]{6})"', m.group(1)) if m else []


def _rgb(h):
    return [int(h[i:i + 2], 16) for i in (1, 3, 5)]


def _lightness(h):
    """CIE L* of an sRGB colour written #rrggbb."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = [linear(v / 255) for v in _rgb(h)]
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27


def _converted_lightness(pair, original):
    """The two stops' lightness and what a conversion of `original` gives them: lightened by
    40 % toward white at the start, darkened by 40 % at the end."""
    l0 = _lightness(original)
    return (_lightness(pair[0]), _lightness(pair[1])), (l0 + (100 - l0) * 0.4, l0 * 0.6)


def flat():
    import re
    import sys
    from jobcheck import png

    out, problems = sys.argv[1], []
    text = jobcheck.out_reader(out, problems)
    tag, stops, rgb = _tag, _stops, _rgb
    drawings = {name: text(name) for name in ("tracewise-flat.svg", "tracewise-flat-copy.svg")}
    for name, svg in drawings.items():
        for ident, attr, original in (("tile", "fill", "#cc3333"), ("ring", "fill", "#3366cc"),
                                      ("edge", "stroke", "#228833")):
            m = re.search(r'%s="url\(#([^)]+)\)"' % attr, tag(svg, ident))
            pair = stops(svg, m.group(1)) if m else []
            if len(pair) != 2:
                problems.append(f"{name}: {ident}'s {attr} is no two-stop gradient: {tag(svg, ident)[:160]}")
                continue
            got, want = _converted_lightness(pair, original)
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
            max(abs(a - b) for a, b in zip(sorted([float(y0), float(y1)]), [20, 120])) > 1e-9 or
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


def flat_dialog():
    import re
    import sys
    from jobcheck import png

    out, problems = sys.argv[1], []
    try:
        svg = open(f"{out}/tracewise-flat-dialog.svg").read()
    except OSError:
        svg = ""
        problems.append("no out/tracewise-flat-dialog.svg")
    tile = _tag(svg, "tile")
    ref = re.search(r'fill="url\(#([^)]+)\)"', tile)
    pair = _stops(svg, ref.group(1)) if ref else []
    if len(pair) != 2:
        problems.append(f"the tile's fill is no two-stop gradient: {tile[:160]}")
    else:
        got, want = _converted_lightness(pair, "#cc3333")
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


def rampwright():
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
    if band and not (close(band["origin"], (60, -50)) and close([band["length"]], [60]) and
                     close(band["matrix"], (1, 0, 0, 1, 0, 0))):
        problems.append(f"the band's paint is {band}, not origin (60, -50), length 60 on the page")
    if disc and disc["length"] != 0:
        problems.append(f"the disc's gradient is not fitted to its art (length {disc['length']})")
    if disc and plain and plain != disc:
        problems.append(f"the flat rectangle's paint {plain} is not the captured {disc}")
    if turned and not (close(turned["matrix"], (1, 0, 0, 1, 0, 0)) and
                       close(turned["origin"], (320, -40)) and close([turned["length"]], [80]) and
                       close([turned["angle"] % 360], [330])):
        problems.append(f"the turned square's paint after the origin click is {turned}")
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
    if ring and not (close([ring["angle"]], [45], 1e-6) and close([ring["length"]], [160]) and
                     close(ring["origin"], (220, 0))):
        problems.append(f"the ring's stroke is {ring}, not at 45 degrees, 160 long from (220, 0)")
    for picture in ("tracewise-rampwright.png", "tracewise-rampwright-panel.png",
                    "tracewise-rampwright-matrix.png", "tracewise-rampwright-stroke.png"):
        try:
            if open(f"{out}/{picture}", "rb").read(8) != b"\x89PNG\r\n\x1a\n":
                problems.append(f"{picture} is no PNG")
        except OSError:
            problems.append(f"no picture {picture}")
    jobcheck.report("run: TracewiseNeo's Rampwright panel: ", problems)


def gradient_from_art():
    import re
    import sys

    from jobcheck import png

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


def swatch_palette():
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
