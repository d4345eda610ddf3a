"""Draws the Output Preview dialog's pan pad pictures into images/ (PanPad0.png .. PanPad8.png).

Picture 16255 + 3 x (vertical + 1) + (horizontal + 1): a 30 x 30 pad of eight arrows around a
dot, the arrow of the pressed direction (or the dot, for none) dark. Running it again gives
the same files byte for byte: python3 huefinder/resources/MakePanImages.py
"""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SIZE = 30


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(name, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def inside_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((px, py), a, b), side((px, py), b, c), side((px, py), c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def arrow(dx, dy):
    """The triangle of the arrow pointing along (dx, dy) in its third of the pad."""
    cx, cy = 15 + dx * 10, 15 + dy * 10
    if dx and dy:
        tip = (cx + dx * 3.5, cy + dy * 3.5)
        return (tip, (cx - dx * 3.5, cy + dy * 3.5), (cx + dx * 3.5, cy - dy * 3.5))
    if dx:
        return ((cx + dx * 4, cy), (cx - dx * 3, cy - 4), (cx - dx * 3, cy + 4))
    return ((cx, cy + dy * 4), (cx - 4, cy - dy * 3), (cx + 4, cy - dy * 3))


def pad(h, v):
    light, dark, frame, back = (150, 150, 150, 255), (40, 40, 40, 255), (110, 110, 110, 255), (
        240, 240, 240, 255)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            colour = back
            if x in (0, SIZE - 1) or y in (0, SIZE - 1):
                colour = frame
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if dx == 0 and dy == 0:
                        hit = (px - 15) ** 2 + (py - 15) ** 2 <= 9
                    else:
                        hit = inside_triangle(px, py, *arrow(dx, dy))
                    if hit:
                        colour = dark if (dx, dy) == (h, v) else light
            row.append(colour)
        rows.append(row)
    return rows


for v in (-1, 0, 1):
    for h in (-1, 0, 1):
        write_png("PanPad%d.png" % (3 * (v + 1) + (h + 1)), pad(h, v))
