"""TracewiseNeo's checks in the main job: the Layer Comps panel, Create Color Stamp, Dirodava Rido Vod and QX Color Select.
Part of scenarios/tracewise/check.py, which runs them."""
import jobcheck  # noqa: F401 (the checks' shared helpers)


def layer_comps():
    import re
    import sys

    from jobcheck import png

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
    jobcheck.report("run: TracewiseNeo's layer comps: ", problems)


def colour():
    import base64, os, re, sys, tempfile
    from jobcheck import png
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
    jobcheck.report("run: TracewiseNeo's Create Color Stamp: ", problems)


def sampling():
    import re
    import sys

    from jobcheck import png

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


def colorselect():
    import base64, os, re, sys, tempfile
    from jobcheck import png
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
    jobcheck.report("run: TracewiseNeo's QX Color Select: ", problems)
