#!/usr/bin/env python3
"""Writes the drawing of Pathmend's whole-document checkup in the main job: the messy drawing
of pathmend-drawing.py (its planted point and path faults) with, beside it, a faulty example
of every other issue kind the checkup looks for: a clip group whose clip lies around all of
its content, a group of one object, a compound path of one member, a square at opacity 0,
a square off every artboard, an artboard with no art, a path for an empty path text, a
zigzag cut into three pieces whose ends lie 0.03 to 0.04 pt apart, a square and a diamond
whose corners nearly meet, a quadrilateral with edges 0.29 degrees off the axes, handles
0.005 pt long, handles on their segment's chord and a smooth anchor bent by one degree. The
scenario adds an unused symbol, swatch and graphic style. Beside the drawing (same name,
.json) it writes what the checkup must find: per issue kind the result line's number."""
import json
import math
import os
import re
import subprocess
import sys

out = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
if subprocess.run([sys.executable, os.path.join(here, "pathmend-drawing.py"), out]).returncode:
    sys.exit(1)
base = out.rsplit(".", 1)[0]
messy = json.load(open(base + ".json"))["planted"]
svg = open(out).read()

FILL = 'fill="#4a7090" stroke="none"'
STROKE = 'fill="none" stroke="#203040" stroke-width="1"'
# The tidying faults, moved down and right of the messy part (pathmend-tidy-drawing.py's
# shapes, 400 pt right and 300 pt down).
a = math.radians(30)
mid = (960.0, 600.0)
inh = (mid[0] - 20 * math.cos(a), mid[1] - 20 * math.sin(a))
outh = (mid[0] + 30 * math.cos(a + math.radians(1)), mid[1] + 30 * math.sin(a + math.radians(1)))
tidy = {
    "cut1": "M 500 400 L 600 430",
    "cut2": "M 600.04 430 L 700 400",
    "cut3": "M 700 400.03 L 800 430",
    "squareA": "M 850 400 L 900 400 L 900 450 L 850 450 Z",
    "squareB": "M 900.004 399.997 L 940 360 L 980 400 L 940 440 Z",
    "tilted": "M 1000 400 L 1100 400.5 L 1099.5 500 L 1000 499.5 Z",
    "shorthandles": "M 500 600 C 500.004 600.003 599.996 600.003 600 600",
    "chordhandles": "M 700 600 C 730 600 770 600 800 600",
    "kinked": (f"M 900 630 C 910 610 {inh[0]:.17g} {inh[1]:.17g} {mid[0]} {mid[1]} "
               f"C {outh[0]:.17g} {outh[1]:.17g} 1020 650 1040 640"),
}
extra = [
    '  <defs><clipPath id="around"><rect x="440" y="20" width="60" height="60" fill="none"/>'
    '</clipPath></defs>',
    f'  <g id="clipped" clip-path="url(#around)"><rect id="inclip" x="450" y="30" width="20" '
    f'height="20" {FILL}/></g>',
    f'  <g id="onegroup"><rect id="onechild" x="540" y="20" width="30" height="30" {FILL}/></g>',
    f'  <path id="single" d="M 620 20 L 670 20 L 670 70 Z" {FILL}/>',
    f'  <rect id="invisible" x="720" y="20" width="40" height="40" {FILL} opacity="0"/>',
    f'  <rect id="offboard" x="-200" y="50" width="40" height="40" {FILL}/>',
    # The symbol's and the graphic style's sources (the scenario makes both from them).
    f'  <rect id="leaf" x="440" y="120" width="30" height="20" fill="#30a050" stroke="none"/>',
    f'  <rect id="stylesource" x="520" y="120" width="30" height="20" fill="#a03050" '
    'stroke="#000000" stroke-width="3"/>',
    # The path the scenario's empty path text runs along.
    '  <path id="textline" d="M 440 220 L 560 220" fill="none" stroke="none"/>',
]
extra += [f'  <path id="{name}" d="{d}" {STROKE}/>' for name, d in tidy.items()]
svg = svg.replace('width="400" height="300" viewBox="0 0 400 300"',
                  'width="1200" height="800" viewBox="0 0 1200 800"', 1)
svg = svg.replace("  <metadata>", "\n".join(extra) + "\n  <metadata>", 1)
svg = svg.replace(
    "</qx:document>",
    '<qx:artboard name="Artboard 1" rect="0 0 1200 -800"/>'
    '<qx:artboard name="Spare" rect="1300 0 1500 -200"/>'
    '<qx:art ref="single" type="3"><qx:member index="0" type="2" geom="620 -20 620 -20 620 -20 '
    '670 -20 670 -20 670 -20 670 -70 670 -70 670 -70 "></qx:member></qx:art></qx:document>', 1)
open(out, "w").write(svg)



def anchors_of(name):
    """The anchors of a path of straight segments in the drawing, by its data."""
    d = re.search(f'id="{name}" d="([^"]+)"', svg).group(1)
    nums = [float(x) for x in re.findall(r"-?\d+\.?\d*", d)]
    return list(zip(nums[::2], nums[1::2]))


def unneeded_on_polyline(pts, tolerance):
    """Inner anchors of straight runs, found greedily from the start: a run from anchor o to j
    is straight when every anchor after o lies within tolerance x the chord of it, advancing
    along the chord and each step turning less than 5 degrees from it."""
    def straight(o, j):
        (ax, ay), (ex, ey) = pts[o], pts[j]
        f = math.hypot(ex - ax, ey - ay)
        ux, uy = (ex - ax) / f, (ey - ay) / f
        prev = (0.0, 0.0)
        for k in range(o + 1, j + 1):
            px, py = pts[k][0] - ax, pts[k][1] - ay
            q = (px * ux + py * uy, -px * uy + py * ux)
            if abs(q[1]) > tolerance * f or q[0] < prev[0]:
                return False
            if abs(math.degrees(math.atan2(q[1] - prev[1], q[0] - prev[0]))) > 5:
                return False
            prev = q
        return True
    o, removed = 0, 0
    while o < len(pts) - 1:
        last, j = o, o + 1
        while j < len(pts) and straight(o, j):
            last, j = j, j + 1
        removed += max(0, last - o - 1)
        o = max(last, o + 1)
    return removed


def near_axis_paths(names, tolerance_degrees):
    """The paths with an edge off the axes by less than the tolerance (but not on them)."""
    found = 0
    for name in names:
        pts = anchors_of(name)
        pts = pts + [pts[0]] if name == "tilted" else pts
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            angle = math.degrees(math.atan2(by - ay, bx - ax)) % 90
            if 0 < min(angle, 90 - angle) < tolerance_degrees:
                found += 1
                break
    return found


# Per issue kind (the checkup's operation number), in the order the scenario fixes them one
# at a time from the top of the list, the number each fix's result line gives. The
# options' defaults: unneeded points within 0.005 of their run's chord, axis alignment
# within 0.5 degrees.
strays = len(re.findall(r'id="stray\d+"', svg))
expected = [
    [0, strays],  # the locked one and the guide stay
    [1, messy["unneeded"] + unneeded_on_polyline(anchors_of("traced"), 0.005)],
    [2, messy["redundant"]],
    [3, 1],  # the empty path text
    [4, 1], [5, 1], [6, 1],
    [7, messy["unpainted"] + 1],  # and the unpainted path the text was made along
    [8, 1],  # square1 over square0
    [9, 1],  # offboard
    [10, 1], [11, 1], [12, 1], [13, 1],  # made by the scenario; the Spare artboard
    [14, 2],  # both handles of shorthandles
    [15, messy["barelyopen"]],
    [16, messy["filledopen"]],
    [17, 2],  # the two corners 0.005 apart
    # tilted, the traced curve's near-level step, and squareA once Align Close Points moved
    # its corner to the middle of the two (its two edges there no longer level and plumb)
    [18, near_axis_paths(["tilted", "traced"], 0.5) + 1],
    [19, 1],
    [20, 1],  # kinked's middle anchor
    [21, 2],  # both handles of chordhandles
]
json.dump({"expected": expected, "planted": messy}, open(base + ".json", "w"), indent=1)
