"""TracewiseNeo's checks in the main job: the SnapActs panel and its operations.
Part of scenarios/tracewise/check.py, which runs them."""
import jobcheck  # noqa: F401 (the checks' shared helpers)


def snapacts():
    import math
    import re
    import struct
    import sys

    out, problems = sys.argv[1], []
    text = jobcheck.out_reader(out, problems)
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
    jobcheck.report("run: TracewiseNeo's SnapActs: ", problems)


def quickops():
    import re
    import sys

    out, problems = sys.argv[1], []
    text = jobcheck.out_reader(out, problems)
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
    jobcheck.report("run: TracewiseNeo's quick operations: ", problems)


def reflect_expand():
    import math
    import re
    import sys

    out, problems = sys.argv[1], []
    text = jobcheck.out_reader(out, problems)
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
    jobcheck.report("run: TracewiseNeo's SnapActs reflect and expand: ", problems)


def snapacts_justified():
    import re
    import sys
    from jobcheck import png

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
    jobcheck.report("run: TracewiseNeo's SnapActs Scale Justify: ", problems)
