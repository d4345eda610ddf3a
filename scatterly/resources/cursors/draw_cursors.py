#!/usr/bin/python3
"""Draws the tools' cursor pictures (1x and 2x) next to this script, pixel by pixel.

Run from scatterly/resources/cursors/ after changing a drawing; the PNGs are kept in the
tree, and ../IDToFile.txt names them with their hot-spot descriptions.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a); straight (not premultiplied) RGBA rows."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(size))
                    for y in range(size))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def crosshair(scale):
    """A thin black cross with a gap at the hot spot (15, 15), edged in white so that it
    reads on any artwork."""
    mid, gap, reach = 15 * scale, 3 * scale, 14 * scale

    def on_arm(d, across, width):
        return gap < abs(d) <= reach and abs(across) <= width

    def pixel(x, y):
        dx, dy = x - mid, y - mid
        core = (scale - 1) // 2
        if on_arm(dx, dy, core) or on_arm(dy, dx, core):
            return (0, 0, 0, 255)
        if on_arm(dx, dy, core + scale) or on_arm(dy, dx, core + scale):
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)

    return pixel


def main():
    for suffix, scale in (("", 1), ("_at_2x", 2)):
        write_png(os.path.join(HERE, "Crosshair" + suffix + ".png"), 32 * scale,
                  crosshair(scale))


if __name__ == "__main__":
    main()
