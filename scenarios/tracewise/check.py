"""The checks of TracewiseNeo's part of the main job: each reads what the product's runs
(scenarios/tracewise/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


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
        s = 1 - t
        if k == 0:
            w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
        elif k == 1:
            w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
        else:
            w = (6 * s, -12 * s + 6 * t, 6 * s - 12 * t, 6 * t)
        return (sum(a * p[0] for a, p in zip(w, wave)), sum(a * p[1] for a, p in zip(w, wave)))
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
        s = 1 - t
        w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
        return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
    def tangent(c, t):
        s = 1 - t
        w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
        return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
    def nearest(c, p):
        # Dense sampling, refined by a golden-section search around the best sample.
        n = 20000
        k = min(range(n + 1), key=lambda i: math.dist(at(c, i / n), p))
        lo, hi = max(0, (k - 1) / n), min(1, (k + 1) / n)
        g = (math.sqrt(5) - 1) / 2
        for _ in range(100):
            a, b = hi - g * (hi - lo), lo + g * (hi - lo)
            if math.dist(at(c, a), p) < math.dist(at(c, b), p):
                hi = b
            else:
                lo = a
        t = (lo + hi) / 2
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
        s = 1 - t
        w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
        return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
    def tangent(c, t):
        s = 1 - t
        w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
        return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))
    def nearest(cubics, p):
        # Dense sampling, refined by a golden-section search around the best sample; the
        # distance and the path's direction there.
        best = None
        for c in cubics:
            n = 4000
            k = min(range(n + 1), key=lambda i: math.dist(at(c, i / n), p))
            lo, hi = max(0, (k - 1) / n), min(1, (k + 1) / n)
            g = (math.sqrt(5) - 1) / 2
            for _ in range(100):
                a, b = hi - g * (hi - lo), lo + g * (hi - lo)
                if math.dist(at(c, a), p) < math.dist(at(c, b), p):
                    hi = b
                else:
                    lo = a
            t = (lo + hi) / 2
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
    for p in problems: print("run: TracewiseNeo's layer comps: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Create Color Stamp: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def snapacts():
    import math
    import re
    import struct
    import sys

    out, problems = sys.argv[1], []
    def text(name):
        try:
            return open(f"{out}/{name}").read()
        except OSError:
            problems.append(f"no out/{name}")
            return ""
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
    for p in problems: print("run: TracewiseNeo's SnapActs: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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


def quickops():
    import re
    import sys

    out, problems = sys.argv[1], []
    def text(name):
        try:
            return open(f"{out}/{name}").read()
        except OSError:
            problems.append(f"no out/{name}")
            return ""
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
    for p in problems: print("run: TracewiseNeo's quick operations: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry menu: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry ramp: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry pockets: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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


def flat():
    import re
    import sys
    from jobcheck import png

    out, problems = sys.argv[1], []
    def text(name):
        try:
            return open(f"{out}/{name}").read()
        except OSError:
            problems.append(f"no out/{name}")
            return ""
    def tag(svg, ident):
        m = re.search(r'<path[^>]*id="%s"[^>]*>' % ident, svg)
        return m.group(0) if m else ""
    def stops(svg, ident):
        m = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(ident), svg, re.S)
        return re.findall(r'stop-color="(#[0-9a-f]{6})"', m.group(1)) if m else []
    def rgb(h):
        return [int(h[i:i + 2], 16) for i in (1, 3, 5)]
    def lightness(h):
        def linear(c):
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = [linear(v / 255) for v in rgb(h)]
        y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
        return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27
    drawings = {name: text(name) for name in ("tracewise-flat.svg", "tracewise-flat-copy.svg")}
    for name, svg in drawings.items():
        for ident, attr, original in (("tile", "fill", "#cc3333"), ("ring", "fill", "#3366cc"),
                                      ("edge", "stroke", "#228833")):
            m = re.search(r'%s="url\(#([^)]+)\)"' % attr, tag(svg, ident))
            pair = stops(svg, m.group(1)) if m else []
            if len(pair) != 2:
                problems.append(f"{name}: {ident}'s {attr} is no two-stop gradient: {tag(svg, ident)[:160]}")
                continue
            l0 = lightness(original)
            want = (l0 + (100 - l0) * 0.4, l0 * 0.6)
            got = (lightness(pair[0]), lightness(pair[1]))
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
            sorted([float(y0), float(y1)]) != [20, 120] or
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
    def rgb(h):
        return [int(h[i:i + 2], 16) for i in (1, 3, 5)]
    def lightness(h):
        def linear(c):
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = [linear(v / 255) for v in rgb(h)]
        y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
        return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else y * 24389 / 27
    tile = re.search(r'<path[^>]*id="tile"[^>]*>', svg)
    ref = re.search(r'fill="url\(#([^)]+)\)"', tile.group(0)) if tile else None
    grad = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(ref.group(1)),
                     svg, re.S) if ref else None
    pair = re.findall(r'stop-color="(#[0-9a-f]{6})"', grad.group(1)) if grad else []
    if len(pair) != 2:
        problems.append(f"the tile's fill is no two-stop gradient: {tile.group(0)[:160] if tile else ''}")
    else:
        l0 = lightness("#cc3333")
        want = (l0 + (100 - l0) * 0.4, l0 * 0.6)
        got = (lightness(pair[0]), lightness(pair[1]))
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
    for p in problems: print("run: TracewiseNeo's QX Color Select: " + p, file=sys.stderr)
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
    if band and not (close(band["origin"], (60, 50)) and close([band["length"]], [60]) and
                     close(band["matrix"], (1, 0, 0, -1, 0, 0))):
        problems.append(f"the band's paint is {band}, not origin (60, 50), length 60, flipped")
    if disc and disc["length"] != 0:
        problems.append(f"the disc's gradient is not fitted to its art (length {disc['length']})")
    if disc and plain and plain != disc:
        problems.append(f"the flat rectangle's paint {plain} is not the captured {disc}")
    if turned and not (close(turned["matrix"], (1, 0, 0, 1, 0, 0)) and
                       close(turned["origin"], (320, -40)) and close([turned["length"]], [80]) and
                       close([turned["angle"] % 360], [0])):
        problems.append(f"the turned square's paint after Reset is {turned}")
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
    if ring and not (close([ring["angle"]], [315], 1e-6) and close([ring["length"]], [160]) and
                     close(ring["origin"], (220, 0))):
        problems.append(f"the ring's stroke is {ring}, not at 315 degrees, 160 long from (220, 0)")
    for picture in ("tracewise-rampwright.png", "tracewise-rampwright-panel.png",
                    "tracewise-rampwright-matrix.png", "tracewise-rampwright-stroke.png"):
        try:
            if open(f"{out}/{picture}", "rb").read(8) != b"\x89PNG\r\n\x1a\n":
                problems.append(f"{picture} is no PNG")
        except OSError:
            problems.append(f"no picture {picture}")
    for p in problems: print("run: TracewiseNeo's Rampwright panel: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def reflect_expand():
    import math
    import re
    import sys

    out, problems = sys.argv[1], []
    def text(name):
        try:
            return open(f"{out}/{name}").read()
        except OSError:
            problems.append(f"no out/{name}")
            return ""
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
    for p in problems: print("run: TracewiseNeo's SnapActs reflect and expand: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's SnapActs Scale Justify: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry colours: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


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
    for p in problems: print("run: TracewiseNeo's Gradient Foundry model popup: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


CHECKS = {
    "circles": circles,
    "tangent": tangent,
    "lines": lines,
    "connect_lines": connect_lines,
    "arc_half": arc_half,
    "orient_copy": orient_copy,
    "transform": transform,
    "switch": switch,
    "straighten": straighten,
    "layer_comps": layer_comps,
    "colour": colour,
    "snapacts": snapacts,
    "sampling": sampling,
    "quickops": quickops,
    "foundry": foundry,
    "foundry_ramp_lines": foundry_ramp_lines,
    "foundry_ramp": foundry_ramp,
    "foundry_ramp_pockets": foundry_ramp_pockets,
    "foundry_ramp_swatched": foundry_ramp_swatched,
    "flat": flat,
    "flat_dialog": flat_dialog,
    "colorselect": colorselect,
    "rampwright": rampwright,
    "reflect_expand": reflect_expand,
    "snapacts_justified": snapacts_justified,
    "gradient_from_art": gradient_from_art,
    "swatch_palette": swatch_palette,
    "foundry_colours": foundry_colours,
    "foundry_colour_models": foundry_colour_models,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("tracewise", CHECKS))
