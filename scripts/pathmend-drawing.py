#!/usr/bin/env python3
"""Writes Pathmend's messy drawing for the main job: a traced curve, duplicated shapes,
stray single-anchor paths scattered over the page (one of them later locked by the
scenario, one a guide), a few two-anchor lines that must survive, and the planted faults of
the point and path clean-ups: paths with anchors on a straight run, doubled anchors, ends
that nearly meet, a filled open outline and an outline that paints nothing. Seeded, so every
run draws the same file. Beside the drawing (same name, .json) it writes what it planted:
the count each clean-up must find and the anchors each planted path keeps.

With --traced FILE it writes the traced drawing instead: 80 outlines of 100 to 400
anchors, dense samples of circles, ellipses, S and C strokes and a rectangle whose edges
carry collinear anchors, with 0.01 pt of noise, for Super Smart Remove Points."""
import json
import math
import random
import sys


def traced(out):
    rng = random.Random(97)
    noise = lambda: rng.uniform(-0.01, 0.01)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="1000" '
             'viewBox="0 0 1200 1000">']
    def path(name, pts, closed):
        d = "M " + " L ".join(f"{x + noise():.3f} {y + noise():.3f}" for x, y in pts)
        parts.append(f'  <path id="{name}" d="{d}{" Z" if closed else ""}" fill="none" '
                     'stroke="#203040" stroke-width="0.5"/>')
    # The rectangle: four corners, nine collinear anchors along each edge, no noise on the
    # corners so that their places can be checked.
    rect = []
    for (x0, y0), (x1, y1) in [((20, 20), (220, 20)), ((220, 20), (220, 120)),
                               ((220, 120), (20, 120)), ((20, 120), (20, 20))]:
        rect += [(x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10) for k in range(10)]
    parts.append('  <path id="rect" d="M ' + " L ".join(f"{x:.3f} {y:.3f}" for x, y in rect) +
                 ' Z" fill="none" stroke="#203040" stroke-width="0.5"/>')
    for i in range(79):
        n = rng.randint(100, 400)
        cx, cy = 60 + (i % 20) * 56, 180 + (i // 20) * 54
        kind = i % 4
        if kind == 0:  # a circle
            r = rng.uniform(10, 24)
            pts = [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
                   for k in range(n)]
            path(f"circle{i}", pts, True)
        elif kind == 1:  # an ellipse, turned
            a, b, t = rng.uniform(14, 26), rng.uniform(6, 14), rng.uniform(0, math.pi)
            pts = []
            for k in range(n):
                u = 2 * math.pi * k / n
                x, y = a * math.cos(u), b * math.sin(u)
                pts.append((cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t)))
            path(f"ellipse{i}", pts, True)
        elif kind == 2:  # an S stroke
            w, h = rng.uniform(6, 11), rng.uniform(30, 44)
            pts = [(cx + w * math.sin(2 * math.pi * k / (n - 1)), cy - h / 2 + h * k / (n - 1))
                   for k in range(n)]
            path(f"letter{i}", pts, False)
        else:  # a C stroke: three quarters of a circle
            r = rng.uniform(10, 22)
            pts = [(cx + r * math.cos(math.pi / 4 + 1.5 * math.pi * k / (n - 1)),
                    cy + r * math.sin(math.pi / 4 + 1.5 * math.pi * k / (n - 1))) for k in range(n)]
            path(f"arc{i}", pts, False)
    parts.append("</svg>")
    with open(out, "w") as f:
        f.write("\n".join(parts) + "\n")


if len(sys.argv) > 2 and sys.argv[1] == "--traced":
    traced(sys.argv[2])
    sys.exit(0)

out = sys.argv[1] if len(sys.argv) > 1 else "out/pathmend-messy.svg"
rng = random.Random(93)
parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">']
# A traced curve: many short segments along a wave.
pts = [(20 + i * 4, 150 + 40 * math.sin(i / 8.0) + rng.uniform(-1.5, 1.5)) for i in range(90)]
parts.append('  <path id="traced" d="M ' + " L ".join(f"{x:.2f} {y:.2f}" for x, y in pts) +
             '" fill="none" stroke="#203040" stroke-width="2"/>')
# Duplicated shapes: the same square twice, one on top of the other.
for n in range(2):
    parts.append(f'  <rect id="square{n}" x="40" y="30" width="60" height="60" fill="#c04040"/>')
# Stray points: open paths of one anchor.
for n in range(5):
    x, y = rng.uniform(20, 380), rng.uniform(20, 280)
    parts.append(f'  <path id="stray{n}" d="M {x:.2f} {y:.2f}" fill="none" stroke="#000000"/>')
parts.append('  <path id="lockedstray" d="M 350 40" fill="none" stroke="#000000"/>')
# Two-anchor lines: not stray.
for n in range(2):
    x, y = rng.uniform(200, 300), rng.uniform(200, 260)
    parts.append(f'  <path id="line{n}" d="M {x:.2f} {y:.2f} L {x + 40:.2f} {y:.2f}" '
                 'fill="none" stroke="#406080"/>')
# A single-anchor guide: the user's marker, never a stray point (the guide flag is the
# host's own record of the path, in the drawing's metadata below).
parts.append('  <path id="guidestray" d="M 370 280" fill="none" stroke="#00a0ff"/>')

# The point and path clean-ups' faults, each on a path of its own (all stroked and unfilled
# unless said otherwise). Anchors on one straight run: every inner one of a run is unneeded.
planted = {"unneeded": 0, "redundant": 0, "barelyopen": 0, "filledopen": 0, "unpainted": 0}
keeps = {}
for n in range(3):
    inner = rng.randint(1, 3)
    y = 40 + n * 12
    xs = [250 + 100 * i / (inner + 1) for i in range(inner + 2)]
    pts = [(x, y) for x in xs] + [(350, y + 8)]
    parts.append(f'  <path id="runs{n}" d="M ' + " L ".join(f"{x:.3f} {y:.3f}" for x, y in pts) +
                 '" fill="none" stroke="#806000"/>')
    planted["unneeded"] += inner
    keeps[f"runs{n}"] = 3
# Doubled anchors: an anchor 0.004 from the one before (the recorded tolerance is 0.01).
for n in range(2):
    x, y = 150 + n * 30, 260
    pts = [(x, y), (x + 10, y + 15), (x + 10.004, y + 15), (x + 20, y)]
    parts.append(f'  <path id="doubled{n}" d="M ' + " L ".join(f"{a:.3f} {b:.3f}" for a, b in pts) +
                 '" fill="none" stroke="#600080"/>')
    planted["redundant"] += 1
    keeps[f"doubled{n}"] = 3
# Ends 0.05 apart (the recorded tolerance is 0.1): closed by a straight segment.
parts.append('  <path id="barelyopen" d="M 120 200 L 170 200 L 170 240 L 120.05 200" '
             'fill="none" stroke="#008060"/>')
planted["barelyopen"] += 1
keeps["barelyopen"] = 4
# A filled outline left open, without a stroke: closed, its anchors kept.
parts.append('  <path id="filledopen" d="M 20 240 L 60 240 L 60 280" fill="#60a0c0"/>')
planted["filledopen"] += 1
keeps["filledopen"] = 3
# An outline that paints nothing.
parts.append('  <rect id="unpainted" x="300" y="150" width="40" height="30" fill="none"/>')
planted["unpainted"] += 1
parts.append('  <metadata><qx:document version="1"><qx:art ref="guidestray" type="2" attrs="0">'
             '<qx:extra k="guide" v="1"/></qx:art></qx:document></metadata>')
parts.append("</svg>")
parts[0] = parts[0].replace('<svg ', '<svg xmlns:qx="urn:qx:host-document:1" ', 1)
with open(out, "w") as f:
    f.write("\n".join(parts) + "\n")
with open(out.rsplit(".", 1)[0] + ".json", "w") as f:
    json.dump({"planted": planted, "keeps": keeps}, f, indent=1, sort_keys=True)
