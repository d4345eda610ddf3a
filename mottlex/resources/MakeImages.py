"""Draws Mottlex's sample textures and the Texture panel's pictures into images/.

Every picture is made here from a seeded generator and a few shapes, so running it again
gives the same files byte for byte: python3 mottlex/resources/MakeImages.py
The samples carry the library's text chunks ("repeating", "blendmode", iTXt "category").
"""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(name, width, height, colour, rows, texts=(), category=None):
    """colour 4: rows of (grey, alpha); 6: rows of (r, g, b, a)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
    for key, value in texts:
        data += chunk(b"tEXt", key.encode("latin-1") + b"\0" + value.encode("latin-1"))
    if category is not None:
        data += chunk(b"iTXt", b"category\0\0\0\0category\0" + category.encode("utf-8"))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


class Random:
    """A 32-bit xorshift generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def unit(self):
        return self.next() / 4294967296.0


def clamp(v):
    return max(0, min(255, int(round(v))))


def value_noise(width, height, cell, rnd, wrap=True):
    """Smooth noise in [0, 1] from a lattice of random values, tiling when wrap is set."""
    cols, rows = width // cell, height // cell
    lattice = [[rnd.unit() for _ in range(cols + 1)] for _ in range(rows + 1)]
    if wrap:
        for r in range(rows + 1):
            lattice[r][cols] = lattice[r][0]
        lattice[rows] = list(lattice[0])
    out = []
    for y in range(height):
        fy, iy = (y % cell) / cell, y // cell
        sy = fy * fy * (3 - 2 * fy)
        line = []
        for x in range(width):
            fx, ix = (x % cell) / cell, x // cell
            sx = fx * fx * (3 - 2 * fx)
            a = lattice[iy][ix] + (lattice[iy][ix + 1] - lattice[iy][ix]) * sx
            b = lattice[iy + 1][ix] + (lattice[iy + 1][ix + 1] - lattice[iy + 1][ix]) * sx
            line.append(a + (b - a) * sy)
        out.append(line)
    return out


def chip_board():
    w = h = 256
    rnd = Random(1300)
    base = value_noise(w, h, 16, rnd)
    grain = [[128 for _ in range(w)] for _ in range(h)]
    for _ in range(900):  # flat chips pressed together
        cx, cy = rnd.next() % w, rnd.next() % h
        length, angle = 4 + rnd.next() % 14, rnd.unit() * math.pi
        shade = 60 + rnd.next() % 140
        for t in range(length):
            x = int(cx + math.cos(angle) * t) % w
            y = int(cy + math.sin(angle) * t) % h
            grain[y][x] = shade
            grain[(y + 1) % h][x] = (shade + 128) // 2
    rows = [[(clamp(grain[y][x] * 0.6 + base[y][x] * 100), 255) for x in range(w)] for y in range(h)]
    return w, h, 4, rows, [("repeating", "true"), ("blendmode", "1")], "Surfaces"


def scratches(seed, count, depth, width_px):
    w = h = 320
    rnd = Random(seed)
    alpha = [[0.0] * w for _ in range(h)]
    for _ in range(count):
        x0, y0 = rnd.unit() * w, rnd.unit() * h
        angle = -0.6 + rnd.unit() * 0.5 if seed % 2 else rnd.unit() * math.pi
        length = 30 + rnd.unit() * 200
        strength = depth * (0.4 + 0.6 * rnd.unit())
        steps = int(length)
        for t in range(steps):
            x = int(x0 + math.cos(angle) * t) % w
            y = int(y0 + math.sin(angle) * t) % h
            fade = math.sin(math.pi * t / steps)
            for d in range(width_px):
                yy = (y + d) % h
                alpha[yy][x] = max(alpha[yy][x], strength * fade * (1 - d / width_px))
    rows = [[(20, clamp(alpha[y][x] * 255)) for x in range(w)] for y in range(h)]
    return w, h, 4, rows


def deep_scratches():
    w, h, c, rows = scratches(1301, 70, 1.0, 3)
    return w, h, c, rows, [("repeating", "true"), ("blendmode", "1")], "Scratches"


def etch_a_scratch():
    w, h, c, rows = scratches(1302, 260, 0.7, 1)
    return w, h, c, rows, [("repeating", "true"), ("blendmode", "1")], "Scratches"


def fine_speckles():
    w = h = 256
    rnd = Random(1303)
    alpha = [[0] * w for _ in range(h)]
    for _ in range(2600):
        x, y = rnd.next() % w, rnd.next() % h
        a = 90 + rnd.next() % 166
        alpha[y][x] = max(alpha[y][x], a)
        if rnd.next() % 4 == 0:
            alpha[y][(x + 1) % w] = max(alpha[y][(x + 1) % w], a // 2)
    rows = [[(0, alpha[y][x]) for x in range(w)] for y in range(h)]
    return w, h, 4, rows, [("repeating", "true"), ("blendmode", "1")], "Speckles"


def radial(value, inner):
    w, h = 300, 240
    rows = []
    for y in range(h):
        line = []
        for x in range(w):
            d = math.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2))
            a = 0 if d >= 1 else (1 - max(0.0, d - inner) / (1 - inner)) ** 2
            line.append((value, clamp(a * 255)))
        rows.append(line)
    return w, h, rows


def highlight():
    w, h, rows = radial(255, 0.05)
    return w, h, 4, rows, [("repeating", "false"), ("blendmode", "10")], "Lighting"


def shadow():
    w, h, rows = radial(0, 0.3)
    return w, h, 4, rows, [("repeating", "false"), ("blendmode", "1")], "Lighting"


def weathered_wood():
    w, h = 384, 256
    rnd = Random(1306)
    noise = value_noise(w, h, 32, rnd)
    fine = value_noise(w, h, 8, rnd)
    rows = []
    for y in range(h):
        line = []
        for x in range(w):
            ring = math.sin((y + noise[y][x] * 40) * 2 * math.pi / 32 * 3)  # 8 grain bands a tile
            v = 0.55 + 0.2 * ring + 0.25 * (fine[y][x] - 0.5)
            line.append((clamp(150 * v + 40), clamp(110 * v + 25), clamp(70 * v + 15), 255))
        rows.append(line)
    return w, h, 6, rows, [("repeating", "true"), ("blendmode", "0")], "Wood"


SAMPLES = [
    ("SampleChipBoard.png", chip_board),
    ("SampleDeepScratches.png", deep_scratches),
    ("SampleEtchAScratch.png", etch_a_scratch),
    ("SampleFineSpeckles.png", fine_speckles),
    ("SampleHighlight.png", highlight),
    ("SampleShadow.png", shadow),
    ("SampleWeatheredWood.png", weathered_wood),
]


def icon(name, width, height, painter, dim=False):
    """An RGBA picture: painter(x, y) gives (r, g, b, a) or None for transparent."""
    rows = []
    for y in range(height):
        line = []
        for x in range(width):
            p = painter(x, y) or (0, 0, 0, 0)
            if dim:
                p = (p[0], p[1], p[2], p[3] * 2 // 5)
            line.append(p)
        rows.append(line)
    write_png(name, width, height, 6, rows)


INK = (60, 60, 60, 255)
BLUE = (40, 110, 200, 255)
RED = (200, 50, 40, 255)


def frame(x, y, w, h):
    return x in (4, w - 5) and 4 <= y <= h - 5 or y in (4, h - 5) and 4 <= x <= w - 5


def button_add(x, y):
    if frame(x, y, 34, 34) or 6 <= x <= 27 and 6 <= y <= 27 and (x + y) % 6 == 0:
        return INK
    if 15 <= x <= 18 and 10 <= y <= 23 or 10 <= x <= 23 and 15 <= y <= 18:
        return BLUE
    return None


def button_replace(x, y):
    if frame(x, y, 34, 34):
        return INK
    if abs(math.hypot(x - 16.5, y - 16.5) - 7) < 1.2 and not (x > 16 and y < 12):
        return BLUE
    if 17 <= x <= 22 and 6 <= y <= 11 and x - 17 >= abs(y - 9) - 2:
        return BLUE
    return None


def button_reset(x, y):
    if frame(x, y, 34, 34):
        return INK
    if abs(math.hypot(x - 16.5, y - 16.5) - 8) < 1.2 and not (x < 12 and y < 12):
        return BLUE
    if 8 <= x <= 13 and 8 <= y <= 13 and x + y <= 21:
        return BLUE
    return None


def button_remove(x, y):
    if frame(x, y, 34, 34):
        return INK
    if abs(x - y) <= 1 and 9 <= x <= 24 or abs(x + y - 33) <= 1 and 9 <= x <= 24:
        return RED
    return None


def button_import(x, y):
    if frame(x, y, 34, 34) and not (y == 4 and 12 <= x <= 21):
        return INK
    if 15 <= x <= 18 and 2 <= y <= 18 or 10 <= x <= 23 and 18 <= y <= 24 and abs(x - 16.5) <= 24 - y:
        return BLUE
    return None


def arrow(left):
    def paint(x, y):
        dx = x - 6 if left else 13 - x
        if 0 <= dx <= 7 and abs(y - 10) <= dx * 0.9:
            return INK
        return None
    return paint


def invert_mask(x, y):
    """The brush panels' invert button: a disc, its left half ink, its right half an outline."""
    d = math.hypot(x - 9.5, y - 9.5)
    if d <= 7.5 and x < 10 or abs(d - 7) < 0.8:
        return INK
    return None


def star(filled):
    points = []
    for i in range(10):
        r = 11 if i % 2 == 0 else 4.5
        a = -math.pi / 2 + i * math.pi / 5
        points.append((13 + r * math.cos(a), 13 + r * math.sin(a)))

    def inside(px, py):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % 10]
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    def paint(x, y):
        if not inside(x + 0.5, y + 0.5):
            return None
        edge = not all(inside(x + 0.5 + dx, y + 0.5 + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            return (90, 70, 0, 255)
        return (250, 200, 30, 255) if filled else (255, 255, 255, 200)
    return paint


def magnifier(plus):
    def paint(x, y):
        d = math.hypot(x - 11, y - 11)
        if abs(d - 7) < 1.3 or x >= 16 and y >= 16 and abs(x - y) <= 1.5 and x <= 23:
            return INK
        if d < 6:
            if abs(y - 11) <= 0.6 and 8 <= x <= 14 or plus and abs(x - 11) <= 0.6 and 8 <= y <= 14:
                return INK
            return (255, 255, 255, 200)
        return None
    return paint


def folder(x, y):
    """The package dialog's folder icon, 18 x 18: a tab over a body."""
    if 2 <= x <= 7 and 3 <= y <= 4 or 1 <= x <= 16 and 5 <= y <= 15:
        edge = x in (1, 16) or y in (5, 15) or (y == 3 and 2 <= x <= 7)
        return INK if edge else (230, 190, 90, 255)
    return None


def trash(x, y):
    """The Texture Manager's delete button, 25 x 22: a bin with its lid and handle."""
    if 10 <= x <= 14 and y == 3 or x in (10, 14) and y == 4 or 6 <= x <= 18 and y == 5:
        return INK
    if 7 <= x <= 17 and 7 <= y <= 18:
        edge = x in (7, 17) or y == 18
        return INK if edge or x in (10, 14) and 9 <= y <= 16 else (235, 235, 235, 255)
    return None


def sort_arrow(up):
    """The header's sort direction, 7 x 4: a small triangle up (ascending) or down."""
    def paint(x, y):
        row = 3 - y if up else y
        return INK if abs(x - 3) <= 3 - row else None
    return paint


def tick(x, y):
    """A row's repeating and favourite mark, 10 x 9."""
    if abs(y - (x + 2)) <= 0.8 and x <= 3 or abs(y - (9 - x + 1.5)) <= 0.9 and 3 <= x <= 9:
        return INK if 0 <= y <= 8 else None
    return None


def panel_icon(kind, ink):
    """The panels' tab icons, 20 x 20: the Opacity Brush a disc fading from ink to clear, the
    Texture Brush a disc of speckles, the Texture panel a square of speckles."""
    rnd = Random({"opacity": 11, "brush": 12, "texture": 13}[kind])
    dots = set()
    for _ in range(70):
        dots.add((rnd.next() % 20, rnd.next() % 20))

    def paint(x, y):
        d = math.hypot(x - 9.5, y - 9.5)
        if kind == "opacity":
            if abs(d - 8) < 0.8:
                return ink
            if d < 7.5:
                return ink[:3] + (clamp(255 * (19 - x) / 19),)
            return None
        if kind == "brush":
            if abs(d - 8) < 0.8:
                return ink
            return ink if d < 7.5 and (x, y) in dots else None
        if frame(x + 2, y + 2, 24, 24):
            return ink
        return ink if 3 <= x <= 16 and 3 <= y <= 16 and (x, y) in dots else None
    return paint


PANEL_ICONS = (("OpacityBrush", "opacity"), ("TextureBrush", "brush"), ("TexturePanel", "texture"))
LIGHT_ICON, DARK_ICON = (60, 60, 60, 255), (215, 215, 215, 255)
BANNER_ICON, BANNER_DARK_ICON = (40, 110, 200, 255), (120, 180, 245, 255)


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, make in SAMPLES:
        w, h, colour, rows, texts, category = make()
        write_png(name, w, h, colour, rows, texts, category)
    for name, painter in (("PanelAdd", button_add), ("PanelReplace", button_replace),
                          ("PanelReset", button_reset), ("PanelRemove", button_remove)):
        icon(name + ".png", 34, 34, painter)
        icon(name + "Disabled.png", 34, 34, painter, dim=True)
    icon("PanelImport.png", 34, 34, button_import)
    for name, left in (("PanelPrevious", True), ("PanelNext", False)):
        icon(name + ".png", 20, 21, arrow(left))
        icon(name + "Disabled.png", 20, 21, arrow(left), dim=True)
    icon("PreviewFavourite.png", 26, 26, star(True))
    icon("PreviewNotFavourite.png", 26, 26, star(False))
    icon("PreviewZoomIn.png", 26, 26, magnifier(True))
    icon("PreviewZoomOut.png", 26, 26, magnifier(False))
    icon("PackageFolder.png", 18, 18, folder)
    icon("ManagerDelete.png", 25, 22, trash)
    icon("ManagerDeleteDisabled.png", 25, 22, trash, dim=True)
    icon("SortAscending.png", 7, 4, sort_arrow(True))
    icon("SortDescending.png", 7, 4, sort_arrow(False))
    icon("RowTick.png", 10, 9, tick)
    icon("InvertMask.png", 20, 20, invert_mask)
    icon("InvertMaskDisabled.png", 20, 20, invert_mask, dim=True)
    for name, kind in PANEL_ICONS:
        for suffix, ink in (("", LIGHT_ICON), ("Dark", DARK_ICON), ("Banner", BANNER_ICON),
                            ("BannerDark", BANNER_DARK_ICON)):
            icon(name + "Icon" + suffix + ".png", 20, 20, panel_icon(kind, ink))


if __name__ == "__main__":
    main()
