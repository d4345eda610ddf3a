"""TracewiseNeo's checks in the main job: the drawing tools (circles, tangents, lines, arcs, Orient, Vav Arudivad, Straighten).
Part of scenarios/tracewise/check.py, which runs them."""
import jobcheck  # noqa: F401 (the checks' shared helpers)


def circles():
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
        return jobcheck.cubic_at(wave, t, k)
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


def tangent():
    import math, re, sys
    import xml.etree.ElementTree as ET
    # The drawing's y runs down; the ground and the arch as drawn.
    ground = [(40, 250), (40, 250), (360, 250), (360, 250)]
    arch = [(40, 100), (140, 180), (260, 180), (360, 100)]
    def at(c, t):
        return jobcheck.cubic_at(c, t)
    def tangent(c, t):
        return jobcheck.cubic_at(c, t, 1)
    def nearest(c, p):
        t = jobcheck.nearest_t_on_cubic(c, p)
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


def lines():
    import math, re, sys
    import xml.etree.ElementTree as ET
    # The drawing's y runs down; the two curves as drawn.
    arch = [(40, 60), (140, 140), (260, 140), (360, 60)]
    bowl = [(50, 260), (150, 190), (270, 200), (360, 250)]
    def at(c, t):
        return jobcheck.cubic_at(c, t)
    def tangent(c, t):
        return jobcheck.cubic_at(c, t, 1)
    def nearest(cubics, p):
        # The distance and the path's direction at the nearest point.
        best = None
        for c in cubics:
            t = jobcheck.nearest_t_on_cubic(c, p, 4000)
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


def connect_lines():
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


def arc_half():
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


def orient_copy():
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


def transform():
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


def switch():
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


def straighten():
    import re, sys
    import xml.etree.ElementTree as ET

    from jobcheck import png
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
