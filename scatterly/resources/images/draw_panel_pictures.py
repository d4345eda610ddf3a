#!/usr/bin/python3
"""Draws the main panel's pictures with cairo into images/panel/ (light and dark twins).

Run from scatterly/resources/images/ after changing a drawing; the PNGs are kept in the
tree and embedded by resources.txt. Sizes are the panel items' rectangles they fill.
"""
import math
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "panel")

# Ink per theme: the light theme draws dark grey on the panel's light grey, the dark
# theme light grey on dark.
INK = {"": (0.25, 0.25, 0.25), "Dark": (0.85, 0.85, 0.85)}
DIM = {"": (0.65, 0.65, 0.65), "Dark": (0.45, 0.45, 0.45)}
ACCENT = (0.16, 0.45, 0.85)  # the point a picture marks (both themes)
WARN = (0.95, 0.70, 0.10)


def picture(name, w, h, draw):
    for theme in INK:
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        c = cairo.Context(s)
        draw(c, w, h, INK[theme], DIM[theme])
        s.write_to_png(os.path.join(OUT, name + theme + ".png"))


def curve(fn):
    """A distribution's density over the picture's width, with its axis."""
    def draw(c, w, h, ink, dim):
        c.set_source_rgb(*dim)
        c.set_line_width(1)
        c.move_to(4, h - 6.5)
        c.line_to(w - 4, h - 6.5)
        c.stroke()
        if fn is None:
            return
        c.set_source_rgb(*ink)
        c.set_line_width(2)
        top, base = 6, h - 8
        for i in range(0, 101):
            t = i / 100
            x = 4 + t * (w - 8)
            y = base - fn(t) * (base - top)
            (c.move_to if i == 0 else c.line_to)(x, y)
        c.stroke()
    return draw


def gauss(t, mu, sigma):
    return math.exp(-((t - mu) ** 2) / (2 * sigma * sigma))


def orientation(k):
    """A 3 x 3 grid of points, point k (row by row) marked."""
    def draw(c, w, h, ink, dim):
        for i in range(9):
            x, y = 4 + (i % 3) * 7, 4 + (i // 3) * 7
            c.set_source_rgb(*(ACCENT if i == k else dim))
            r = 3 if i == k else 2
            c.rectangle(x - r + 0.5, y - r + 0.5, 2 * r, 2 * r)
            c.fill()
    return draw


def warning(c, w, h, ink, dim):
    c.move_to(w / 2, 0.5)
    c.line_to(w - 0.5, h - 0.5)
    c.line_to(0.5, h - 0.5)
    c.close_path()
    c.set_source_rgb(*WARN)
    c.fill()
    c.set_source_rgb(0, 0, 0)
    c.rectangle(w / 2 - 0.5, 3, 1, 3)
    c.rectangle(w / 2 - 0.5, 7, 1, 1)
    c.fill()


def set_point(c, w, h, ink, dim):
    c.set_source_rgb(*ink)
    c.set_line_width(1)
    cx, cy = w / 2, h / 2
    c.move_to(cx, 0)
    c.line_to(cx, h)
    c.move_to(0, cy)
    c.line_to(w, cy)
    c.stroke()
    c.set_source_rgb(*ACCENT)
    c.arc(cx, cy, 3, 0, 2 * math.pi)
    c.stroke()


def scaling(uniform):
    """Two boxes of one size (uniform) or stretched unevenly, with a link."""
    def draw(c, w, h, ink, dim):
        c.set_source_rgb(*ink)
        c.set_line_width(1)
        c.rectangle(1.5, 3.5, 6, 8)
        c.rectangle(10.5, 3.5, 6, 8) if uniform else c.rectangle(10.5, 1.5, 6, 12)
        c.stroke()
        if uniform:
            c.move_to(7.5, 7.5)
            c.line_to(10.5, 7.5)
            c.stroke()
    return draw


def plus(enabled):
    def draw(c, w, h, ink, dim):
        c.set_source_rgb(*(ink if enabled else dim))
        c.rectangle(w / 2 - 1, 4, 2, h - 8)
        c.rectangle(5, h / 2 - 1, w - 10, 2)
        c.fill()
    return draw


def cross(enabled):
    def draw(c, w, h, ink, dim):
        c.set_source_rgb(*(ink if enabled else dim))
        c.set_line_width(2)
        c.move_to(3, 2)
        c.line_to(w - 3, h - 2)
        c.move_to(w - 3, 2)
        c.line_to(3, h - 2)
        c.stroke()
    return draw


def centre_dot(c, w, h, ink, dim):
    c.set_source_rgb(*ink)
    c.arc(w / 2, h / 2, w / 2 - 0.5, 0, 2 * math.pi)
    c.fill()


def thumb(c, w, h, ink, dim):
    c.move_to(w / 2, 0.5)
    c.line_to(w - 0.5, 5)
    c.line_to(w - 0.5, h - 0.5)
    c.line_to(0.5, h - 0.5)
    c.line_to(0.5, 5)
    c.close_path()
    c.set_source_rgb(1, 1, 1)
    c.fill_preserve()
    c.set_source_rgb(*ink)
    c.set_line_width(1)
    c.stroke()


def preview_arrow(c, w, h, ink, dim):
    c.set_source_rgba(1, 1, 1, 0.85)
    c.move_to(0, h / 2)
    c.line_to(w - 6, h / 2)
    c.set_line_width(2)
    c.stroke()
    c.move_to(w, h / 2)
    c.line_to(w - 6, 1)
    c.line_to(w - 6, h - 1)
    c.close_path()
    c.fill()


def badge(kind):
    """A corner triangle: spot colours get a dot, global colours a plain corner."""
    def draw(c, w, h, ink, dim):
        c.move_to(w, h)
        c.line_to(w, h / 2)
        c.line_to(w / 2, h)
        c.close_path()
        c.set_source_rgb(1, 1, 1)
        c.fill()
        if kind == "spot":
            c.set_source_rgb(0, 0, 0)
            c.arc(w - 3.5, h - 3.5, 1.5, 0, 2 * math.pi)
            c.fill()
    return draw


def panel_icon(banner):
    """A die between two chevrons, as the preview strip's glyph; a bar on top with banners."""
    def draw(c, w, h, ink, dim):
        c.set_source_rgb(*ink)
        c.set_line_width(1)
        c.rectangle(7.5, 7.5, 8, 8)
        c.stroke()
        for x, y in ((9.5, 9.5), (13.5, 13.5), (11.5, 11.5)):
            c.arc(x + 0.5, y + 0.5, 1, 0, 2 * math.pi)
            c.fill()
        for sx in (1, -1):
            ox = 4.5 if sx == 1 else 18.5
            c.move_to(ox + sx * 2, 8)
            c.line_to(ox - sx * 1, 11.5)
            c.line_to(ox + sx * 2, 15)
            c.stroke()
        if banner:
            c.rectangle(3, 2, w - 6, 2)
            c.fill()
    return draw


def main():
    os.makedirs(OUT, exist_ok=True)
    picture("DistributionUniform", 195, 59, curve(lambda t: 0.8))
    picture("DistributionNormal", 195, 59, curve(lambda t: gauss(t, 0.5, 0.15)))
    picture("DistributionLow", 195, 59, curve(lambda t: gauss(t, 0.0, 0.3)))
    picture("DistributionHigh", 195, 59, curve(lambda t: gauss(t, 1.0, 0.3)))
    picture("DistributionOff", 195, 59, curve(None))
    for k in range(9):
        picture("Orientation%d" % (k + 1), 22, 22, orientation(k))
    picture("Warning", 9, 9, warning)
    picture("SetPoint", 13, 15, set_point)
    picture("ScalingUniform", 18, 15, scaling(True))
    picture("ScalingNonuniform", 18, 15, scaling(False))
    picture("Add", 22, 19, plus(True))
    picture("AddDim", 22, 19, plus(False))
    picture("Delete", 15, 13, cross(True))
    picture("DeleteDim", 15, 13, cross(False))
    picture("CentreDot", 7, 7, centre_dot)
    picture("Thumb", 7, 12, thumb)
    picture("PreviewArrow", 14, 7, preview_arrow)
    picture("SpotBadge", 20, 20, badge("spot"))
    picture("GlobalBadge", 20, 20, badge("global"))
    picture("PanelIcon", 23, 23, panel_icon(False))
    picture("PanelIconBanner", 23, 23, panel_icon(True))


if __name__ == "__main__":
    main()
