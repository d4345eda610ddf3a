"""Reads the pictures the main job saves (scripts/main-job.sh): 8-bit grey, grey with alpha,
RGB, palette or RGBA PNG files, not interlaced, as rows of (red, green, blue, alpha) tuples."""
import struct
import zlib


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
