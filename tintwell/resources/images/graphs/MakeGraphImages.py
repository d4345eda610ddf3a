"""Draws the pictures of the Curves, Levels, Hue/Saturation and Duotone dialogs into this
folder.

The grid pictures come light and dark under their own ids (the graph chooses one by the
theme and the "BrivelDarkGraphs" preference); the other pictures have a dark twin at
id + 1000, which the dialog manager shows under a dark theme. Plain shapes only, so running
it again gives the same files byte for byte:
python3 tintwell/resources/images/graphs/MakeGraphImages.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from PngCanvas import canvas, rect, save_png  # noqa: E402


def write_png(name, pixels):
    save_png(os.path.join(HERE, name), pixels)


def line(px, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps
        y = y0 + (y1 - y0) * i // steps
        rect(px, x, y, x + 1, y + 1, colour)


# Grids: the graph's curve area starts one pixel inside the picture and is size - 2 wide;
# the lines divide it in 4 (coarse) or 10 (fine) parts, the coarse lines of a fine grid
# kept stronger.
def grid(size, parts, dark):
    px = canvas(size, size)
    inner = size - 2
    weak = (96, 96, 96, 255) if dark else (222, 222, 222, 255)
    strong = (120, 120, 120, 255) if dark else (190, 190, 190, 255)
    for k in range(1, parts):
        at = 1 + inner * k // parts
        colour = strong if parts == 4 or 2 * k == parts else weak
        rect(px, at, 0, at + 1, size, colour)
        rect(px, 0, at, size, at + 1, colour)
    return px


GRIDS = {
    "GraphGridSmall.png": (200, 4, False),  # 2925
    "GraphGridSmallDark.png": (200, 4, True),  # 2927
    "GraphGridLarge.png": (256, 4, False),  # 2929
    "GraphGridLargeDark.png": (256, 4, True),  # 2931
    "GraphGridSmallFine.png": (200, 10, False),  # 2988
    "GraphGridSmallFineDark.png": (200, 10, True),  # 2990
    "GraphGridLargeFine.png": (256, 10, False),  # 2992
    "GraphGridLargeFineDark.png": (256, 10, True),  # 2994
}


def ink(dark):
    return (225, 225, 225, 255) if dark else (40, 40, 40, 255)


# The mode buttons: a smooth curve (2913) and a pencil (2915), 19 x 19.
def curve_mode(dark):
    px = canvas(19, 19)
    c = ink(dark)
    points = [(2, 16), (5, 15), (8, 12), (10, 8), (13, 4), (16, 2)]
    for (a, b), (d, e) in zip(points, points[1:]):
        line(px, a, b, d, e, c)
    for x, y in ((2, 16), (10, 8), (16, 2)):
        rect(px, x - 1, y - 1, x + 2, y + 2, c)
    return px


def pencil_mode(dark):
    px = canvas(19, 19)
    c = ink(dark)
    for i in range(11):
        rect(px, 5 + i, 13 - i, 7 + i, 15 - i, c)
    line(px, 2, 17, 5, 14, c)
    rect(px, 15, 2, 17, 4, (200, 60, 60, 255))
    return px


# The input ramp's arrows, 11 x 7: pointing right (black to white, 2923) and left (2921),
# an outlined shaft and head so that they show on both ends of the ramp.
def arrow(right, dark):
    px = canvas(11, 7)
    c = ink(not dark)
    edge = ink(dark)
    rect(px, 0, 2, 8, 5, edge)
    for i in range(4):
        rect(px, 7 + i, i, 8 + i, 7 - i, edge)
    rect(px, 1, 3, 8, 4, c)
    rect(px, 8, 2, 9, 5, c)
    if not right:
        px = [list(reversed(row)) for row in px]
    return px


# The knobs, 9 x 8 triangles pointing up, black (2939), gray (2941) and white (2943).
def knob(gray, dark):
    px = canvas(9, 8)
    edge = (150, 150, 150, 255) if dark else (0, 0, 0, 255)
    for y in range(8):
        half = (y + 1) // 2
        rect(px, 4 - half, y, 5 + half, y + 1, edge)
        if 0 < y < 7 and half > 0:
            rect(px, 5 - half, y, 4 + half, y + 1, (gray, gray, gray, 255))
    return px


# The histogram's stand-in when there is nothing to show (2945): bars struck through.
def histogram_invalid(dark):
    px = canvas(48, 32)
    c = (120, 120, 120, 255) if dark else (170, 170, 170, 255)
    for i, h in enumerate((6, 12, 20, 26, 16, 9, 4)):
        rect(px, 4 + 6 * i, 30 - h, 8 + 6 * i, 30, c)
    red = (200, 50, 50, 255)
    for i in range(30):
        rect(px, 9 + i, 1 + i, 11 + i, 2 + i, red)
    return px


# The Duotone graph's grid (2984, dark 2986): 165 x 165, tenths of the tint both ways.
def duotone_grid(dark):
    px = canvas(165, 165)
    c = (96, 96, 96, 255) if dark else (215, 215, 215, 255)
    for k in range(1, 10):
        at = 1 + 162 * k // 10
        rect(px, at, 0, at + 1, 165, c)
        rect(px, 0, at, 165, at + 1, c)
    return px


# The Duotone graph's buttons, 17 x 17: flips (2961 vertical, 2963 horizontal) and the three
# preset curves (2959 linear 0 to 100, 2957 inverse, 2955 full strength).
def curve_button(kind, dark):
    px = canvas(17, 17)
    c = ink(dark)
    if kind == "linear":
        line(px, 2, 14, 14, 2, c)
    elif kind == "inverse":
        line(px, 2, 2, 14, 14, c)
    elif kind == "full":
        rect(px, 2, 2, 15, 3, c)
    elif kind == "flipv":
        rect(px, 8, 2, 9, 15, c)
        for i in range(3):
            rect(px, 8 - i, 2 + i, 9 + i, 3 + i, c)
            rect(px, 8 - i, 14 - i, 9 + i, 15 - i, c)
    else:
        rect(px, 2, 8, 15, 9, c)
        for i in range(3):
            rect(px, 2 + i, 8 - i, 3 + i, 9 + i, c)
            rect(px, 14 - i, 8 - i, 15 - i, 9 + i, c)
    return px


# The ink list's check boxes, 16 x 16: off (2965) and on (2967).
def list_check(on, dark):
    px = canvas(16, 16)
    edge = (150, 150, 150, 255) if dark else (90, 90, 90, 255)
    frame_colour = edge
    rect(px, 1, 1, 15, 2, frame_colour)
    rect(px, 1, 14, 15, 15, frame_colour)
    rect(px, 1, 1, 2, 15, frame_colour)
    rect(px, 14, 1, 15, 15, frame_colour)
    if on:
        c = ink(dark)
        for i in range(4):
            rect(px, 4 + i, 7 + i, 6 + i, 9 + i, c)
        for i in range(5):
            rect(px, 8 + i, 9 - 2 * i, 10 + i, 11 - 2 * i, c)
    return px


# The colour bar's handles, 8 pixels high: the sustain's ends (2933, a bar 4 wide), the
# rising ramp's start (2935, a left half 5 wide) and the falling ramp's end (2937, a right
# half 5 wide).
def bar_handle(kind, dark):
    width = 4 if kind == "bar" else 5
    px = canvas(width, 8)
    face = (255, 255, 255, 255) if not dark else (235, 235, 235, 255)
    edge = (40, 40, 40, 255)
    rect(px, 0, 0, width, 8, edge)
    if kind == "bar":
        rect(px, 1, 1, 3, 7, face)
    elif kind == "left":
        for y in range(1, 7):
            rect(px, 1 + max(0, 3 - y), y, 4, y + 1, face)
    else:
        for y in range(1, 7):
            rect(px, 1, y, 4 - max(0, 3 - y), y + 1, face)
    return px


def main():
    for name, (size, parts, dark) in GRIDS.items():
        write_png(name, grid(size, parts, dark))
    for suffix, dark in (("", False), ("Dark", True)):
        write_png("ModeCurve%s.png" % suffix, curve_mode(dark))
        write_png("ModePencil%s.png" % suffix, pencil_mode(dark))
        write_png("InputArrowW2B%s.png" % suffix, arrow(False, dark))
        write_png("InputArrowB2W%s.png" % suffix, arrow(True, dark))
        write_png("SliderBlack%s.png" % suffix, knob(0, dark))
        write_png("SliderGray%s.png" % suffix, knob(128, dark))
        write_png("SliderWhite%s.png" % suffix, knob(255, dark))
        write_png("HistogramInvalid%s.png" % suffix, histogram_invalid(dark))
        for kind, name in (("full", "CurveFull"), ("inverse", "CurveInverse"), ("linear", "CurveLinear"),
                           ("flipv", "FlipVertical"), ("fliph", "FlipHorizontal")):
            write_png("%s%s.png" % (name, suffix), curve_button(kind, dark))
        write_png("ListCheckOff%s.png" % suffix, list_check(False, dark))
        write_png("ListCheckOn%s.png" % suffix, list_check(True, dark))
        for kind, name in (("bar", "BarHandleSustain"), ("left", "BarHandleLeft"), ("right", "BarHandleRight")):
            write_png("%s%s.png" % (name, suffix), bar_handle(kind, dark))
    write_png("DuotoneGraphGrid.png", duotone_grid(False))
    write_png("DuotoneGraphGridDark.png", duotone_grid(True))


if __name__ == "__main__":
    main()
