"""Draws the Tintwell panel's pictures into this folder, light and dark (id + 1000).

Plain shapes only, so running it again gives the same files byte for byte:
python3 tintwell/resources/images/panel/MakePanelImages.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from PngCanvas import canvas, rect, save_png  # noqa: E402


def write_png(name, pixels):
    save_png(os.path.join(HERE, name), pixels)


def frame(px, x0, y0, x1, y1, colour):
    rect(px, x0, y0, x1, y0 + 1, colour)
    rect(px, x0, y1 - 1, x1, y1, colour)
    rect(px, x0, y0, x0 + 1, y1, colour)
    rect(px, x1 - 1, y0, x1, y1, colour)


def disc(px, cx, cy, r, colour):
    for y in range(len(px)):
        for x in range(len(px[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                px[y][x] = colour


def ramp(px, x0, y0, x1, y1, a, b):
    for x in range(x0, x1):
        t = (x - x0) / max(1, x1 - x0 - 1)
        c = tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)
        rect(px, x, y0, x + 1, y1, c)


# The adjusters' colours: each effect's picture is a rounded tile with its own ramp.
EFFECTS = {
    "Levels": ((20, 20, 20), (235, 235, 235)),
    "Curves": ((40, 90, 200), (250, 210, 60)),
    "Duotone": ((30, 30, 110), (230, 120, 40)),
    "Halftone": ((0, 0, 0), (255, 255, 255)),
    "BrightnessContrast": ((60, 60, 60), (255, 255, 200)),
    "HueSaturation": ((230, 40, 40), (40, 80, 230)),
    "Exposure": ((90, 70, 20), (255, 240, 180)),
    "TemperatureTint": ((60, 120, 230), (240, 150, 40)),
    "ShiftToColor": ((200, 200, 200), (210, 30, 120)),
    "Invert": ((255, 255, 255), (0, 0, 0)),
    "Desaturate": ((120, 120, 120), (200, 200, 200)),
    "PrepressCorrect": ((0, 160, 220), (230, 0, 130)),
}


def tile(size, colours, dark, dim=False):
    bg = (60, 60, 60, 255) if dark else (236, 236, 236, 255)
    edge = (140, 140, 140, 255) if dark else (110, 110, 110, 255)
    px = canvas(size, size)
    rect(px, 1, 1, size - 1, size - 1, bg)
    frame(px, 1, 1, size - 1, size - 1, edge)
    a, b = colours
    if dim:
        a = b = (150, 150, 150)
    ramp(px, 4, size // 3, size - 4, size - size // 3, a, b)
    return px


def write_pair(light_id, name, make):
    write_png("%s.png" % name, make(False))
    write_png("%sDark.png" % name, make(True))


def main():
    lines = []
    top = [("Levels", 1200), ("Curves", 1204), ("Duotone", 1208), ("Halftone", 1212)]
    for name, pid in top:
        write_pair(pid, name, lambda d, n=name: tile(32, EFFECTS[n], d))
        write_pair(pid + 2, name + "Off", lambda d, n=name: tile(32, EFFECTS[n], d, True))
        lines += [(pid, name), (pid + 2, name + "Off")]
    icons = [("BrightnessContrast", 1216), ("HueSaturation", 1218), ("Exposure", 1220),
             ("TemperatureTint", 1222), ("ShiftToColor", 1232), ("Invert", 1234),
             ("Desaturate", 1236), ("PrepressCorrect", 1238)]
    for name, pid in icons:
        write_pair(pid, name + "Icon", lambda d, n=name: tile(25, EFFECTS[n], d))
        lines.append((pid, name + "Icon"))
    for name, pid, colour in [("Blue", 1224, (50, 110, 230)), ("Orange", 1226, (240, 140, 30)),
                              ("Purple", 1228, (150, 60, 200)), ("Green", 1230, (40, 170, 70))]:
        def swatch(d, c=colour):
            px = canvas(14, 14)
            disc(px, 7, 7, 6, c + (255,))
            return px
        write_pair(pid, "Dot" + name, swatch)
        lines.append((pid, "Dot" + name))

    def remove(d):
        px = canvas(20, 20)
        c = (200, 200, 200, 255) if d else (90, 90, 90, 255)
        for k in range(5, 15):
            rect(px, k, k, k + 2, k + 2, c)
            rect(px, 19 - k - 1, k, 19 - k + 1, k + 2, c)
        return px
    write_pair(1240, "RemoveEffect", remove)
    lines.append((1240, "RemoveEffect"))
    for pid, h in [(1242, 33), (1244, 42), (1246, 54), (1248, 75), (1250, 96)]:
        def marker(d, h=h):
            px = canvas(6, h)
            rect(px, 1, 2, 5, h - 2, (230, 160, 30, 255))
            return px
        write_pair(pid, "Hidden%d" % h, marker)
        lines.append((pid, "Hidden%d" % h))

    def bubble(d):
        px = canvas(193, 102)
        rect(px, 0, 0, 193, 102, (70, 70, 50, 255) if d else (255, 250, 210, 255))
        frame(px, 0, 0, 193, 102, (160, 150, 90, 255))
        for y in range(14, 46, 8):
            rect(px, 12, y, 180, y + 3, (150, 150, 120, 255))
        # The close button of the bubble.
        rect(px, 151, 52, 185, 68, (90, 120, 200, 255))
        frame(px, 151, 52, 185, 68, (40, 60, 140, 255))
        return px
    write_pair(3008, "TipBubble", bubble)
    lines.append((3008, "TipBubble"))

    def banner(d):
        px = canvas(216, 16)
        ramp(px, 0, 0, 216, 16, (40, 40, 40) if d else (200, 200, 200), (90, 30, 120))
        return px
    write_pair(5120, "Banner", banner)

    def help_button(hover):
        def make(d):
            px = canvas(24, 16)
            rect(px, 0, 0, 24, 16, (90, 30, 120, 255))
            disc(px, 12, 8, 6, (255, 255, 255, 255) if hover else (200, 200, 220, 255))
            return px
        return make
    write_pair(5124, "Help", help_button(False))
    write_pair(5126, "HelpHover", help_button(True))
    lines += [(5120, "Banner"), (5124, "Help"), (5126, "HelpHover")]
    for pid, name, colours in [(8110, "PanelIcon", EFFECTS["HueSaturation"]),
                               (8610, "PanelIconBanners", EFFECTS["PrepressCorrect"])]:
        write_pair(pid, name, lambda d, c=colours: tile(23, c, d))
        lines.append((pid, name))
    for pid, name in sorted(lines):
        print("PNGI   %d    images/panel/%s.png" % (pid, name))
        print("PNGI   %d    images/panel/%sDark.png" % (pid + 1000, name))


main()
