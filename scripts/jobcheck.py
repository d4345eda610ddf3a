"""What the checks of the main job share (scenarios/<product>/check.py, run by
scripts/main-job.sh): the pictures as rows of pixels, the saved drawings' elements and
records, colours, and the running of one named check with its expected and found values."""
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = "{http://www.w3.org/2000/svg}"
QX = "{urn:qx:host-document:1}"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png(path):
    """Width, height and rows of (r, g, b, a) tuples of an 8-bit grey, grey and alpha, RGB,
    palette or RGBA PNG (rows None for any other kind)."""
    data = open(path, "rb").read()
    at = 8
    width = height = colour = 0
    idat, palette, alphas = b"", [], b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (0, 2, 3, 4, 6) or interlace:
                return width, height, None
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    step = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw, stride, rows, previous = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if colour == 3:
            rows.append([palette[i] + ((alphas[i],) if i < len(alphas) else (255,)) for i in line])
        elif colour in (0, 4):
            rows.append([(line[x * step],) * 3 + ((line[x * step + 1],) if step == 2 else (255,))
                         for x in range(width)])
        else:
            rows.append([tuple(line[x * step:x * step + step]) + ((255,) if step == 3 else ())
                         for x in range(width)])
        previous = line
    return width, height, rows


def png_size(path):
    """Width and height of a PNG file read from its header (None when it is no PNG)."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != PNG_SIGNATURE or len(head) < 24:
        return None
    return struct.unpack(">II", head[16:24])


def svg_root(path):
    """The root element of a saved drawing."""
    return ET.parse(path).getroot()


def arts(root):
    """The drawing's art records (qx:art) by their reference."""
    return {a.get("ref"): a for a in root.iter(QX + "art")}


def appearances(root):
    """The rendered appearance (the SVG group drawn right after its art) of every art that
    has one, by the art's id."""
    looks = {}
    for parent in root.iter(SVG + "g"):
        kids = list(parent)
        for art, after in zip(kids, kids[1:]):
            if (after.get("id") or "").startswith("qx-appearance"):
                looks[art.get("id")] = after
    return looks


def hex_colour(text):
    """(r, g, b) of an SVG colour written #rrggbb or #rgb (None for anything else)."""
    if not text or not text.startswith("#"):
        return None
    h = text[1:]
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    if len(h) != 6:
        return None
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def colour_distance(a, b):
    """The largest difference of two colours' channels."""
    return max(abs(x - y) for x, y in zip(a, b))


class Expectations:
    """Collects a check's comparisons: each failed one says what was expected and what was
    found."""

    def __init__(self):
        self.failed = []

    def equal(self, what, expected, found):
        if expected != found:
            self.failed.append((what, expected, found))

    def within(self, what, low, high, found):
        if not (found is not None and low <= found <= high):
            self.failed.append((what, "within %s..%s" % (low, high), found))

    def true(self, what, expected, found, ok):
        if not ok:
            self.failed.append((what, expected, found))

    def finish(self):
        for what, expected, found in self.failed:
            print("run: %s: expected %s, found %s" % (what, expected, found), file=sys.stderr)
        sys.exit(1 if self.failed else 0)


def run(product, checks):
    """Runs the check named on the command line (the rest of the line its arguments, as
    sys.argv[1:] for the check) and says which check of which product failed."""
    if len(sys.argv) < 2 or sys.argv[1] not in checks:
        sys.exit("usage: check.py NAME [ARG...]; NAME one of " + ", ".join(sorted(checks)))
    name = sys.argv[1]
    sys.argv = [name] + sys.argv[2:]
    try:
        checks[name]()
        code = 0
    except SystemExit as stop:
        code = stop.code
    if code in (None, 0):
        return 0
    if not isinstance(code, int):
        print(code, file=sys.stderr)
    print("check failed: %s %s (scenarios/%s/check.py)" % (product, name, product),
          file=sys.stderr)
    return 1


def png_rgba(path):
    """Width, height and the pixels of an 8-bit RGBA or RGB PNG, not interlaced, as one
    bytearray of red, green, blue and alpha, rows top first (what cairo and librsvg write;
    None for any other kind). Faster than png() for whole pictures."""
    data = open(path, "rb").read()
    at, idat = 8, []
    width = height = colour = 0
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(
                ">IIBBBBB", data[at + 8:at + 8 + size])
            if depth != 8 or colour not in (2, 6) or interlace:
                return width, height, None
        elif kind == b"IDAT":
            idat.append(data[at + 8:at + 8 + size])
        at += 12 + size
    step = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(b"".join(idat)), width * step
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                if i >= step:
                    left, corner = line[i - step], previous[i - step]
                else:
                    left = corner = 0
                up = previous[i]
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if step == 4:
            out += line
        else:
            for x in range(0, stride, 3):
                out += line[x:x + 3] + b"\xff"
    return width, height, out


def write_png(path, width, height, rgba):
    """Writes an 8-bit RGBA PNG of width x height from a bytearray of red, green, blue and
    alpha, rows top first."""
    stride = width * 4
    raw = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def picture_oracle(name, width, before, after, expect, problems, mean_limit=0.5, max_limit=3,
                   keep=None):
    """Checks a whole after picture against the one EXPECT makes pixel by pixel from the
    before picture (both RGBA bytearrays of png_rgba, WIDTH pixels a row): EXPECT(x, y, rgba)
    answers (part, expected straight (r, g, b, a)) for a pixel of a changed part, None
    where the pixel stays as it was ("the rest"), or False for a pixel the check leaves out. Colours are compared premultiplied by
    alpha, 0..255 a channel: each part's mean difference over every channel of its pixels
    within MEAN_LIMIT (so that a one-level slip of any part shows), the largest difference
    anywhere within MAX_LIMIT. When they differ more, the before, after and expected pictures
    go side by side into KEEP (a PNG path) and the problem names it. Answers the parts'
    means and the largest difference."""
    if len(before) != len(after) or not before:
        problems.append(f"{name}: the pictures before and after differ in size")
        return None
    expected = bytearray(before)
    sums, counts, largest, worst = {}, {}, 0.0, (0, 0)
    height = len(before) // (4 * width)
    for y in range(height):
        for x in range(width):
            i = (y * width + x) * 4
            got = expect(x, y, tuple(before[i:i + 4]))
            if got is False:
                continue
            part, want = got if got is not None else ("the rest", tuple(before[i:i + 4]))
            if got is not None:
                expected[i:i + 4] = bytes(max(0, min(255, int(round(v)))) for v in want)
            wa, aa = want[3], after[i + 3]
            total = abs(wa - aa)
            if total > largest:
                largest, worst = total, (x, y)
            for k in range(3):
                d = abs(want[k] * wa / 255.0 - after[i + k] * aa / 255.0)
                total += d
                if d > largest:
                    largest, worst = d, (x, y)
            sums[part] = sums.get(part, 0.0) + total
            counts[part] = counts.get(part, 0) + 4
    means = {part: sums[part] / counts[part] for part in sums}
    off = [f"{part} {mean:.3f}" for part, mean in means.items() if mean > mean_limit]
    if off or largest > max_limit:
        where = ""
        if keep:
            side = bytearray()
            for y in range(height):
                for picture in (before, after, expected):
                    side += picture[y * width * 4:(y + 1) * width * 4]
            write_png(keep, width * 3, height, side)
            where = f"; before, after and expected side by side in {keep}"
        x, y = worst
        i = (y * width + x) * 4
        problems.append(f"{name}: the picture departs from the expected one, on the mean by "
                        f"{', '.join(off) or 'no more than ' + str(mean_limit)} (limit "
                        f"{mean_limit}), {largest:.1f} at most (limit {max_limit}) at {x}, {y}: "
                        f"{tuple(after[i:i + 4])}, expected {tuple(expected[i:i + 4])}{where}")
    return means, largest


def premultiplied_difference(a, b):
    """The mean absolute difference of two RGBA pictures of one size over every channel of
    every pixel, each in [0, 1], colour premultiplied by alpha (as cairo keeps it)."""
    if len(a) != len(b) or not a:
        return 1.0
    total = 0
    for i in range(0, len(a), 4):
        aa, ba = a[i + 3], b[i + 3]
        total += abs(aa - ba)
        if aa == 255 and ba == 255:
            total += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
        else:
            for k in range(3):
                total += abs(a[i + k] * aa - b[i + k] * ba) / 255.0
    return total / (255.0 * len(a))


def png_lines(path):
    """Width, height and rows of an RGBA or RGB PNG, each row a bytearray of red, green,
    blue and alpha (pixel x at 4 x)."""
    width, height, pixels = png_rgba(path)
    stride = width * 4
    return width, height, [pixels[y * stride:(y + 1) * stride] for y in range(height)]


def png_problems(paths, problems, missing="no "):
    """Adds to problems each of paths that is no PNG file ("PATH is no PNG") or that cannot
    be read (MISSING and the path)."""
    for path in paths:
        try:
            if open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
                problems.append(f"{path} is no PNG")
        except OSError:
            problems.append(f"{missing}{path}")


def report(prefix, problems):
    """Ends a check: each problem on stderr after PREFIX, the status 1 when there is one."""
    for problem in problems:
        print(prefix + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


def saved_problems(paths, problems):
    """Adds to problems each of paths that is empty or cannot be read, or that is named .png
    and is no PNG file."""
    for path in paths:
        try:
            head = open(path, "rb").read(8)
            if path.endswith(".png") and head != b"\x89PNG\r\n\x1a\n":
                problems.append(f"{path} is no PNG")
            if not head:
                problems.append(f"{path} is empty")
        except OSError:
            problems.append(f"no {path}")


def out_reader(out, problems):
    """A function reading a file of the folder OUT by its name: its text, or "" with "no
    out/NAME" added to problems when it cannot be read."""
    def text(name):
        try:
            return open(f"{out}/{name}").read()
        except OSError:
            problems.append(f"no out/{name}")
            return ""
    return text


def cubic_at(c, t, k=0):
    """The cubic with control points c at t (k = 0), or its first or second derivative there
    (k = 1, 2), from the Bernstein weights: the checks' own evaluation, not the code's."""
    s = 1 - t
    if k == 0:
        w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
    elif k == 1:
        w = (-3 * s * s, 3 * s * s - 6 * s * t, 6 * s * t - 3 * t * t, 3 * t * t)
    else:
        w = (6 * s, -12 * s + 6 * t, 6 * s - 12 * t, 6 * t)
    return (sum(a * p[0] for a, p in zip(w, c)), sum(a * p[1] for a, p in zip(w, c)))


def nearest_t_on_cubic(c, p, samples=20000):
    """The parameter of cubic c's point nearest p: the best of `samples` + 1 even samples,
    refined by a golden-section search between its neighbours."""
    import math
    k = min(range(samples + 1), key=lambda i: math.dist(cubic_at(c, i / samples), p))
    lo, hi = max(0, (k - 1) / samples), min(1, (k + 1) / samples)
    g = (math.sqrt(5) - 1) / 2
    for _ in range(100):
        a, b = hi - g * (hi - lo), lo + g * (hi - lo)
        if math.dist(cubic_at(c, a), p) < math.dist(cubic_at(c, b), p):
            hi = b
        else:
            lo = a
    return (lo + hi) / 2
