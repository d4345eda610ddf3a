"""The checks of Mottlex's part of the main job: each reads what the product's runs
(scenarios/mottlex/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def about():
    import os, re, struct, sys
    log = open(sys.argv[1]).read()
    problems = []
    textures, before, after, preferences = sys.argv[4:8]
    names = ["Chip Board", "Deep Scratches", "Etch-a-Scratch", "Fine Speckles", "Highlight", "Noise",
             "Shadow", "Weathered Wood"]
    pngs = sorted(f[:-4] for f in os.listdir(textures) if f.endswith(".png")) if os.path.isdir(textures) else []
    if pngs != names: problems.append(f"the texture library holds {pngs}, not the samples and Noise")
    for name in names:
        side = os.path.join(textures, "Metadata", name + ".txmeta")
        size = os.path.getsize(side) if os.path.isfile(side) else None
        if size != 401576: problems.append(f"the side file of {name} has {size} bytes, not 401576")
    def stamps(path):
        rows = [l.rstrip("\n").split("|", 1) for l in open(path) if "|" in l]
        return {n[:-len(".txmeta")]: t for n, t in rows}
    first, second = stamps(before), stamps(after)
    for name in names:
        if name == "Noise": continue
        if name not in first or first.get(name) != second.get(name):
            problems.append(f"the restart wrote the side file of {name} again instead of reading it")
    saved = {}
    for line in open(preferences, errors="replace"):
        part = line.split()
        if len(part) >= 4 and part[0] == "4" and part[1] == "Mottlex".encode().hex():
            try:
                saved[bytes.fromhex(part[2]).decode()] = bytes.fromhex(part[3]).decode("utf-8", "replace")
            except ValueError:
                pass
    for key, want in (("MXCurrentCategory", "Scratches"), ("MXCurrentTexture", "Etch-a-Scratch")):
        if saved.get(key) != want: problems.append(f"{key} saved as {saved.get(key)!r}, not {want!r}")
    for shot in ("out/mottlex-texture-panel.png", "out/mottlex-texture-scratches.png"):
        try:
            head = open(shot, "rb").read(24)
            w, h = struct.unpack(">II", head[16:24])
            if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 240 or h < 452:
                problems.append(f"the Texture panel picture {shot} is {w} x {h}, not 240 x 452")
        except (OSError, struct.error):
            problems.append(f"no picture {shot} of the Texture panel")
    for group in ("com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn"):
        made = len(re.findall(r"host app: menu item '%s' in " % re.escape(group), log))
        if made != 1: problems.append(f"the shared group {group} was made {made} times, not once")
    if "Mottlex: add notifier 'MottlexPlugin' for 'Brivel Unified Plugin Warning Shown Notifier'" not in log:
        problems.append("Mottlex did not register its 28th notifier")
    after = log.split("mottlex selection after Texture Effects", 1)
    tree = after[1].split("scenario:", 1)[0] if len(after) == 2 else ""
    state = dict(re.findall(r'doc: \d+ \w+ "(\w+)" \[([^\]]*)\]', tree))
    for name, want in (("farhill", True), ("nearhill", False), ("crown", False)):
        if name not in state: problems.append(f"no {name} in the tree after Texture Effects")
        elif ("selected" in state[name].split(",")) != want:
            problems.append(f"{name} is {'not ' if want else ''}selected after Texture Effects")
    try:
        head = open(sys.argv[2], "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 600 or h < 468:
            problems.append(f"the About box picture is {w} x {h}, not at least 600 x 468")
    except (OSError, struct.error):
        problems.append("no picture of the About box")
    try:
        head = open("out/mottlex-brush-preferences.png", "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 360 or h < 300:
            problems.append(f"the brush preferences picture is {w} x {h}, not at least 360 x 300")
    except (OSError, struct.error):
        problems.append("no picture of the Opacity Brush's preferences dialog")
    svg = open(sys.argv[3]).read() if len(sys.argv) > 3 else ""
    for name in ("sky", "nearhill", "tree", "photo"):
        if f'"{name}"' not in svg: problems.append(f"the saved meadow has no {name}")
    jobcheck.report("run: Mottlex: ", problems)


def texture():
    import re, struct, sys, zlib
    import xml.etree.ElementTree as ET
    problems = []
    SVG = jobcheck.SVG
    rgba = jobcheck.png_lines  # rows of red, green, blue, alpha
    # The expanded drawing: names from the metadata, the nesting from the body.
    expanded = open(sys.argv[2]).read()
    names = dict(re.findall(r'<qx:art ref="([^"]+)"[^>]*? name="([^"]*)"', expanded))
    root = ET.fromstring(expanded)
    parents = {c: p for p in root.iter() for c in p}
    groups = [g for g in root.iter(SVG + "g") if names.get(g.get("id")) == "Texture Group"]
    textures = []
    for g in groups:
        clip = next((c for c in g if c.tag == SVG + "g" and c.get("clip-path")), None)
        image = clip.find(SVG + "image") if clip is not None else None
        if image is None:
            problems.append(f"texture group {g.get('id')} holds no clipping group with an image")
            continue
        textures.append(names.get(image.get("id"), ""))
        if textures[-1] == "Weathered Wood":
            siblings = list(parents[g])
            above = siblings[siblings.index(g) + 1:]
            if not any(s.tag == SVG + "path" and s.get("fill") == "none" and s.get("stroke") == "#2e4a22"
                       for s in above):
                problems.append("the near hill's stroke is not above its texture")
    if sorted(textures) != ["Chip Board", "Chip Board", "Chip Board", "Weathered Wood"]:
        problems.append(f"texture rasters {sorted(textures)}: not Weathered Wood on the hill and "
                        "Chip Board on the sky, trunk and crown")
    live = open(sys.argv[1]).read()
    if live.count('clip-path="url(#') < 4 or live.count("<image") < 5:
        problems.append("the saved drawing's appearances hold no clipped texture images")
    def colours(path):
        w, h, rows = rgba(path)
        return len({bytes(rows[y][4 * x:4 * x + 3]) for y in range(260, 310) for x in range(180, 340)})
    shown, hidden = colours(sys.argv[3]), colours(sys.argv[4])
    if shown < 20: problems.append(f"the near hill shows {shown} colours: not textured")
    if hidden > 3: problems.append(f"the near hill shows {hidden} colours with its texture hidden")
    # The opened drawing: the effect naming Chip Board's pixels "Stone" renamed, the missing one
    # kept; the warning shown once (its picture).
    opened = open(sys.argv[5]).read()
    if 'v="Stone"' in opened or opened.count('v="Chip Board"') != 1:
        problems.append("the effect naming Chip Board's pixels Stone was not renamed Chip Board")
    if 'v="Lost Paper"' not in opened: problems.append("the missing texture's effect was not kept")
    if open(sys.argv[6], "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        problems.append("no picture of the missing-textures warning")
    after = open(sys.argv[7]).read().split("mottlex opening the drawing", 1)[-1]
    if after.count("Mottlex Missing Textures") < 1 or "Mottlex Mismatched Textures" in after:
        problems.append("opening did not warn of the missing texture alone")
    jobcheck.report("run: Mottlex's texture effect: ", problems)


def import_duplicates():
    import os, re, struct, sys, zlib
    problems = []
    log = open(sys.argv[1]).read()
    folder = sys.argv[2]
    first = "3 textures were added to your library. \n\n1 texture was already in your library. "
    second = ("No textures were added to your library.\n\n"
              "1 duplicate texture was skipped at your request. ")
    if "message alert '" + first + "'" not in log:
        problems.append("the first import's summary is not in the log")
    if "message alert '" + second + "'" not in log.split("importing a copy of Lichen", 1)[-1]:
        problems.append("the skipped copy's summary is not in the log")
    def chunks(path):
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n": raise ValueError("no PNG")
        at, out = 8, []
        while at < len(data):
            n, kind = struct.unpack(">I4s", data[at:at + 8])
            out.append((kind, data[at + 8:at + 8 + n]))
            at += 12 + n
        return out
    # The Texture Manager renamed Rust to Rust Flakes and gave it the category Metal.
    if os.path.exists(os.path.join(folder, "Rust.png")):
        problems.append("Rust.png is still in the library after its rename")
    for name, texts in (("Lichen", "Moss"), ("Bark", None), ("Rust Flakes", "Metal")):
        png = os.path.join(folder, name + ".png")
        side = os.path.join(folder, "Metadata", name + ".txmeta")
        try:
            found = chunks(png)
            ihdr = dict(found)[b"IHDR"]
            w, h, depth, kind = struct.unpack(">IIBB", ihdr[:10])
            if (w, h, depth, kind) != (96, 96, 8, 6):
                problems.append(f"{name}.png is {w}x{h}, depth {depth}, colour type {kind}")
            text = [d for k, d in found if k in (b"tEXt", b"iTXt", b"zTXt")]
            if texts and not any(d.startswith(b"category\0") and d.endswith(texts.encode()) for d in text):
                problems.append(f"{name}.png does not carry the category {texts}")
            if not texts and text:
                problems.append(f"{name}.png was stored with text chunks")
            if len(zlib.decompress(b"".join(d for k, d in found if k == b"IDAT"))) != 96 * (96 * 4 + 1):
                problems.append(f"{name}.png does not hold 96 rows of RGBA")
        except (OSError, ValueError, KeyError, struct.error, zlib.error) as e:
            problems.append(f"{name}.png unreadable ({e})")
        if not os.path.exists(side) or os.path.getsize(side) != 401576:
            problems.append(f"{name}'s side file is missing or not 401,576 bytes")
    for f in os.listdir(folder):
        if f.lower().startswith("lichen copy"):
            problems.append(f"the skipped copy was stored as {f}")
    packaged = sorted(os.listdir("out/mottlex-package")) if os.path.isdir("out/mottlex-package") else []
    # The sky's Stone has Chip Board's pixels, the near hill has Weathered Wood, the tree's
    # Lost Paper is in no library.
    if packaged != ["Chip Board.png", "Weathered Wood.png"]:
        problems.append(f"the package holds {packaged}, not Chip Board's and Weathered Wood's PNGs")
    for f in packaged:
        if open(os.path.join("out/mottlex-package", f), "rb").read() != open(os.path.join(folder, f), "rb").read():
            problems.append(f"the packaged {f} differs from the library's")
    if "Texture packaging complete." not in log.split("packaging the textures", 1)[-1]:
        problems.append("packaging did not report its end")
    # The photo of the drawing became the library texture "Converted": a PNG of 8-bit colour
    # in the category "Converted Raster Art", with its side file, and no failure said.
    conversion = log.split("converting the photo to a texture", 1)[-1].split("conversion done", 1)[0]
    if "not converted" in conversion or "could not be converted" in conversion:
        problems.append("the photo was not converted")
    try:
        found = chunks(os.path.join(folder, "Converted.png"))
        w, h, depth, kind = struct.unpack(">IIBB", dict(found)[b"IHDR"][:10])
        if depth != 8 or kind not in (2, 6) or w == 0 or h == 0:
            problems.append(f"Converted.png is {w}x{h}, depth {depth}, colour type {kind}")
        if not any(k == b"iTXt" and d.startswith(b"category\0") and d.endswith(b"Converted Raster Art")
                   for k, d in found):
            problems.append("Converted.png is not in the category Converted Raster Art")
    except (OSError, ValueError, KeyError, struct.error) as e:
        problems.append(f"Converted.png unreadable ({e})")
    if not os.path.exists(os.path.join(folder, "Metadata", "Converted.txmeta")):
        problems.append("Converted has no side file")
    # Find/Replace Textures gave the tree a library texture in place of the missing one; the
    # sky's and the near hill's stay.
    try:
        replaced = open("out/mottlex-replaced.svg").read()
        names = re.findall(r'k="name" t="unicode" v="([^"]*)"', replaced)
        if "Lost Paper" in names:
            problems.append("Find/Replace left Lost Paper in the drawing")
        if "Chip Board" not in names or "Weathered Wood" not in names:
            problems.append(f"Find/Replace changed the other textures: {names}")
        if not any(n not in ("Chip Board", "Weathered Wood", "Lost Paper") or names.count(n) > 1
                   for n in names):
            problems.append(f"no art took a replacement: {names}")
        for n in names:
            if not os.path.exists(os.path.join(folder, n + ".png")) and n != "Noise":
                problems.append(f"the drawing names {n}, which is not in the library")
    except OSError as e:
        problems.append(f"the drawing after Find/Replace is missing ({e})")
    for f in sys.argv[3:]:
        if not os.path.exists(f) or open(f, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            problems.append(f"no picture {f}")
    jobcheck.report("run: Mottlex's texture import: ", problems)


def brush():
    import re, sys
    problems = []
    svg = open(sys.argv[1]).read()
    for key in ("maskresolution", "maskwidth", "maskheight", "maskdata"):
        if f'k="{key}"' not in svg: problems.append(f'the hill\'s texture effect holds no "{key}"')
    m = re.search(r'k="maskdata" t="binary" n="(\d+)" v="([0-9a-f]*)"', svg)
    w = re.search(r'k="maskwidth" t="integer" v="(\d+)"', svg)
    h = re.search(r'k="maskheight" t="integer" v="(\d+)"', svg)
    if m and w and h:
        data = bytes.fromhex(m.group(2))
        if len(data) != int(w.group(1)) * int(h.group(1)):
            problems.append("the mask's data is not width x height bytes")
        elif not (min(data) < 64 and data.count(255) > len(data) // 4):
            problems.append("the mask holds no painted stroke beside untouched pixels")
    # The texture's output: an opacity mask over a raster of the mask's bytes.
    masks = re.findall(r"<mask\b.*?</mask>", svg, re.S)
    if not any("<image" in k for k in masks): problems.append("no opacity mask with a raster")
    for path in sys.argv[2:]:
        if open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n": problems.append(f"{path} is no PNG")
    jobcheck.report("run: Mottlex's Texture Brush: ", problems)


def tool():
    import math, re, sys
    problems = []
    live = open(sys.argv[1]).read()
    def records(svg):
        out = {}
        for art in re.finditer(r'<qx:art ref="([^"]+)"(.*?)</qx:art>', svg, re.S):
            for p in re.finditer(r'k="params" t="dict">(.*?)</qx:e>\s*</qx:e>', art.group(2), re.S):
                vals = dict(re.findall(r'k="(\w+)" t="(?:real|integer|boolean|unicode)" v="([^"]*)"',
                                       p.group(1)))
                out.setdefault(art.group(1), []).append(vals)
        return out
    r = records(live)
    hill = (r.get("nearhill") or [{}])[0]
    if not hill: problems.append("the near hill keeps no texture effect")
    def num(d, k):
        try: return float(d.get(k, "nan"))
        except ValueError: return float("nan")
    # Moved 30 right, scaled 1.5 about the bottom-right corner of the 384 x 256 texture (the
    # centre moves by half the corner's offset (-192, 128)), then turned a quarter about the
    # hill's centre: the offset (-66, 64) becomes (-64, -66).
    if not abs(num(hill, "scale") - 1.5) <= 1e-3: problems.append(f"the hill's scale is {hill.get('scale')}, not 1.5")
    if not abs(num(hill, "rotation") - math.pi / 2) <= 1e-9:
        problems.append(f"the hill's rotation is {hill.get('rotation')}, not a quarter turn")
    if not (abs(num(hill, "centerX") + 64) <= 0.2 and abs(num(hill, "centerY") + 66) <= 0.2):
        problems.append(f"the hill's centre is {hill.get('centerX')}, {hill.get('centerY')}, not -64, -66")
    if hill.get("mode") != "1": problems.append("the hill's texture is not in Multiply")
    if hill.get("autocover") != "0": problems.append("the hill's autocover was not switched off")
    tree = (r.get("tree") or [{}])[0]
    if tree.get("knockout") != "1": problems.append("the tree's texture is not Knockout")
    photo = (r.get("photo") or [{}])[0]
    if photo.get("invert") != "1": problems.append("the photo's texture is not inverted")
    expanded = open(sys.argv[2]).read()
    names = dict(re.findall(r'<qx:art ref="([^"]+)"[^>]*? name="([^"]*)"', expanded))
    start = expanded.find('<g id="tree">')
    end = expanded.find('<image id="photo"')
    inside = expanded[start:end] if start >= 0 and end > start else ""
    ids = re.findall(r'id="([^"]+)"', inside)
    if any(names.get(i) == "Texture Group" for i in ids): problems.append("a Texture Group is left in the tree")
    if inside.count('mask="url(#') < 2 or inside.count("<image") < 2:
        problems.append("the tree's members hold no texture in their opacity masks")
    jobcheck.png_problems(sys.argv[3:], problems, "no picture ")
    jobcheck.report("run: Mottlex's Texture tool: ", problems)


def opacity():
    import re, struct, sys, zlib
    problems = []
    svg = open(sys.argv[1]).read()
    rgba = jobcheck.png_lines  # rows of red, green, blue, alpha
    # The sky's opacity mask: a <mask> the sky refers to, holding one image (the raster), whose
    # model record carries the dictionary and the blending.
    sky = re.search(r'<[a-z]+\b[^>]*\bid="sky"[^>]*>', svg)
    ref = re.search(r'mask="url\(#([^)]+)\)"', sky.group(0)) if sky else None
    mask = re.search(r'<mask\b[^>]*\bid="%s".*?</mask>' % re.escape(ref.group(1)), svg, re.S) if ref else None
    if not mask:
        problems.append("the sky has no opacity mask")
    else:
        images = re.findall(r'<image\b[^>]*\bid="([^"]+)"', mask.group(0))
        if len(images) != 1: problems.append(f"the sky's mask holds {len(images)} rasters, not one")
        for image in images[:1]:
            art = re.search(r'<qx:art ref="%s"([^>]*)>(.*?)</qx:art>' % re.escape(image), svg, re.S)
            if not art:
                problems.append("the mask's raster has no record in the drawing")
                continue
            if not re.search(r'<qx:e k="QXOBRes" t="integer" v="72"/>', art.group(2)):
                problems.append('the mask\'s raster has no "QXOBRes" of 72')
            blend = re.search(r'appearance="(\d+)', art.group(1))
            if not blend or blend.group(1) != "1":
                problems.append("the mask's raster is not blended with Multiply")
    try:
        w0, h0, before = rgba(sys.argv[2]); w1, h1, after = rgba(sys.argv[3])
        if (w0, h0) != (w1, h1): problems.append("the pictures differ in size")
        else:
            sx, sy = w0 / 480, h0 / 320
            def differs(x, y):
                px, py = int(x * sx), int(y * sy)
                return sum(abs(before[py][4 * px + k] - after[py][4 * px + k]) for k in range(3)) > 30
            along = sum(differs(x, 66) for x in range(120, 360, 10))
            if along < 20: problems.append(f"only {along} of 24 places along the stroke changed")
            if differs(460, 180) or differs(20, 180): problems.append("the sky changed far from the strokes")
    except (OSError, ValueError, IndexError, UnboundLocalError) as e:
        problems.append(f"the pictures could not be read ({e})")
    jobcheck.png_problems(sys.argv[2:], problems, "no picture ")
    jobcheck.report("run: Mottlex's Opacity Brush: ", problems)


def mismatch_in():
    import sys
    text = open(sys.argv[1]).read()
    if text.count('v="Lost Paper"') != 1:
        sys.exit("run: Mottlex's mismatch drawing: the tree's texture is not where it was")
    open(sys.argv[2], "w").write(text.replace('v="Lost Paper"', 'v="Weathered Wood"'))


def mismatch():
    import os, re, sys
    problems = []
    def arts(path):
        """Each art's attributes and its texture effects' (name, hash) pairs, from the metadata."""
        text = open(path).read()
        out = {}
        for m in re.finditer(r'<qx:art ref="([^"]+)" type="\d+" attrs="(\d+)"(.*?)</qx:art>', text, re.S):
            effects = []
            for e in re.finditer(r'<qx:e k="hash" t="array">(.*?)</qx:e><qx:e k="invert".*?'
                                 r'k="name" t="unicode" v="([^"]*)"', m.group(3), re.S):
                effects.append((e.group(2), tuple(int(v) for v in re.findall(r'v="(\d+)"', e.group(1)))))
            out[m.group(1)] = (int(m.group(2)), effects)
        return out
    fixed = arts(sys.argv[1])
    tree, hill = fixed.get("tree", (0, [])), fixed.get("nearhill", (0, []))
    if len(tree[1]) != 1 or len(hill[1]) != 1:
        problems.append("the tree and the near hill should hold one texture each: %r %r" % (tree, hill))
    elif tree[1][0] != hill[1][0] or hill[1][0][0] != "Weathered Wood" or tree[1][0][1] == (9,) * 20:
        problems.append("the tree's texture %r is not the library's %r" % (tree[1][0], hill[1][0]))
    for name in ("tree", "trunk", "crown"):
        if not fixed.get(name, (0,))[0] & 1:
            problems.append("the click left %s unselected" % name)
    if fixed.get("nearhill", (0,))[0] & 1:
        problems.append("the click selected the near hill too")
    marquee = arts(sys.argv[2])
    chosen = sorted(n for n, (a, _) in marquee.items() if a & 1 and n in ("sky", "farhill", "nearhill", "tree", "photo"))
    if chosen != ["nearhill"]:
        problems.append("the marquee selected %r, not the near hill alone" % chosen)
    for shot in sys.argv[3:5]:
        if not os.path.exists(shot) or open(shot, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            problems.append(shot + " was not written")
    if "Mottlex Mismatched Textures" not in open(sys.argv[5]).read():
        problems.append("opening the drawing did not report the mismatched texture")
    if problems:
        sys.exit("run: Mottlex's mismatch run: " + "; ".join(problems))


CHECKS = {
    "about": about,
    "texture": texture,
    "import_duplicates": import_duplicates,
    "brush": brush,
    "tool": tool,
    "opacity": opacity,
    "mismatch_in": mismatch_in,
    "mismatch": mismatch,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("mottlex", CHECKS))
