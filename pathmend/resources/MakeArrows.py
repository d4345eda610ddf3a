"""Draws the profile editor's four arrow buttons into images/: add, remove, move up and
move down, each with its normal, disabled and roll-over faces, and their dark-theme twins.

The pictures are the size of the buttons they stand on (30 x 23 and 50 x 23), an arrow
head and shaft in the middle; the roll-over face sits on a tinted, framed ground. Running
it again gives the same files byte for byte: python3 pathmend/resources/MakeArrows.py
"""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(name, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y][x])
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def arrow_cells(direction, width, height):
    """The cells of an arrow pointing right, left, up or down, centred in the picture."""
    cells = set()
    cx, cy = width // 2, height // 2
    # Pointing right first: a shaft 8 long and 3 thick, a head 6 deep and 11 high.
    shape = set()
    for x in range(-7, 1):
        for y in range(-1, 2):
            shape.add((x, y))
    for d in range(6):
        for y in range(-5 + d, 6 - d):
            shape.add((1 + d, y))
    for x, y in shape:
        if direction == "right":
            cells.add((cx + x - 1, cy + y))
        elif direction == "left":
            cells.add((cx - x, cy + y))
        elif direction == "up":
            cells.add((cx + y, cy - x))
        else:
            cells.add((cx + y, cy + x - 1))
    return cells


def face(direction, width, height, ink, ground=None, frame=None):
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    if ground is not None:
        for y in range(1, height - 1):
            for x in range(1, width - 1):
                pixels[y][x] = ground + (255,)
        for x in range(1, width - 1):
            pixels[0][x] = pixels[height - 1][x] = frame + (255,)
        for y in range(1, height - 1):
            pixels[y][0] = pixels[y][width - 1] = frame + (255,)
    for x, y in arrow_cells(direction, width, height):
        if 0 <= x < width and 0 <= y < height:
            pixels[y][x] = ink + (255,)
    return pixels


# Picture ids: normal, disabled two further on, roll-over four further on; dark twins + 1000.
ARROWS = [("Add", "right", 2460, 30), ("Remove", "left", 2466, 30), ("MoveUp", "up", 2472, 50),
          ("MoveDown", "down", 2478, 50)]
THEMES = {
    "": dict(ink=(72, 72, 72), off=(176, 176, 176), hot=(20, 96, 190), ground=(226, 234, 246),
             frame=(120, 150, 196)),
    "Dark": dict(ink=(214, 214, 214), off=(104, 104, 104), hot=(130, 186, 255), ground=(62, 70, 84),
                 frame=(110, 140, 186)),
}


def main():
    for name, direction, _, width in ARROWS:
        for theme, c in THEMES.items():
            write_png(f"{name}Arrow{theme}.png", width, 23, face(direction, width, 23, c["ink"]))
            write_png(f"{name}Arrow{theme}Off.png", width, 23, face(direction, width, 23, c["off"]))
            write_png(f"{name}Arrow{theme}Hover.png", width, 23,
                      face(direction, width, 23, c["hot"], c["ground"], c["frame"]))


if __name__ == "__main__":
    main()
