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


def outlined(inside_core, inside_edge):
    """Black where inside_core(x, y), white where only inside_edge(x, y), else clear."""
    def pixel(x, y):
        if inside_core(x, y):
            return (0, 0, 0, 255)
        if inside_edge(x, y):
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return pixel


def arrow_shape(scale, grow):
    """The pointer arrow with its tip, the hot spot, at (1, 1)."""
    def inside(x, y):
        u, v = x / scale - 1, y / scale - 1
        return (-grow <= u and u <= v * 0.62 + grow and v <= 16 + grow) or \
            (v > 10 and abs(u - (v - 10) * 0.45 - 4) <= 1.2 + grow and v <= 20 + grow)
    return inside


def scatter_base(scale, dots):
    """The pointer arrow with a die face of `dots` pips beside it (the six idle cursors)."""
    pips = {1: [(1, 1)], 2: [(0, 0), (2, 2)], 3: [(0, 0), (1, 1), (2, 2)],
            4: [(0, 0), (2, 0), (0, 2), (2, 2)], 5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)],
            6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)]}[dots]
    core, edge = arrow_shape(scale, 0), arrow_shape(scale, 1)

    def in_die(x, y, grow):
        u, v = x / scale, y / scale
        return 17 - grow <= u <= 29 + grow and 17 - grow <= v <= 29 + grow

    def pip(x, y):
        u, v = x / scale, y / scale
        return any(abs(u - (19.5 + 3.5 * i)) <= 1 and abs(v - (19.5 + 3.5 * j)) <= 1
                   for i, j in pips)

    def pixel(x, y):
        if core(x, y):
            return (0, 0, 0, 255)
        if in_die(x, y, 0):
            return (0, 0, 0, 255) if pip(x, y) else (255, 255, 255, 255)
        if edge(x, y) or in_die(x, y, 1):
            return (0, 0, 0, 255) if in_die(x, y, 1) else (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return pixel


def finger(scale):
    """A pointing hand: a raised finger over a rounded fist, the fingertip at (12, 2)."""
    def shape(grow):
        def inside(x, y):
            u, v = x / scale, y / scale
            tip = 10 - grow <= u <= 14 + grow and 2 - grow <= v <= 16
            fist = 6 - grow <= u <= 24 + grow and 13 - grow <= v <= 27 + grow
            return tip or fist
        return inside
    return outlined(shape(0), shape(1))


def marquee(scale):
    """The crosshair with a dashed square below right of the hot spot (15, 15)."""
    cross = crosshair(scale)

    def pixel(x, y):
        u, v = x / scale, y / scale
        on_square = (19 <= u <= 29 and 19 <= v <= 29) and \
            (u in (19, 29) or v in (19, 29) or abs(u - 19) < 1 or abs(u - 29) < 1 or
             abs(v - 19) < 1 or abs(v - 29) < 1) and int(u + v) % 4 < 2
        if on_square:
            return (0, 0, 0, 255)
        return cross(x, y)
    return pixel


def move(scale):
    """Four arrows out of the hot spot (15, 15)."""
    def shape(grow):
        def inside(x, y):
            u, v = x / scale - 15, y / scale - 15
            for a, b in ((u, v), (v, u)):
                if abs(b) <= 1 + grow and abs(a) <= 11 + grow:
                    return True
                if 7 - grow <= abs(a) <= 13 + grow and abs(b) <= (13 - abs(a)) + grow:
                    return True
            return False
        return inside
    return outlined(shape(0), shape(1))


def main():
    drawings = [("Crosshair", crosshair), ("BrivelFinger", finger), ("SL_Marquee", marquee),
                ("SL_Move", move)]
    drawings += [("SL_Base%02d" % n, lambda scale, n=n: scatter_base(scale, n))
                 for n in range(1, 7)]
    for name, drawing in drawings:
        for suffix, scale in (("", 1), ("_at_2x", 2)):
            write_png(os.path.join(HERE, name + suffix + ".png"), 32 * scale, drawing(scale))


if __name__ == "__main__":
    main()
