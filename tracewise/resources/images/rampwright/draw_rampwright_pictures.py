"""Draws the Rampwright panel's pictures: the fill and stroke selection boxes of its source
item, the origin and set-point icons, the set-angle and change-angle icons, the aspect
ratio icon (each with its dimmed twin), the matrix warning and the panel icons. Every
picture gets its dark-theme twin at its number plus 1000. Plain zlib PNG writing, no
imaging library. Run from this folder; it writes the PNG files beside itself and prints the
resources.txt lines."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from picturekit import CLEAR, disc, frame, in_poly, LINES, poly, rect, save, union, use  # noqa: E402

use("rampwright")


def ellipse(cx, cy, rx, ry, width=1.2):
    def shape(x, y, w, h, t):
        d = math.hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry)
        return 1.0 if abs(d - 1) * min(rx, ry) <= width / 2 else 0.0
    return shape


def line(x0, y0, x1, y1, width=1.2):
    def shape(x, y, w, h, t):
        px, py = x + 0.5, y + 0.5
        dx, dy = x1 - x0, y1 - y0
        u = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
        return 1.0 if math.hypot(px - x0 - u * dx, py - y0 - u * dy) <= width / 2 else 0.0
    return shape


# ---- the source item's selection boxes (the fill's 100 wide, the stroke's 117) -----------

save(2100, "FillBox", 100, 24, frame(0, 0, 100, 24))
save(2102, "StrokeBox", 117, 24, frame(0, 0, 117, 24))

# ---- the icons --------------------------------------------------------------------------

# The origin: a crosshair in a ring (25 x 25).
save(2104, "Origin", 25, 25, union(disc(12.5, 12.5, 7, 5.8), rect(12, 2, 13, 23), rect(2, 12, 23, 13)),
     2106)
# The set point: an arrow pointing at a dot (13 x 15).
save(2108, "SetPoint", 13, 15, union(poly((1, 1), (9, 7), (5, 8), (7, 13), (5, 14), (3, 9), (1, 11)),
                                      disc(10.5, 12.5, 2)), 2110)
# The set angle: two rays with an arc between them (21 x 21).
ARC = lambda r: (lambda x, y, w, h, t: 1.0 if (abs(math.hypot(x + 0.5 - 3, 17.5 - y - 0.5) - r)
                                                <= 0.6 and x + 0.5 > 3 and y + 0.5 < 17.5 and
                                                math.atan2(17.5 - y - 0.5, x + 0.5 - 3) <= 0.8)
                 else 0.0)
save(2132, "SetAngle", 21, 21, union(line(3, 17.5, 19, 17.5), line(3, 17.5, 15, 5), ARC(9)), 2134)
# The change angle: the same rays with an arrowhead on the arc.
save(2136, "ChangeAngle", 21, 21, union(line(3, 17.5, 19, 17.5), line(3, 17.5, 15, 5), ARC(9),
                                        poly((8.5, 8), (13, 9), (10, 12.5))), 2138)
# The aspect ratio: a flattened ring inside a square's corners (21 x 21).
save(2140, "Aspect", 21, 21, union(ellipse(10.5, 10.5, 8.5, 4.5), rect(2, 2, 6, 3), rect(2, 2, 3, 6),
                                    rect(15, 18, 19, 19), rect(18, 15, 19, 19)), 2142)


# The matrix warning: a yellow triangle with its exclamation mark (34 x 20).
def warning(x, y, w, h, t):
    px, py = x + 0.5, y + 0.5
    if in_poly(px, py, [(17, 1), (27, 19), (7, 19)]):
        if 16 <= x < 18 and (6 <= y < 13 or 15 <= y < 17):
            return (30, 30, 30, 255)
        if in_poly(px, py, [(17, 2.5), (25.7, 18.2), (8.3, 18.2)]):
            return (245, 200, 40, 255)
        return (150, 110, 10, 255)
    return CLEAR


save(2112, "MatrixWarning", 34, 20, warning)


# ---- the panel icons (with banners 8674, without 8174) ----------------------------------

def icon(x, y, w, h, t):
    if 3 <= x < 17 and 7 <= y < 13:
        g = int(30 + 200 * (x - 3) / 13)
        return (200 - g // 2, g, 60, 255)
    return union(frame(2, 6, 18, 14), disc(4, 10, 2.5, 1.4))(x, y, w, h, t)


save(8674, "PanelIcon", 20, 20, icon)
save(8174, "PanelIconPlain", 20, 20, icon)

print("\n".join(LINES))
