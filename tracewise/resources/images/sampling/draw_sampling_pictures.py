"""Draws the Dirodava Rido Vod panel's pictures: the mark shown while the sampled gradient is
being worked out again (2202), the mark shown while nothing has been sampled (2200) and the
panel icons (with banners 8682, without 8182). Every picture gets its dark-theme twin at its
number plus 1000. Plain zlib PNG writing, no imaging library. Run from this folder; it writes
the PNG files beside itself and prints the resources.txt lines."""
import math
import struct
import zlib

LINES = []
CLEAR = (0, 0, 0, 0)
INK = {"": (70, 70, 70), "Dark": (210, 210, 210)}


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


def save(number, name, w, h, shape):
    """Writes the light and dark pictures of a shape: a function (x, y, theme) giving a
    coverage 0..1 of the theme's ink or an RGBA tuple."""
    for n, file, theme in ((number, name, ""), (number + 1000, name + "Dark", "Dark")):
        def pixel(x, y, theme=theme):
            v = shape(x, y, theme)
            if isinstance(v, tuple):
                return v
            a = max(0.0, min(1.0, v))
            return (*INK[theme], int(round(a * 255))) if a > 0 else CLEAR
        png(file + ".png", w, h, pixel)
        LINES.append("PNGI   %d    images/sampling/%s.png" % (n, file))


def disc(cx, cy, r):
    """Coverage of a disc, sampled 4 x 4 within the pixel."""
    def cover(x, y):
        inside = 0
        for i in range(4):
            for j in range(4):
                px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
                inside += (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        return inside / 16
    return cover


def segment(x0, y0, x1, y1, half):
    """Coverage of a line of half width `half` from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    def cover(x, y):
        inside = 0
        for i in range(4):
            for j in range(4):
                px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
                qx, qy = x0 + t * dx, y0 + t * dy
                inside += (px - qx) ** 2 + (py - qy) ** 2 <= half * half
        return inside / 16
    return cover


def square_frame(cx, cy, half):
    """A node: a one-pixel square frame of half size `half` about (cx, cy)."""
    def cover(x, y):
        inside = cx - half <= x <= cx + half and cy - half <= y <= cy + half
        core = cx - half < x < cx + half and cy - half < y < cy + half
        return 1.0 if inside and not core else 0.0
    return cover


# ---- 2202: three dots, lighter to darker, while the sampling is worked out again (92 x 20) --

DOTS = [disc(34 + 12 * k, 10, 3.5) for k in range(3)]


def waiting(x, y, t):
    return max(d(x, y) * (0.35 + 0.3 * k) for k, d in enumerate(DOTS))


save(2202, "Waiting", 92, 20, waiting)

# ---- 2200: an empty sampling line, two nodes and a dotted run between them (120 x 20) -----

ENDS = [square_frame(8, 10, 4), square_frame(111, 10, 4)]


def nothing_sampled(x, y, t):
    node = max(e(x, y) for e in ENDS)
    dotted = 0.6 if y in (9, 10) and 14 <= x <= 105 and (x - 14) % 6 < 3 else 0.0
    return max(node, dotted)


save(2200, "NothingSampled", 120, 20, nothing_sampled)

# ---- the panel icons: a ramp with a sampling line across it (20 x 20) -------------------

LINE = segment(3.5, 15.5, 16.5, 4.5, 0.6)
NODES = [square_frame(3, 15, 2), square_frame(16, 4, 2)]


def icon(x, y, t):
    node = max(n(x, y) for n in NODES)
    if node > 0:
        return node
    line = LINE(x, y)
    if line > 0.5:
        return line
    if 2 <= x < 18 and 8 <= y < 12:
        f = (x - 2) / 15
        return (int(240 - 200 * f), int(120 + 60 * math.sin(math.pi * f)), int(40 + 180 * f), 255)
    return line


save(8682, "PanelIcon", 20, 20, icon)
save(8182, "PanelIconPlain", 20, 20, icon)

print("\n".join(LINES))
