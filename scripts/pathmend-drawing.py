#!/usr/bin/env python3
"""Writes Pathmend's messy drawing for the main job: a traced curve, duplicated shapes,
stray single-anchor paths scattered over the page (one of them later locked by the
scenario) and a few two-anchor lines that must survive. Seeded, so every run draws the
same file.

With --traced FILE it writes the traced drawing instead: 80 outlines of 100 to 400
anchors, dense samples of circles, ellipses, S and C strokes and a rectangle whose edges
carry collinear anchors, with 0.01 pt of noise, for Super Smart Remove Points."""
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
parts.append("</svg>")
with open(out, "w") as f:
    f.write("\n".join(parts) + "\n")
