"""TracewiseNeo's checks in the main job: the Gradient Foundry: its panel, ramp editor, pockets, colour editor and swatches.
Part of scenarios/tracewise/check.py, which runs them."""
import jobcheck  # noqa: F401 (the checks' shared helpers)


def foundry():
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry: ", problems)


def foundry_ramp_lines():
    # The panel menu's Build Gradient From Lines on five vertical lines (tracewise-foundry-lines.svg:
    # red, yellow, green, blue and purple every 80 points) makes a gradient of five stops at 0, 25,
    # 50, 75 and 100 %; Combine of its middle three leaves one stop at their mean place, 50 %, in
    # their mean colour (1/3, 2/3, 1/3). The drawing keeps its gradients in its metadata.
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry menu: ", problems)


def foundry_ramp():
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry ramp: ", problems)


def foundry_ramp_pockets():
    # The pockets, after the steps above: the left fill (red 10 %, yellow and blue 56 %) stored in
    # the first pocket (with Alt: no question); the right fill's store there cancelled at the
    # question, so that the pocket, inserted into the right shape with nothing selected, gives the
    # right shape the left's stops while the left keeps them; the first pocket then Shift-deleted and the second
    # given the right fill. Shift on the insert button, before the delete, saved the first pocket
    # as a gradient swatch named Pocket Ramp. The pockets file, written on each store and delete, holds an empty
    # first entry and those three stops in the second (ramp points 100, 560, 560).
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry pockets: ", problems)


def foundry_ramp_swatched():
    # The panel menu's Swatches to Gradient with Reverse Order over three selected swatches in the
    # list's order: the lines' gradient swatch made above (red, the combined (1/3, 2/3, 1/3),
    # purple), a plain red (one colour among several: one stop) and a gradient swatch of blue and
    # green. Reversed, the swatches come last first, each keeping its own colours' order: blue,
    # green, red, red, (1/3, 2/3, 1/3), purple, evenly 20 % apart. The new swatch carries the name
    # typed into the dialog and refers to the new gradient; the Cancelled second run made nothing.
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


def foundry_colours():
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry colours: ", problems)


def foundry_colour_models():
    # The colour editor's model popup read back entry by entry (panel-item rows): the entries are
    # enabled only while the selected stops agree in every component, and the shown model's entry
    # is the one ticked: red and blue together disable them all (RGB, the document's model,
    # ticked); yellow alone enables them with RGB ticked; after the change to HSB, HSB is ticked.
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
    jobcheck.report("run: TracewiseNeo's Gradient Foundry model popup: ", problems)
