"""Draws the SnapActs pictures: the preferences button's gear-like dot (light and dimmed),
the panel icons with and without banners, and the configuration dialog's arrows, each with
its dark-theme twin. Plain zlib PNG writing, no imaging library."""
import struct
import zlib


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


def disc(cx, cy, r, ink, hole=0):
    def pixel(x, y):
        d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
        return (*ink, 255) if hole <= d <= r else (0, 0, 0, 0)
    return pixel


def arrow(w, h, ink, direction):
    # A filled triangle pointing right, left, up or down across the square.
    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if direction == "left":
            u = 1 - u
        if direction in ("up", "down"):
            u, v = (v, u) if direction == "down" else (1 - v, u)
        inside = 0.25 <= u <= 0.8 and abs(v - 0.5) <= (0.8 - u) * 0.55
        return (*ink, 255) if inside else (0, 0, 0, 0)
    return pixel


LIGHT, DARK, DIM, DIMDARK = (70, 70, 70), (210, 210, 210), (170, 170, 170), (100, 100, 100)
for name, ink in (("UTPrefs", LIGHT), ("UTPrefsDark", DARK), ("UTPrefsDim", DIM),
                  ("UTPrefsDimDark", DIMDARK)):
    png(name + ".png", 21, 19, disc(10.5, 9.5, 6, ink, 2.5))
for name, ink in (("UTPanelIcon", LIGHT), ("UTPanelIconDark", DARK),
                  ("UTPanelIconPB", (40, 120, 70)), ("UTPanelIconPBDark", (120, 200, 150))):
    png(name + ".png", 20, 20, disc(10, 10, 8, ink, 4))
for base, size, direction in (("UTButtonAddOp", 52, "right"), ("UTButtonRemoveOp", 52, "left"),
                              ("UTButtonRaiseOp", 24, "up"), ("UTButtonLowerOp", 24, "down")):
    for suffix, ink in (("", LIGHT), ("Dark", DARK), ("Dim", DIM), ("DimDark", DIMDARK)):
        png(base + suffix + ".png", size, size, arrow(size, size, ink, direction))
