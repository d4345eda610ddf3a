"""The checks of TintwellNeo's part of the main job: each reads what the product's runs
(scenarios/tintwell/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def before():
    import os, re, struct, sys
    from jobcheck import png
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
    # The whole picture: every adjustment of the run worked out here pixel by pixel from the
    # picture before it, everything else as it was.
    _, _, pixels_before = jobcheck.png_rgba(sys.argv[1])
    width, _, pixels_after = jobcheck.png_rgba(sys.argv[2])
    if pixels_before and pixels_after:
        bc_shapes = lambda v: 255 * transfer(v / 255, 40, 25)
        sky = ((40, 80, 160), (200, 220, 240))
        f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
        t = f32(0.6)
        gain, exponent, scale = f32(f32(0.6) * t), 1 + t, 1 / ((1 + t) * (1 + t))
        term = lambda x: (1 - x * x) * gain * x * scale
        warm = ([int((1 - (1 - i / 255) ** exponent - term(i / 255)) * 255 + 0.5) for i in range(256)],
                list(range(256)),
                [int(((i / 255) ** exponent + term(i / 255)) * 255 + 0.5) for i in range(256)])

        def expect(x, y, px):
            r, g, b, a = px
            if 17 <= y < 103 and 17 <= x < 203:  # the blue and the orange square, its stroke
                return "the squares", (bc_shapes(r), bc_shapes(g), bc_shapes(b), a)
            if 19 <= y < 101 and 219 <= x < 301:  # the white square: white ignored
                if (r, g, b) == (255, 255, 255):
                    return None
                return "the white square's stroke", (bc_shapes(r), bc_shapes(g), bc_shapes(b), a)
            if 120 <= y < 160 and 20 <= x < 300:  # the band: its two stops adjusted
                u = (x + 0.5 - 20) / 280
                return "the band", tuple((1 - u) * bc_shapes(p) + u * bc_shapes(q)
                                         for p, q in zip(*sky)) + (a,)
            if 20 <= y < 220 and 320 <= x < 380:  # the bar, -30 / -40
                return "the bar", tuple(255 * transfer(v / 255, -30, -40) for v in (r, g, b)) + (a,)
            if 180 <= y < 220 and 20 <= x < 300:  # kept in violet, shifted halfway to red
                return "the violet band", (r / 2 + 127.5, g / 2, b / 2, a)
            if 240 <= y < 330 and 20 <= x < 140:  # the photograph inverted, then warmed
                return "the photograph", (warm[0][255 - r], warm[1][255 - g], warm[2][255 - b], a)
            if 260 <= y < 310 and 165 <= x < 250 and a:  # the title, +50 / 0
                return "the title", tuple(255 * transfer(v / 255, 50, 0) for v in (r, g, b)) + (a,)
            return None

        # A part's mean within 0.7 of a level: the renderer keeps a vector colour's channels
        # truncated (up to a level below the exact value), and a slip of a level in any part
        # passes the limit.
        jobcheck.picture_oracle("the adjusted drawing", width, pixels_before, pixels_after,
                                expect, problems, 0.7, 2.5, "out/tintwell-oracle.png")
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
    jobcheck.report("run: TintwellNeo: ", problems)


def shaded_before():
    import re, struct, sys
    from jobcheck import png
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
    jobcheck.report("run: TintwellNeo shaded fills: ", problems)


def swapped():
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
    jobcheck.png_problems(sys.argv[3:5], problems, "no picture ")
    jobcheck.report("run: TintwellNeo select/swap: ", problems)


def tones_before():
    import os, re, struct, sys
    from fractions import Fraction
    from jobcheck import png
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
    hue_whole(problems)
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


def hue_whole(problems):
    """The Hue/Saturation run on the whole picture: every pixel of the purple band and the
    bar turned (+30) with the Magentas' weight at its own hue taking -40 of its saturation,
    the shapes colorized (200, 50) (their band's gradient between its two stops colorized),
    everything else as it was; pixels on an edge (a neighbour
    more than eight levels away in the before picture) are left out, their blend of two
    colours not being a colour the adjustment saw."""
    import colorsys
    _, _, before = jobcheck.png_rgba(sys.argv[7])
    width, _, after = jobcheck.png_rgba(sys.argv[8])
    if not before or not after:
        return
    height = len(before) // (4 * width)

    def magentas(h):
        # The ramp rises from 255 to 285, stays to 315 and falls to 6 (the dragged end).
        along = lambda a: a - 255 if a >= 255 else a + 105
        o, span = along(h), along(6)
        if o >= span:
            return 0
        return o / 30 if o < 30 else (span - o) / (span - 60) if o > 60 else 1

    def adjusted(rgb):
        if max(rgb) == min(rgb):
            return rgb
        h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in rgb))
        s *= 1 - 0.4 * magentas(h * 360)
        return tuple(255 * v for v in colorsys.hls_to_rgb((h + 30 / 360) % 1, l, min(s, 1)))

    def colorized(rgb):
        l = (max(rgb) + min(rgb)) / 2 / 255
        return tuple(255 * v for v in colorsys.hls_to_rgb(200 / 360, l, 0.5))

    def edge(x, y):
        i = (y * width + x) * 4
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < width and 0 <= ny < height:
                j = (ny * width + nx) * 4
                if any(abs(before[i + k] - before[j + k]) > 8 for k in range(3)):
                    return True
        return False

    sky = [colorized(c) for c in ((40, 80, 160), (200, 220, 240))]

    def expect(x, y, px):
        r, g, b, a = px
        if 120 <= y < 160 and 20 <= x < 300:  # the shapes' band: its two stops colorized
            u = (x + 0.5 - 20) / 280
            return "the shapes' band", tuple((1 - u) * p + u * q for p, q in zip(*sky)) + (a,)
        shapes = (17 <= y < 103 and 17 <= x < 203) or (19 <= y < 101 and 219 <= x < 301)
        band = 180 <= y < 220 and 20 <= x < 300
        bar = 20 <= y < 220 and 320 <= x < 380
        if not (shapes or band or bar):
            return None
        if edge(x, y):
            return False
        if shapes:
            return "the shapes", colorized((r, g, b)) + (a,)
        return ("the purple band" if band else "the bar"), adjusted((r, g, b)) + (a,)

    jobcheck.picture_oracle("the Hue/Saturation drawing", width, before, after, expect,
                            problems, 0.7, 2.5, "out/tintwell-hue-oracle.png")


def duotone():
    import struct, sys
    from jobcheck import png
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
    # Inside the group's bounds (17..303 x 17..160) the inks show with the art's darkness
    # only: the paper between the shapes and the white square stay white; the inks over the
    # shapes are left to the samples above, everything outside the group as it was.
    _, _, pixels_before = jobcheck.png_rgba(sys.argv[2])
    width, _, pixels_after = jobcheck.png_rgba(sys.argv[3])
    if pixels_before and pixels_after:
        shapes = ((17, 17, 103, 103), (117, 17, 203, 103), (219, 19, 221, 101), (299, 19, 301, 101),
                  (219, 19, 301, 21), (219, 99, 301, 101), (20, 120, 300, 160))

        def expect(x, y, px):
            if any(l <= x < r and t <= y < b for l, t, r, b in shapes):
                return False
            return ("the paper and the white inside the group's bounds", px) \
                if 17 <= x < 303 and 17 <= y < 160 else None

        jobcheck.picture_oracle("the duotone", width, pixels_before, pixels_after, expect,
                                problems, 0.05, 1, "out/tintwell-duotone-oracle.png")
    svg = open(sys.argv[4]).read()
    if "Tintwell CS Duotone" not in svg: problems.append("the SVG does not keep the Duotone effect")
    if open(sys.argv[5], "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append("no dialog picture")
    jobcheck.report("run: TintwellNeo's Duotone: ", problems)


def halftone():
    import re, struct, sys
    from collections import Counter
    from jobcheck import png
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
    jobcheck.png_problems(sys.argv[4:], problems)
    jobcheck.report("run: TintwellNeo's Halftone: ", problems)


def halftone_cmyk():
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
    jobcheck.report("run: TintwellNeo's CMYK Halftone: ", problems)


def cmyk_base():
    # The ink image: pixel (x, y) of ink k holds (7 x + 3 y + 50 k) mod 256.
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


def cmyk_before():
    import base64, re, struct, sys
    from jobcheck import png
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
    jobcheck.png_problems(sys.argv[6:], problems)
    jobcheck.report("run: TintwellNeo's CMYK and ink runs: ", problems)


def panel():
    import re, struct, sys
    from jobcheck import png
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
    jobcheck.png_problems(sys.argv[8:], problems)
    jobcheck.report("run: TintwellNeo's panel: ", problems)


def panel_plain():
    import re, sys
    from jobcheck import png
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


def graphs_before():
    import statistics, struct, sys
    from jobcheck import png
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
        # Item 155 lies at 16..274 x 86..188 of the dialog (256 by 100, grown by a pixel; the
        # picture holds the dialog's frame, 3 pixels left and 26 above): columns of dark pixels
        # where the photograph has tones, and nothing red (the empty histogram's stroke).
        columns = [x for x in range(17, 409)
                   if any(max(histogram[y][x][:3]) < 60 for y in range(114, 211))]
        if len(columns) < 150:
            problems.append(f"the Levels histogram shows {len(columns)} columns, not the photograph's")
        if any(histogram[y][x][0] > 150 and histogram[y][x][1] < 90
               for y in range(111, 214) for x in range(17, 409)):
            problems.append("the Levels dialog shows the empty-histogram picture")
    if dark:
        # The graph (31..291 x 78..338, the frame 3 left and 26 above) on the dark theme's field
        # colour, with the fine grid: nine lighter lines across a row (and the identity curve).
        shade = statistics.median(sum(dark[y][x][:3]) / 3 for y in range(107, 362, 5)
                                  for x in range(37, 292, 5))
        if shade > 80:
            problems.append(f"the dark theme's curve graph is not dark (median {shade})")
        row = [sum(p[:3]) / 3 for p in dark[126][36:293]]
        ground = statistics.median(row)
        runs, inside = 0, False
        for v in row:
            if v > ground + 20 and not inside: runs += 1
            inside = v > ground + 20
        if runs < 9:
            problems.append(f"the curve graph shows {runs} lines across, not the fine grid's")
    jobcheck.report("run: TintwellNeo's tone graphs: ", problems)


CHECKS = {
    "before": before,
    "shaded_before": shaded_before,
    "swapped": swapped,
    "tones_before": tones_before,
    "duotone": duotone,
    "halftone": halftone,
    "halftone_cmyk": halftone_cmyk,
    "cmyk_base": cmyk_base,
    "cmyk_before": cmyk_before,
    "panel": panel,
    "panel_plain": panel_plain,
    "graphs_before": graphs_before,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("tintwell", CHECKS))
