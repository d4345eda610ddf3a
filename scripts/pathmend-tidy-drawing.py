#!/usr/bin/env python3
"""Writes the drawing for Pathmend's anchor and handle tidying in the main job: a zigzag cut
into three pieces whose ends lie 0.03 to 0.04 pt apart, a square and a diamond whose corners
nearly meet (0.005 pt), a quadrilateral three of whose edges lie 0.29 degrees off the axes
(the fourth is plumb: an edge whose two anchors an earlier alignment placed stays as it is),
a curve with handles 0.005 pt long, a straight segment whose handles lie on its chord, and a
curve whose middle anchor's handles bend by one degree. With --check SAVED it reads the
drawing the scenario saved and says what is not as the six operations leave it."""
import math
import re
import sys
import xml.etree.ElementTree as ET

STYLE = 'fill="none" stroke="#203040" stroke-width="1"'


def write(out):
    a = math.radians(30)
    mid = (560.0, 300.0)
    inh = (mid[0] - 20 * math.cos(a), mid[1] - 20 * math.sin(a))
    outh = (mid[0] + 30 * math.cos(a + math.radians(1)), mid[1] + 30 * math.sin(a + math.radians(1)))
    paths = {
        "cut1": "M 100 100 L 200 130",
        "cut2": "M 200.04 130 L 300 100",
        "cut3": "M 300 100.03 L 400 130",
        "squareA": "M 450 100 L 500 100 L 500 150 L 450 150 Z",
        "squareB": "M 500.004 99.997 L 540 60 L 580 100 L 540 140 Z",
        "tilted": "M 600 100 L 700 100.5 L 699.5 200 L 600 199.5 Z",
        "shorthandles": "M 100 300 C 100.004 300.003 199.996 300.003 200 300",
        "chordhandles": "M 300 300 C 330 300 370 300 400 300",
        "kinked": (f"M 500 330 C 510 310 {inh[0]:.17g} {inh[1]:.17g} {mid[0]} {mid[1]} "
                   f"C {outh[0]:.17g} {outh[1]:.17g} 620 350 640 340"),
    }
    with open(out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="450" '
                'viewBox="0 0 800 450">\n')
        for name, d in paths.items():
            f.write(f'  <path id="{name}" d="{d}" {STYLE}/>\n')
        f.write("</svg>\n")


def anchors(d):
    """The anchors of a path's data with the handles around each: (in, anchor, out)."""
    nums = [float(x) for x in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", d)]
    cmds = re.findall(r"[MLCZmlcz]", d)
    pts, i, cur = [], 0, None
    for c in cmds:
        if c in "Mm" or c in "Ll":
            p = (nums[i], nums[i + 1]); i += 2
            pts.append([p, p, p])
        elif c in "Cc":
            c1, c2, p = (nums[i], nums[i + 1]), (nums[i + 2], nums[i + 3]), (nums[i + 4], nums[i + 5])
            i += 6
            pts[-1][2] = c1
            pts.append([c2, p, p])
    closed = "Z" in d.upper()
    if closed and len(pts) > 1 and pts[-1][1] == pts[0][1]:
        pts[0][0] = pts[-1][0]
        pts.pop()
    return pts, closed


def check(saved):
    problems = []
    paths = {}
    for el in ET.parse(saved).iter("{http://www.w3.org/2000/svg}path"):
        if el.get("id"):
            paths[el.get("id")] = el.get("d", "")
    # Rejoin: the three pieces are one path of four anchors.
    cuts = [n for n in ("cut1", "cut2", "cut3") if n in paths]
    if len(cuts) != 1:
        problems.append(f"the cut pieces are {len(cuts)} paths, not one: {cuts}")
    else:
        got, _ = anchors(paths[cuts[0]])
        if len(got) != 4:
            problems.append(f"the rejoined zigzag has {len(got)} anchors, not 4")
    # Align Close Points: the squares' near corners are one point.
    a, _ = anchors(paths.get("squareA", ""))
    b, _ = anchors(paths.get("squareB", ""))
    if not a or not b or a[1][1] != b[0][1]:
        problems.append(f"the squares' corners do not meet: {a[1][1] if a else None} "
                        f"{b[0][1] if b else None}")
    elif math.dist(a[1][1], (500, 100)) > 0.005 or math.dist(a[1][1], (500.004, 99.997)) > 0.005:
        problems.append(f"the squares' corner moved away from both corners: {a[1][1]}")
    # Axis-Align: every edge of the quadrilateral level or plumb.
    t, closed = anchors(paths.get("tilted", ""))
    if len(t) != 4 or not closed:
        problems.append(f"the tilted quadrilateral has {len(t)} anchors")
    else:
        for k in range(4):
            p, q = t[k][1], t[(k + 1) % 4][1]
            if p[0] != q[0] and p[1] != q[1]:
                problems.append(f"edge {k} of the quadrilateral is neither level nor plumb: {p} {q}")
    # Retract Short Handles and Remove Unnecessary Handles: handles on their anchors.
    for name in ("shorthandles", "chordhandles"):
        got, _ = anchors(paths.get(name, ""))
        for k, (i, p, o) in enumerate(got):
            if i != p or o != p:
                problems.append(f"{name} keeps a handle at anchor {k}: {i} {p} {o}")
    # Modify Point Types: the kinked anchor's handles exactly opposite, lengths kept.
    got, _ = anchors(paths.get("kinked", ""))
    if len(got) != 3:
        problems.append(f"the kinked curve has {len(got)} anchors")
    else:
        i, p, o = got[1]
        ix, iy, ox, oy = i[0] - p[0], i[1] - p[1], o[0] - p[0], o[1] - p[1]
        li, lo = math.hypot(ix, iy), math.hypot(ox, oy)
        if abs(ix * oy - iy * ox) / (li * lo) > 1e-9 or ix * ox + iy * oy >= 0:
            problems.append(f"the kinked anchor's handles are not opposite: {i} {p} {o}")
        if abs(li - 20) > 1e-6 or abs(lo - 30) > 1e-6:
            problems.append(f"the kinked anchor's handles changed length: {li} {lo}")
    return problems


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        found = check(sys.argv[2])
        for p in found:
            print("run: Pathmend tidying: " + p, file=sys.stderr)
        sys.exit(1 if found else 0)
    write(sys.argv[1])
