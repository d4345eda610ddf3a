#!/usr/bin/env python3
"""Writes Pathmend's messy drawing for the main job: a traced curve, duplicated shapes,
stray single-anchor paths scattered over the page (one of them later locked by the
scenario) and a few two-anchor lines that must survive. Seeded, so every run draws the
same file."""
import math
import random
import sys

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
