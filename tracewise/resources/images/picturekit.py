"""What the TracewiseNeo picture scripts share: plain zlib PNG writing (no imaging library),
the light, dark and dimmed twins of a picture with its resources.txt lines, and the shapes
they are drawn from (each a function (x, y, w, h, theme) -> coverage 0..1).

A script names its folder (`use("foundry")`), draws with `save`, and prints `LINES`."""
import math
import struct
import zlib

LINES = []
FOLDER = [""]


def use(folder):
    """The folder below images/ that the resources.txt lines name."""
    FOLDER[0] = folder


def png(path, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)
INK = {"": (70, 70, 70), "Dark": (210, 210, 210), "Dim": (175, 175, 175),
       "DimDark": (95, 95, 95)}


def save(number, name, w, h, shape, dimmed=None):
    """Writes the light and dark pictures (and, with `dimmed`, the dimmed pair at that
    number) of a shape: a function (x, y, w, h, theme) -> coverage 0..1 or an RGBA tuple."""
    variants = [(number, name, "", INK[""]), (number + 1000, name + "Dark", "Dark", INK["Dark"])]
    if dimmed is not None:
        variants += [(dimmed, name + "Dim", "Dim", INK["Dim"]),
                     (dimmed + 1000, name + "DimDark", "DimDark", INK["DimDark"])]
    for n, file, theme, ink in variants:
        def pixel(x, y, ink=ink, theme=theme):
            v = shape(x, y, w, h, theme)
            if isinstance(v, tuple):
                return v
            a = max(0.0, min(1.0, v))
            return (*ink, int(round(a * 255))) if a > 0 else CLEAR
        png(file + ".png", w, h, pixel)
        LINES.append("PNGI   %d    images/%s/%s.png" % (n, FOLDER[0], file))


def in_poly(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def poly(*pts):
    return lambda x, y, w, h, t: 1.0 if in_poly(x + 0.5, y + 0.5, pts) else 0.0


def union(*shapes):
    return lambda x, y, w, h, t: max(s(x, y, w, h, t) for s in shapes)


def rect(x0, y0, x1, y1):
    return lambda x, y, w, h, t: 1.0 if x0 <= x < x1 and y0 <= y < y1 else 0.0


def frame(x0, y0, x1, y1, width=1):
    return lambda x, y, w, h, t: 1.0 if (x0 <= x < x1 and y0 <= y < y1 and not (
        x0 + width <= x < x1 - width and y0 + width <= y < y1 - width)) else 0.0


def disc(cx, cy, r, hole=0.0):
    def shape(x, y, w, h, t):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        return 1.0 if hole <= d <= r else 0.0
    return shape
