"""Draws the Gradient Foundry's pictures: the command buttons (each with its dimmed twin),
the pocket area's borders, buttons and arrows, the ramp's midpoint diamonds and the mark for
gradients the panel does not edit, the section headings, the divider, the slider knob, the
swatch highlight frames, the lines help illustration and the panel icons. Every picture gets
its dark-theme twin at its number plus 1000. Plain zlib PNG writing, no imaging library.
Run from this folder; it writes the PNG files beside itself and prints the resources.txt
lines."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from picturekit import CLEAR, disc, frame, INK, LINES, poly, rect, save, union, use  # noqa: E402

use("foundry")


def stops_row(y, xs):
    """Stop markers (small house shapes) at the given x positions, top at y."""
    return union(*[poly((x - 3, y + 3), (x, y), (x + 3, y + 3), (x + 3, y + 8), (x - 3, y + 8))
                   for x in xs])


BAR = rect(5, 8, 29, 11)  # the ramp line the button glyphs stand on


# A 5 x 7 capital font for the section headings.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    " ": ["000", "000", "000", "000", "000", "000", "000"],
}


def heading(text):
    def shape(x, y, w, h, t):
        cx = 2
        for ch in text:
            g = FONT[ch]
            gw = len(g[0])
            if cx <= x < cx + gw and 5 <= y < 12 and g[y - 5][x - cx] == "1":
                return 1.0
            cx += gw + 1
        return 1.0 if y == 15 and cx + 3 <= x < w - 2 else 0.0
    return shape


# ---- the command buttons (34 x 32; the ramp line with stops and a sign) ----------------

BUTTONS = [
    (2126, 2128, "Distribute", 34, 32, union(BAR, stops_row(13, [7, 17, 27]),
                                               rect(9, 25, 15, 26), rect(19, 25, 25, 26))),
    (2824, 2826, "Reverse", 35, 32, union(BAR, poly((6, 20), (12, 16), (12, 24)),
                                            poly((29, 20), (23, 16), (23, 24)),
                                            rect(12, 19, 23, 21))),
    (2820, 2822, "SnapGrid", 34, 32, union(BAR, *[rect(x, 14, x + 1, 26) for x in (6, 12, 18,
                                                                                   24, 28)])),
    (2802, 2804, "Crop", 34, 32, union(BAR, frame(9, 13, 25, 26), stops_row(13, [9, 25]))),
    (2806, 2808, "Mirror", 34, 32, union(BAR, rect(16, 12, 18, 28), poly((6, 20), (14, 15),
                                                                          (14, 25)),
                                         poly((28, 20), (20, 15), (20, 25)))),
    (2794, 2796, "MoveLeft", 34, 22, union(poly((9, 11), (17, 5), (17, 17)),
                                            rect(17, 9, 26, 13))),
    (2798, 2800, "MoveRight", 34, 22, union(poly((25, 11), (17, 5), (17, 17)),
                                             rect(8, 9, 17, 13))),
    (2114, 2116, "RotateLeft", 34, 32, union(BAR, disc(17, 20, 7, 5.5), poly((8, 17), (13, 17),
                                                                             (10, 23)))),
    (2118, 2120, "RotateRight", 34, 32, union(BAR, disc(17, 20, 7, 5.5), poly((26, 17),
                                                                              (21, 17),
                                                                              (24, 23)))),
    (2122, 2124, "Randomize", 34, 32, union(BAR, *[rect(x, y, x + 3, y + 3) for x, y in
                                                    ((8, 14), (15, 21), (22, 15), (11, 24),
                                                     (24, 23))])),
    (2828, 2830, "SelectAll", 35, 32, union(BAR, stops_row(13, [8, 17, 26]),
                                              rect(5, 25, 30, 27))),
    (2832, 2834, "SelectInverse", 35, 32, union(BAR, stops_row(13, [8, 26]),
                                                  frame(14, 13, 21, 22))),
    (2836, 2838, "SelectPrevious", 35, 32, union(BAR, poly((8, 20), (16, 14), (16, 26)),
                                                   stops_row(13, [24]))),
    (2840, 2842, "SelectNext", 35, 32, union(BAR, poly((27, 20), (19, 14), (19, 26)),
                                               stops_row(13, [10]))),
    (2844, 2846, "SelectSameColor", 35, 32, union(BAR, disc(12, 20, 4), disc(23, 20, 4))),
    (2848, 2850, "SelectSameOpacity", 35, 32, union(BAR, disc(12, 20, 4, 2.5),
                                                      disc(23, 20, 4, 2.5))),
    (2000, 2002, "Delete", 23, 22, union(rect(6, 5, 17, 7), rect(10, 3, 13, 5),
                                         frame(7, 8, 16, 19))),
    # The pocket area's buttons: store (an arrow into the pocket) and insert (out of it).
    (2040, 2042, "PocketStore", 18, 24, poly((3, 12), (10, 6), (10, 9), (15, 9), (15, 15),
                                            (10, 15), (10, 18))),
    (2044, 2046, "PocketInsert", 18, 24, poly((15, 12), (8, 6), (8, 9), (3, 9), (3, 15),
                                             (8, 15), (8, 18))),
    # The scroll arrows of the pocket area and the swatch strip.
    (2810, 2812, "ArrowUp", 16, 14, poly((3, 10), (8, 4), (13, 10))),
    (2814, 2816, "ArrowDown", 16, 14, poly((3, 4), (8, 10), (13, 4))),
]
for number, dimmed, name, w, h, shape in BUTTONS:
    save(number, name, w, h, shape, dimmed)


# ---- the pocket borders: a frame round every pocket of two or four rows -----------------

def pocket_border(rows):
    frames = [frame(36 + 173 * c - 9 - 1, 14 + 26 * r - 2 - 1, 36 + 173 * c - 9 + 107,
                    14 + 26 * r - 2 + 23) for r in range(rows) for c in range(3)]
    return union(*frames)


save(2048, "PocketBorder", 500, 2 * 26 + 8, pocket_border(2))
save(2050, "PocketBorderTall", 500, 4 * 26 + 8, pocket_border(4))

# ---- the ramp ---------------------------------------------------------------------------

save(2776, "Midpoint", 9, 9, poly((4.5, 0.5), (8.5, 4.5), (4.5, 8.5), (0.5, 4.5)))
save(2778, "MidpointSelected", 9, 9,
     lambda x, y, w, h, t: (200, 40, 40, 255) if abs(x - 4) + abs(y - 4) <= 4 else CLEAR)


def several(x, y, w, h, t):
    # Three small ramps side by side: the selection holds gradients the panel does not edit.
    for k in range(3):
        x0 = 4 + 50 * k
        if x0 <= x < x0 + 44 and 4 <= y < 12:
            g = int(40 + 180 * (x - x0) / 43)
            if t.startswith("Dark"):
                g = 255 - g
            return (g, g, g, 255)
    return CLEAR


save(2052, "SeveralGradients", 152, 16, several)

# ---- headings, divider, knob, highlights ------------------------------------------------

save(2780, "HeadingSelect", 120, 18, heading("SELECT"))
save(2782, "HeadingPositions", 120, 18, heading("ADJUST POSITIONS"))
save(2784, "HeadingAdjustColors", 120, 18, heading("ADJUST COLORS"))
save(2786, "HeadingSetColors", 120, 18, heading("SET COLORS"))
save(2792, "Divider", 2, 160, lambda x, y, w, h, t: 0.6 if x == 0 else 0.0)
save(2818, "SliderKnob", 9, 7, poly((4.5, 0), (9, 7), (0, 7)))
save(2852, "SwatchHighlight", 14, 14, frame(0, 0, 14, 14, 2))
save(2854, "SwatchHighlightCustom", 14, 14,
     lambda x, y, w, h, t: (frame(0, 0, 14, 14, 2)(x, y, w, h, t) or
                            (1.0 if x >= 10 and y >= 10 else 0.0)))


# ---- the lines help: five vertical lines above the gradient they build ------------------

LINE_COLOURS = [(230, 40, 40), (240, 200, 30), (40, 170, 60), (40, 90, 220), (150, 60, 180)]


def lines_help(x, y, w, h, t):
    xs = [30 + 75 * k for k in range(5)]
    for k, lx in enumerate(xs):
        if lx - 1 <= x <= lx + 1 and 6 <= y < 50:
            return (*LINE_COLOURS[k], 255)
    if 62 <= y < 84 and 30 <= x <= 330:
        u = (x - 30) / 75
        k = min(3, int(u))
        f = u - k
        a, b = LINE_COLOURS[k], LINE_COLOURS[k + 1]
        return tuple(int(a[i] + (b[i] - a[i]) * f) for i in range(3)) + (255,)
    if 54 <= y < 58 and x in (180, 181):
        return (*INK["Dark" if t.startswith("Dark") else ""], 255)
    return CLEAR


save(2150, "LinesHelp", 360, 90, lines_help)

# ---- the panel icons (with banners 8672, without 8172) ----------------------------------


def icon(x, y, w, h, t):
    if 3 <= x < 17 and 7 <= y < 13:
        g = int(30 + 200 * (x - 3) / 13)
        return (g, 30, 200 - g // 2, 255)
    return frame(2, 6, 18, 14)(x, y, w, h, t)


save(8672, "PanelIcon", 20, 20, icon)
save(8172, "PanelIconPlain", 20, 20, icon)

print("\n".join(LINES))
