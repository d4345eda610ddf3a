"""Draws the pictures of the Halftone dialogs into this folder: the origin grid (one
picture per chosen anchor cell), the scale link toggle, the separation list's move buttons
and its swatch marks, and the symbol-variants tips. Plain shapes only, so running it again
gives the same files byte for byte:
python3 tintwell/resources/images/halftone/MakeHalftoneImages.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from PngCanvas import canvas, rect, save_png  # noqa: E402

INK = (40, 40, 40, 255)
FAINT = (150, 150, 150, 255)
PAPER = (250, 250, 250, 255)
MARK = (0, 120, 215, 255)


def write_png(name, pixels):
    save_png(os.path.join(HERE, name), pixels)


def frame(px, x0, y0, x1, y1, colour):
    rect(px, x0, y0, x1, y0 + 1, colour)
    rect(px, x0, y1 - 1, x1, y1, colour)
    rect(px, x0, y0, x0 + 1, y1, colour)
    rect(px, x1 - 1, y0, x1, y1, colour)


def origin_grid(column, row):
    # 22 x 22: three cells of 7 with a one-pixel gap; the chosen cell filled.
    px = canvas(22, 22)
    for r in range(3):
        for c in range(3):
            x0, y0 = 1 + 7 * c, 1 + 7 * r
            if (c, r) == (column, row):
                rect(px, x0, y0, x0 + 6, y0 + 6, MARK)
            else:
                rect(px, x0, y0, x0 + 6, y0 + 6, PAPER)
                frame(px, x0, y0, x0 + 6, y0 + 6, FAINT)
    return px


def link(state):
    # 20 x 20: two chain links, joined when on; grey when disabled.
    colour = {"off": FAINT, "on": INK, "disabled": (200, 200, 200, 255)}[state]
    px = canvas(20, 20)
    frame(px, 6, 1, 14, 9, colour)
    frame(px, 6, 11, 14, 19, colour)
    if state == "on":
        rect(px, 9, 6, 11, 14, colour)
    return px


def move(up, enabled):
    # 16 x 16: a triangle pointing up or down.
    colour = INK if enabled else (190, 190, 190, 255)
    px = canvas(16, 16)
    for i in range(6):
        y = 4 + i if up else 11 - i
        rect(px, 7 - i, y, 9 + i, y + 1, colour)
    return px


def swatch_mark(registration):
    # 20 x 14 over a separation's swatch: a target for registration, a dot for a spot ink.
    px = canvas(20, 14)
    if registration:
        rect(px, 9, 1, 11, 13, INK)
        rect(px, 3, 6, 17, 8, INK)
        frame(px, 6, 3, 14, 11, INK)
    else:
        rect(px, 13, 7, 19, 13, PAPER)
        rect(px, 14, 8, 18, 12, INK)
    return px


def variant_tips():
    # 640 x 760: three symbols, each with its variants stepping from light to dark below.
    px = canvas(640, 760, PAPER)
    frame(px, 0, 0, 640, 760, FAINT)
    for s in range(3):
        x0 = 60 + 200 * s
        rect(px, x0, 60, x0 + 120, 180, INK)
        for v in range(4):
            g = 60 + 45 * v
            y0 = 240 + 125 * v
            rect(px, x0 + 20, y0, x0 + 100, y0 + 80, (g, g, g, 255))
    return px


def linear_mode():
    # 16 x 16: a polyline of straight segments through three points.
    px = canvas(16, 16)
    for i in range(7):
        rect(px, 2 + i, 13 - i, 3 + i, 14 - i, INK)
    for i in range(6):
        rect(px, 8 + i, 7 - i // 2, 9 + i, 8 - i // 2, INK)
    return px


def main():
    for row in range(3):
        for column in range(3):
            write_png("Origin%d%d.png" % (column, row), origin_grid(column, row))
    write_png("LinkOff.png", link("off"))
    write_png("LinkOn.png", link("on"))
    write_png("LinkDisabled.png", link("disabled"))
    write_png("MoveUp.png", move(True, True))
    write_png("MoveUpDisabled.png", move(True, False))
    write_png("MoveDown.png", move(False, True))
    write_png("MoveDownDisabled.png", move(False, False))
    write_png("RegistrationMark.png", swatch_mark(True))
    write_png("SpotMark.png", swatch_mark(False))
    write_png("VariantTips.png", variant_tips())
    write_png("LinearMode.png", linear_mode())


if __name__ == "__main__":
    main()
