"""TracewiseNeo's pictures checked as a user sees them: the lines the tools make drawn with
a stroke, the Flat Color to Gradient dialog's items drawn over its area, the Rampwright
panel's icons and its fill swatch in the first stop's colour."""


def _drawn(rows, ground, left, top, right, bottom):
    """How many pixels of the box differ from the ground colour."""
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if rows[y][x][:3] != ground[:3])


def _over_white(p):
    a = p[3] / 255
    return tuple(round(c * a + 255 * (1 - a)) for c in p[:3])


def lines_pictures():
    import sys

    from jobcheck import png

    drawing, preview = sys.argv[1], sys.argv[2]
    problems = []
    w, h, rows = png(drawing)
    if rows is None:
        problems.append(drawing + ": unreadable")
    else:
        # The drawing's own paths are coloured; a made line without a stroke paints nothing.
        dark = sum(1 for r in rows for p in r if max(_over_white(p)) < 96)
        if dark < 400:
            problems.append(f"{drawing}: {dark} near-black pixels, not the made lines' strokes")
    w, h, rows = png(preview)
    if rows is None:
        problems.append(preview + ": unreadable")
    else:
        layer = (79, 128, 255)  # the default layer's colour the host answers
        near = sum(1 for r in rows for p in r
                   if all(abs(c - l) <= 24 for c, l in zip(_over_white(p), layer)))
        if near < 40:
            problems.append(f"{preview}: {near} pixels of the layer's colour, not the preview")
    for p in problems: print("run: TracewiseNeo's line pictures: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def flat_dialog_items():
    import sys

    from jobcheck import png

    path = sys.argv[1]
    w, h, rows = png(path)
    if rows is None or w < 512 or h < 511:
        sys.exit(f"run: {path} is not the whole Flat Color to Gradient dialog")
    ground = rows[2][2]
    areas = {"Stop 1 Color:": (23, 27, 107, 43), "recipe popup": (107, 23, 221, 46),
             "Midpoint:": (23, 270, 81, 286), "Affect Fills": (23, 332, 107, 348),
             "arrow picture": (247, 377, 271, 419), "preview": (286, 366, 494, 430),
             "tip icon": (21, 446, 41, 466), "Edit Presets...": (23, 488, 119, 511)}
    problems = [f"the dialog's {n} is not drawn ({_drawn(rows, ground, *r)} pixels)"
                for n, r in areas.items() if _drawn(rows, ground, *r) <= 10]
    for p in problems: print("run: TracewiseNeo's Flat Color to Gradient: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def rampwright_icons():
    import sys

    from jobcheck import png

    path = sys.argv[1]
    w, h, rows = png(path)
    if rows is None or w != 240 or h < 203:
        sys.exit(f"run: {path} is not the Rampwright panel")
    top = h - 203
    ground = rows[top + 3][236]
    areas = {"origin icon": (4, 39, 29, 64), "set-point icon": (219, 45, 232, 60),
             "angle icon": (6, 95, 27, 116), "fill box": (9, 10, 11, 34),
             "distribute button": (8, 162, 42, 194)}
    problems = [f"the panel's {n} is not drawn"
                for n, (l, t, r, b) in areas.items() if _drawn(rows, ground, l, top + t, r, top + b) <= 10]
    first = rows[top + 22][36]  # the scenario's fill starts red
    if not (first[0] >= 200 and first[2] <= 60):
        problems.append(f"the fill swatch is {first[:3]}, not its first stop's red")
    for p in problems: print("run: TracewiseNeo's Rampwright panel: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)
