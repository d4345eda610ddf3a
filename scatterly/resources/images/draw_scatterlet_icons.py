#!/usr/bin/python3
"""Draws the Scatterlet tool's knob and hue icons (PNGI 1700 to 1787) into scatterlet/.

Run from scatterly/resources/images/ after changing a drawing; the PNGs are kept in the
tree. Two knob families (the scale knob, a ring around a square; the offset knob, a ring
around a dot), each in the five control colours and eight sizes, then the hue button's
colour wheel in the eight sizes; and the Perturb panel's icons (23 x 23, light and
dark, with and without banners) into panel/. Pixels are averaged over a 4 x 4 grid of samples.
"""
import colorsys
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cursors"))
from draw_cursors import write_png  # noqa: E402
SIZES = (16, 20, 24, 28, 32, 40, 48, 56)
COLOURS = ((255, 0, 0), (0, 128, 255), (255, 0, 255), (0, 255, 0), (0, 0, 0))
WHITE = (255, 255, 255)


def sampled(size, colour_at):
    """colour_at(u, v) -> (r, g, b) or None at unit coordinates (-1..1); averaged."""
    def pixel(x, y):
        total, r, g, b = 0, 0, 0, 0
        for i in range(4):
            for j in range(4):
                u = (x + (i + 0.5) / 4) / size * 2 - 1
                v = (y + (j + 0.5) / 4) / size * 2 - 1
                c = colour_at(u, v)
                if c:
                    total += 1
                    r, g, b = r + c[0], g + c[1], b + c[2]
        if not total:
            return (0, 0, 0, 0)
        return (r // total, g // total, b // total, 255 * total // 16)
    return pixel


def knob(colour, centre_mark):
    def at(u, v):
        d = math.hypot(u, v)
        if d > 0.94:
            return None
        if d > 0.62:
            return colour
        if centre_mark(u, v):
            return colour
        return WHITE
    return at


def square_mark(u, v):
    return abs(u) <= 0.24 and abs(v) <= 0.24


def dot_mark(u, v):
    return math.hypot(u, v) <= 0.26


def hue_wheel(u, v):
    d = math.hypot(u, v)
    if d > 0.92:
        return None
    if d < 0.3:
        return WHITE
    r, g, b = colorsys.hsv_to_rgb((math.atan2(-v, u) / (2 * math.pi)) % 1, 1, 1)
    return (int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5))


def perturb_icon(ink, banner):
    """The Perturb panel's icon: a crinkled line across a square outline; with banners the
    square is filled in the product's blue."""
    def at(u, v):
        wave = 0.35 * math.sin(u * 7.5) * math.cos(u * 3.1)
        if abs(v - wave) <= 0.14 and abs(u) <= 0.8:
            return ink
        edge = max(abs(u), abs(v))
        if 0.82 <= edge <= 0.92:
            return ink
        if banner and edge < 0.82:
            return (58, 123, 213)
        return None
    return at


def main():
    panel = os.path.join(HERE, "panel")
    for name, ink, banner in (("PerturbPanelIcon", (64, 64, 64), False),
                              ("PerturbPanelIconBanner", (64, 64, 64), True),
                              ("PerturbPanelIconDark", (220, 220, 220), False),
                              ("PerturbPanelIconBannerDark", (220, 220, 220), True)):
        write_png(os.path.join(panel, name + ".png"), 23, sampled(23, perturb_icon(ink, banner)))
    out = os.path.join(HERE, "scatterlet")
    os.makedirs(out, exist_ok=True)
    for family, (name, mark) in enumerate((("ScaleKnob", square_mark), ("OffsetKnob", dot_mark))):
        for k, size in enumerate(SIZES):
            for c, colour in enumerate(COLOURS):
                write_png(os.path.join(out, "%s%d_%d.png" % (name, size, c)), size,
                          sampled(size, knob(colour, mark)))
    for size in SIZES:
        write_png(os.path.join(out, "Hue%d.png" % size), size, sampled(size, hue_wheel))


if __name__ == "__main__":
    main()
