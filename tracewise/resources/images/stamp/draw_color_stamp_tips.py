#!/usr/bin/env python3
"""Draws the Color Stamp tips picture (700 x 516): on the left, a row of shapes over a
colourful picture, both selected, the picture at the back; on the right, the shapes filled
with the mean colour of the picture under each. Plain Python (zlib) so that it runs
anywhere; run it after changing the drawing and keep the PNG in the tree."""
import math
import struct
import zlib

W, H = 700, 516


def source(x, y):
    """The sample picture: a smooth colour field."""
    r = 0.5 + 0.5 * math.sin(x / 60.0)
    g = 0.5 + 0.5 * math.sin(y / 45.0 + 1.0)
    b = 0.5 + 0.5 * math.cos((x + y) / 80.0)
    return (int(255 * r), int(255 * g), int(255 * b))


def main():
    px = [[(236, 236, 236)] * W for _ in range(H)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            row = px[y]
            for x in range(max(0, x0), min(W, x1)):
                row[x] = colour

    def frame(x0, y0, x1, y1, colour, width=2):
        rect(x0, y0, x1, y0 + width, colour)
        rect(x0, y1 - width, x1, y1, colour)
        rect(x0, y0, x0 + width, y1, colour)
        rect(x1 - width, y0, x1, y1, colour)

    left, top, size, cell, gap = 20, 108, 300, 54, 5
    # Left: the picture with the shapes' outlines over it (selected, in the selection blue).
    for y in range(top, top + size):
        for x in range(left, left + size):
            px[y][x] = source(x - left, y - top)
    blue = (40, 110, 230)
    for i in range(5):
        for j in range(5):
            x0, y0 = left + 5 + j * (cell + gap), top + 5 + i * (cell + gap)
            frame(x0, y0, x0 + cell, y0 + cell, blue, 2)
    # The arrow between the two halves.
    for k in range(30):
        rect(332 + k, 255, 333 + k, 261, (90, 90, 90))
    for k in range(14):
        rect(362 + k, 244 + k, 363 + k, 272 - k, (90, 90, 90))
    # Right: each shape filled with the picture's mean under it.
    right = 380
    for i in range(5):
        for j in range(5):
            x0, y0 = 5 + j * (cell + gap), 5 + i * (cell + gap)
            sums, n = [0, 0, 0], 0
            for y in range(y0, y0 + cell):
                for x in range(x0, x0 + cell):
                    c = source(x, y)
                    sums = [s + v for s, v in zip(sums, c)]
                    n += 1
            mean = tuple(s // n for s in sums)
            rect(right + x0, top + y0, right + x0 + cell, top + y0 + cell, mean)
    frame(left - 1, top - 1, left + size + 1, top + size + 1, (120, 120, 120), 1)
    frame(right - 1, top - 1, right + size + 1, top + size + 1, (120, 120, 120), 1)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open("ColorStampTips.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
