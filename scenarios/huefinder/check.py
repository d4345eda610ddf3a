"""The checks of Huefinder's part of the main job: each reads what the product's runs
(scenarios/huefinder/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def about():
    import os
    import re
    import sys

    from jobcheck import png

    out = sys.argv[1]
    width, height, rows = png(os.path.join(out, "huefinder-about.png"))
    if (width, height) != (606, 544):
        sys.exit("run: Huefinder's About box is %d x %d, not 606 x 544" % (width, height))
    # The splash's four ink bands, and the texts drawn in light grey over its ground.
    for x, ink in ((75, (0, 174, 239)), (225, (236, 0, 140)), (375, (255, 242, 0))):
        if rows[100][x][:3] != ink:
            sys.exit("run: Huefinder's splash lacks its ink band at x = %d" % x)
    if not any(px[0] > 150 and px[0] == px[1] == px[2] for row in rows[425:465] for px in row):
        sys.exit("run: Huefinder's About box shows no texts")
    svg = open(os.path.join(out, "huefinder-selected.svg")).read()
    attrs = dict(re.findall(r'<qx:art ref="(cyan|magenta)" type="2" attrs="(\d+)"', svg))
    if attrs != {"cyan": "1", "magenta": "0"}:
        sys.exit("run: Huefinder Select Effects selected %s, not the cyan square alone" % attrs)
    if 'v="Huefinder Swap Channels"' not in svg:
        sys.exit("run: the saved drawing does not carry Huefinder Swap Channels")


def output_preview():
    import sys

    from jobcheck import png

    width, height, rows = png(sys.argv[1])
    if width < 100 or height < 20:
        sys.exit("run: Huefinder's Output Preview dialog is %d x %d" % (width, height))


def preview_plain():
    # The view pictures (800 x 600, the 400 x 300 drawing centred: a drawing point (x, y) is
    # pixel (200 + x, 150 + y)). The seal's spot overprints the stamp's: plain, the seal hides
    # the stamp; under overprint preview the two inks multiply where they meet. The overprint
    # preview paints the seal in its highlight (magenta and yellow: red). The ink-coverage heat
    # map over the stamp (one full spot ink, 100 %) and the overlap (200 %) lies in the first
    # band, no ink to half black: 255 and 510 units of 637 map to black 50 and 101 of 255.
    import sys

    from jobcheck import png

    def picture(name):
        width, height, rows = png(name)
        if (width, height) != (800, 600):
            sys.exit("run: %s is %d x %d, not the 800 x 600 view" % (name, width, height))
        return lambda x, y: tuple(rows[150 + y][200 + x][:3])

    failed = []
    plain = picture("out/huefinder-preview-plain.png")
    plates = picture("out/huefinder-quick-separations.png")
    over = picture("out/huefinder-overprint-view.png")
    heat = picture("out/huefinder-ink-coverage-view.png")
    stamp, seal, overlap = (70, 240), (175, 250), (135, 250)
    if max(abs(a - b) for a, b in zip(plain(*overlap), plain(*seal))) > 3:
        failed.append("plain, the seal does not hide the stamp: %s against %s"
                      % (plain(*overlap), plain(*seal)))
    if not (sum(plates(*overlap)) + 60 < min(sum(plates(*seal)), sum(plates(*stamp)))):
        failed.append("under overprint preview the overlap %s is not darker than the seal %s "
                      "and the stamp %s" % (plates(*overlap), plates(*seal), plates(*stamp)))
    r, g, b = over(*seal)
    if not (r > 150 and g < 110 and b < 110):
        failed.append("the overprinting seal is not highlighted red: %s" % ((r, g, b),))
    if over(*stamp) == plates(*stamp):
        failed.append("the overprint preview left the stamp as it was")
    def grey(p):
        return max(p) - min(p) <= 24
    light, dark = heat(*stamp), heat(*overlap)
    if not (grey(light) and grey(dark) and sum(dark) + 60 < sum(light)):
        failed.append("the heat map over the stamp %s and the overlap %s is not light and darker "
                      "grey" % (light, dark))
    if failed:
        sys.exit("run: Huefinder's Output Preview pictures: " + "; ".join(failed))


def swap_channels():
    import base64
    import os
    import re
    import struct
    import sys

    from jobcheck import png

    out = sys.argv[1]
    problems = []


    def arts(name):
        text = open(os.path.join(out, name)).read()
        found = {}
        for m in re.finditer(r"<qx:art ([^>]*)>", text):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
            found[attrs.get("ref")] = attrs
        return text, found


    def paint(attrs, which=0):
        # appearance: blend, knockout, resolution, mask linked, clip, inverted, then per paint
        # its overprint, its kind and sixteen values as the bits of doubles.
        words = attrs["appearance"].split()
        at = 6 + which * 18
        values = [struct.unpack(">d", bytes.fromhex(w.rjust(16, "0")))[0] for w in words[at + 2:at + 18]]
        return {"blend": int(words[0]), "inverted": int(words[5]), "overprint": int(words[at]),
                "kind": int(words[at + 1]), "values": values}


    _, before = arts("huefinder-swap-before.svg")
    text, after = arts("huefinder-swap.svg")
    for ref in ("patch", "photo", "leaf", "plain"):
        if ref not in before or ref not in after:
            problems.append("%s is missing from a saved drawing" % ref)
    if not problems:
        # The path: cyan and magenta exchanged, yellow and black as they were.
        b, a = paint(before["patch"]), paint(after["patch"])
        want = [b["values"][1], b["values"][0], b["values"][2], b["values"][3]]
        if a["kind"] != 1 or a["values"][:4] != want:
            problems.append("patch is %s, not %s" % (a["values"][:4], want))
        # The image: the same space, alpha and black and yellow bytes the same, cyan and magenta
        # bytes exchanged pixel by pixel.
        bs, ba = before["photo"]["bitmap"].split(" ", 2), after["photo"]["bitmap"].split(" ", 2)
        if bs[0] != "5" or ba[0] != "5":
            problems.append("photo is not an alpha CMYK image before and after (%s, %s)" % (bs[0], ba[0]))
        else:
            pb, pa = base64.b64decode(bs[2]), base64.b64decode(ba[2])
            swapped = bytearray(pb)
            for i in range(0, len(pb), 5):
                swapped[i + 1], swapped[i + 2] = pb[i + 2], pb[i + 1]
            if len(pa) != len(pb) or bytes(swapped) != pa:
                problems.append("photo's channels are not the source's with cyan and magenta exchanged")
            if pb == pa:
                problems.append("photo did not change")
        # The leaf: magenta now its cyan, under an overlay of process magenta (blending 8, no
        # overprint) whose inverted mask holds the leaf in grey at its cyan.
        b, a = paint(before["leaf"]), paint(after["leaf"])
        if a["values"][:4] != [b["values"][0], b["values"][0], b["values"][2], b["values"][3]]:
            problems.append("leaf is %s, not its cyan copied into magenta" % a["values"][:4])
        overlays = [r for r, v in after.items() if r not in before and "appearance" in v
                    and paint(v)["kind"] == 1 and paint(v)["values"][:4] == [0, 1, 0, 0]]
        if len(overlays) != 1:
            problems.append("%d overlays of process magenta, not 1" % len(overlays))
        else:
            o = paint(after[overlays[0]])
            if o["blend"] != 8 or not o["inverted"] or o["overprint"]:
                problems.append("the overlay has blending %d, inverted %d, overprint %d"
                                % (o["blend"], o["inverted"], o["overprint"]))
            if not re.search(r'id="%s"[^>]*mask="url\(#' % overlays[0], text):
                problems.append("the overlay is not masked in the saved drawing")
        greys = [r for r, v in after.items() if v.get("name") == "leaf" and r != "leaf"]
        if len(greys) != 1 or paint(after[greys[0]])["kind"] != 0 or \
                paint(after[greys[0]])["values"][0] != b["values"][0]:
            problems.append("the overlay's mask does not hold the leaf in grey at its cyan")
        # The live effect on the last path, its targets as they were: the same colour.
        if paint(after["plain"])["values"][:4] != paint(before["plain"])["values"][:4]:
            problems.append("plain changed under the effect with its targets as they were")
        if "Huefinder Swap Channels" not in text:
            problems.append("the saved drawing holds no Swap Channels effect")
    for name, size in (("huefinder-swap-dialog.png", None), ("huefinder-swap.png", (400, 240))):
        path = os.path.join(out, name)
        if not os.path.exists(path):
            problems.append("%s was not written" % name)
            continue
        w, h, _ = png(path)
        if size and (w, h) != size:
            problems.append("%s is %d x %d" % (name, w, h))
    for p in problems:
        print("run: Huefinder Swap Channels: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def inks():
    import base64
    import os
    import re
    import sys

    from jobcheck import png

    out = sys.argv[1]
    problems = []


    def images(name):
        found = {}
        for m in re.finditer(r"<qx:art ([^>]*)>", open(os.path.join(out, name)).read()):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
            if "bitmap" in attrs:
                found[attrs.get("ref")] = attrs["bitmap"].split(" ")
        return found


    before, after = images("huefinder-inks-before.svg"), images("huefinder-inks.svg")
    if "photo" not in before or before["photo"][0] != "5":
        problems.append("the photograph is not an alpha CMYK image before the run")
    elif "photo" in after:
        problems.append("the photograph is still in the drawing")
    else:
        made = [b for b in after.values() if b[0] == "101"]
        if len(made) != 1 or len(made[0]) != 4:
            problems.append("%d N-channel images with alpha, not 1" % len(made))
        else:
            inks = []
            for ink in made[0][3].split(";"):
                hexname = ink.split(":")[5]
                inks.append("".join(chr(int(hexname[i:i + 4], 16)) for i in range(0, len(hexname), 4)))
            if inks != ["Cyan", "Magenta", "Yellow", "Signal"]:
                problems.append("the image's inks are %s" % inks)
            if base64.b64decode(made[0][2]) != base64.b64decode(before["photo"][2]):
                problems.append("the image's channels are not the photograph's, black's now Signal's")
    path = os.path.join(out, "huefinder-inks.png")
    if not os.path.exists(path) or png(path)[:2] != (400, 240):
        problems.append("huefinder-inks.png is missing or not 400 x 240")
    for p in problems:
        print("run: Huefinder Swap Channels inks: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def replay_dialog():
    import os
    import re
    import sys

    from jobcheck import png

    out = sys.argv[1]
    problems = []


    def drawing(name):
        text = open(os.path.join(out, name)).read()
        arts = {}
        for m in re.finditer(r"<qx:art ([^>]*)>", text):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', m.group(1)))
            arts[attrs.get("ref")] = attrs
        gradients = {m.group(1): [float(v) for v in m.group(2).split()]
                     for m in re.finditer(r'<qx:gradient name="([^"]*)" radial="0" stops="([^"]*)"', text)}
        patterns = re.findall(r'<qx:pattern name="([^"]*)">', text)
        return arts, gradients, patterns


    before, gradients_before, patterns_before = drawing("huefinder-replay-before.svg")
    after, gradients_after, patterns_after = drawing("huefinder-replay.svg")
    # Stops are offset, red, green, blue, opacity, midpoint.
    sky = gradients_before.get("sky")
    made = [g for name, g in gradients_after.items() if name not in gradients_before]
    if sky is None or len(made) != 1 or len(made[0]) != len(sky):
        problems.append("the ramp did not get one new gradient of the old one's stops")
    else:
        first, last = made[0][1:4], made[0][7:10]
        if not (sky[1] < 0.3 and sky[2] > 0.5 and first[0] > 0.6 and first[1] < 0.5):
            problems.append("the cyan stop did not turn magenta: %s -> %s" % (sky[1:4], first))
        if max(abs(a - b) for a, b in zip(sky[7:10], last)) > 0.05:
            problems.append("the yellow stop changed: %s -> %s" % (sky[7:10], last))
    if patterns_before != ["dots"] or sorted(patterns_after) != ["dots", "dots 2"]:
        problems.append("patterns %s -> %s, not a new one beside the old" % (patterns_before,
                                                                             patterns_after))
    selected = {ref: attrs.get("attrs") for ref, attrs in after.items() if ref in ("plain", "other")}
    if selected != {"plain": "1", "other": "0"}:
        problems.append("the replayed Select Effects selected %s, not the plain path alone" % selected)
    # The channel list's swatches: each process row's own square in its printing ink (the
    # picture holds the dialog's frame, 3 pixels left and 26 above its client area).
    _, _, rows = png(os.path.join(out, "huefinder-replay-dialog.png"))
    for y, ink in ((103, (0, 169, 237)), (127, (228, 0, 142)), (151, (255, 249, 0)), (175, (0, 0, 0))):
        if max(abs(a - b) for a, b in zip(rows[y][35][:3], ink)) > 2:  # 16-bit to 8-bit
            problems.append("the dialog's swatch at y %d is %s, not %s" % (y, rows[y][35][:3], ink))
    width, height, _ = png(os.path.join(out, "huefinder-replay.png"))
    if (width, height) != (400, 240):
        problems.append("huefinder-replay.png is %d x %d, not 400 x 240" % (width, height))
    # The whole picture: outside the ramp and the tiles (the swapped art, 20..180 and
    # 220..380 x 20..100, a pixel of their edges beside) every pixel as it was: the words,
    # the plain path under its effect of unchanged targets, the other path and the paper.
    import jobcheck
    w, _, shown_before = jobcheck.png_rgba(os.path.join(out, "huefinder-replay-before.png"))
    _, _, shown_after = jobcheck.png_rgba(os.path.join(out, "huefinder-replay.png"))
    if shown_before and shown_after:
        def expect(x, y, px):
            if 19 <= y < 101 and (19 <= x < 181 or 219 <= x < 381):
                return False
            return None
        jobcheck.picture_oracle("the replayed drawing", w, shown_before, shown_after, expect,
                                problems, 0.0, 0, os.path.join(out, "huefinder-replay-oracle.png"))
    if problems:
        sys.exit("run: Huefinder's swap replay: " + "; ".join(problems))


def plate():
    # Each plate is the page (400 x 300) drawn in black ink where that plate prints. What prints
    # where follows from the drawing: the tiles' process colours (cyan dot0, magenta tile1,
    # yellow tile2, rich black dot3, red tile5 of magenta and yellow), the stamp in Crimson
    # knocking out the ground, the seal in Harbour overprinting the ground and the stamp.
    import re
    import struct
    import sys

    from jobcheck import png

    problems = []
    at = {"dot0": (37, 102), "tile1": (82, 102), "tile2": (127, 102), "dot3": (172, 102),
          "tile5": (262, 102), "stamp": (60, 215), "overlap": (130, 240), "seal": (180, 280),
          "ground": (10, 10)}
    # (place, darker than / lighter than, level) per plate.
    expected = {
        "cyan": [("dot0", "<", 160), ("tile2", ">", 230), ("tile5", ">", 230), ("stamp", ">", 250)],
        "magenta": [("tile1", "<", 100), ("tile5", "<", 100), ("tile2", ">", 230)],
        "yellow": [("tile2", "<", 100), ("tile5", "<", 100), ("tile1", ">", 230), ("dot0", ">", 230)],
        "black": [("dot3", "<", 160), ("tile2", ">", 250), ("dot0", ">", 250)],
        "harbour": [("seal", "<", 80), ("overlap", "<", 80), ("stamp", ">", 250), ("tile2", ">", 250)],
        "crimson": [("stamp", "<", 80), ("overlap", "<", 80), ("seal", ">", 250), ("tile2", ">", 250)],
    }
    for plate, checks in expected.items():
        name = f"out/huefinder-plate-{plate}.png"
        try:
            width, height, rows = png(name)
        except (OSError, ValueError, struct.error):
            problems.append(f"no picture {name}")
            continue
        if (width, height) != (400, 300) or rows is None:
            problems.append(f"{name} is {width} x {height}, not the 400 x 300 page")
            continue
        chroma = max(max(abs(p[0] - p[1]), abs(p[1] - p[2])) for row in rows for p in row)
        if chroma > 6:
            problems.append(f"the {plate} plate is not drawn in black ink alone (chroma {chroma})")
        for place, how, level in checks:
            x, y = at[place]
            v = rows[y][x][0]
            if (how == "<" and v >= level) or (how == ">" and v <= level):
                problems.append(f"the {plate} plate reads {v} at {place}, not {how} {level}")
        if plate == "cyan":
            # The overprinting seal leaves the ground's cyan under it; the stamp knocks it out.
            seal, ground = rows[at["seal"][1]][at["seal"][0]][0], rows[at["ground"][1]][at["ground"][0]][0]
            if abs(seal - ground) > 2:
                problems.append(f"the cyan plate under the overprinting seal reads {seal}, the ground {ground}")

    # The saved drawing with Cyan shown alone, drawn by a renderer of its own (librsvg): the same
    # cyan plate as the host's picture, in black ink alone.
    import os
    import subprocess
    import tempfile

    with tempfile.TemporaryDirectory() as scratch:
        drawn = os.path.join(scratch, "cyan.png")
        try:
            subprocess.run(["rsvg-convert", "-o", drawn, "out/huefinder-separations-cyan.svg"],
                           check=True, capture_output=True)
            width, height, rows = png(drawn)
        except (OSError, subprocess.CalledProcessError, ValueError, struct.error) as e:
            problems.append(f"the Cyan-alone drawing could not be drawn by rsvg-convert ({e})")
            rows = None
        if rows is not None:
            if (width, height) != (400, 300):
                problems.append(f"rsvg-convert drew the Cyan-alone drawing {width} x {height}")
            else:
                chroma = max(max(abs(p[0] - p[1]), abs(p[1] - p[2])) for row in rows for p in row)
                if chroma > 6:
                    problems.append(f"the Cyan-alone drawing is not in black ink alone (chroma {chroma})")
                for place, how, level in expected["cyan"]:
                    x, y = at[place]
                    v = rows[y][x][0]
                    if (how == "<" and v >= level) or (how == ">" and v <= level):
                        problems.append(f"the Cyan-alone drawing reads {v} at {place} (rsvg-convert), "
                                        f"not {how} {level}")
                seal, ground = rows[at["seal"][1]][at["seal"][0]][0], rows[at["ground"][1]][at["ground"][0]][0]
                if abs(seal - ground) > 2:
                    problems.append(f"the Cyan-alone drawing under the seal reads {seal}, the ground {ground}")


    # The colour bars' patches as four process values (single-precision constants widened).
    def patches(name):
        try:
            svg = open(name, encoding="utf-8").read()
        except OSError:
            problems.append(f"no drawing {name}")
            return set()
        value = lambda h: 0.0 if h == "0" else struct.unpack(">d", bytes.fromhex(h.rjust(16, "0")))[0]
        return {tuple(value(h) for h in m.groups()) for m in
                re.finditer(r'appearance="0 0 800 1 1 0 0 1 (\S+) (\S+) (\S+) (\S+) ', svg)}


    single = lambda v: struct.unpack("f", struct.pack("f", v))[0]
    shown, hidden = single(0.999), single(0.0001)
    cm_all, cm_cyan = (shown, shown, 0.0, 0.0), (hidden, hidden, 0.0, 1.0)
    for name, want, label in [("generated", cm_all, "every plate shown"),
                              ("cyan", cm_cyan, "Cyan alone"),
                              ("restored", cm_all, "every plate shown again")]:
        if want not in patches(f"out/huefinder-separations-{name}.svg"):
            problems.append(f"with {label} no colour-bar patch is {want}")


    def drawing(name):
        try:
            return open(f"out/huefinder-separations-{name}.svg", encoding="utf-8").read()
        except OSError:
            problems.append(f"no drawing {name}")
            return ""


    def marker(svg):
        m = re.search(r'<qx:e k="-Huefinder Separations" t="boolean" v="([01])"/>', svg)
        return m.group(1) if m else None


    generated, released, unlocked = drawing("generated"), drawing("released"), drawing("unlocked")
    titles = re.findall(r'<qx:layer ref="[^"]*" title="([^"]*)" attrs="(\d+)"', generated)
    if ("DO NOT MODIFY", "2") not in titles:
        problems.append("the generated document has no locked top layer 'DO NOT MODIFY'")
    for ink in ("Cyan", "Magenta", "Yellow", "Black", "Crimson", "Harbour", "Printer's Marks"):
        if ink not in [t for t, _ in titles]:
            problems.append(f"the generated document has no layer {ink}")
    if marker(generated) != "0":
        problems.append("the generated document is not marked as a separations document")
    if marker(released) != "1" or "DO NOT MODIFY" in released:
        problems.append("the released document still holds its locked tree or is not marked released")
    if marker(unlocked) != "1":
        problems.append("the document whose top layer was unlocked is not marked released")
    for p in problems:
        print("run: Huefinder's Separations: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def coverage():
    import sys

    from jobcheck import png

    failed = []
    try:
        lines = open("out/huefinder-coverage.txt", encoding="utf-8", newline="").read().split("\r\n")
    except OSError:
        lines = [""]
    rows = [l.split("\t") for l in lines[:-1]]
    names = [r[0] for r in rows]
    want = ["Process Cyan", "Process Magenta", "Process Yellow", "Process Black", "Harbour", "Crimson"]
    if names != want or lines[-1] != "" or any(len(r) != 3 for r in rows):
        failed.append("the copied table is %r" % lines)
    else:
        pct = [float(r[1]) for r in rows]
        area = [float(r[2]) for r in rows]
        # Each area is its percentage of the same whole (both rounded to one decimal).
        whole = area[pct.index(max(pct))] / (max(pct) / 100)
        for n, p, a in zip(names, pct, area):
            if not (0 < p <= 100) or abs(a - p / 100 * whole) > 0.05 + 0.0005 * whole:
                failed.append("%s: %.1f %% and %.1f in² are not in proportion" % (n, p, a))
    for name in ("coverage-dialog", "coverage-black-dialog", "separations-dialog", "overprint-dialog"):
        w, h, _ = png("out/huefinder-%s.png" % name)
        if w < 300 or h < 150:
            failed.append("the %s picture is %d x %d" % (name, w, h))
    def view(name):
        w, h, rows = png("out/huefinder-%s.png" % name)
        if (w, h) != (800, 600):
            failed.append("the %s view is %d x %d, not 800 x 600" % (name, w, h))
        return rows
    composite, black = view("coverage-composite"), view("coverage-black")
    if composite == black:
        failed.append("the heat map for Black is the composite one")
    solo = view("separations-solo")
    stray = [(x, y) for y, row in enumerate(solo) for x, p in enumerate(row)
             if p[0] > min(p[1], p[2]) + 10]
    if stray:
        failed.append("under the cyan solo %d pixels hold other inks, first at %s" % (len(stray), stray[0]))
    for x, y in ((70, 240), (135, 250)):
        p = solo[150 + y][200 + x][:3]
        if sum(p) < 735:
            failed.append("the hidden spot at (%d, %d) still shows: %s" % (x, y, p))
    view("overprint-dim")
    if failed:
        sys.exit("run: Huefinder's Output Preview dialog: " + "; ".join(failed))


def swap_text():
    import os
    import re
    import struct
    import sys

    out = sys.argv[1]
    problems = []


    def inks(name):
        # The story of "words": kind, justification, leading | characters | defaults, then runs
        # "; count features". A run's features: 14 words, then the fill (kind, red, green, blue,
        # gradient, host kind and 16 host values, doubles as their bits; CMYK first).
        text = open(os.path.join(out, name)).read()
        m = re.search(r'<qx:art ref="words"[^>]*story="([^"]*)"', text)
        if not m:
            return None
        runs = m.group(1).split("|")[2].split(";")[1:]
        chars = []
        for run in runs:
            w = run.split()
            count, fill = int(w[0]), w[1 + 14:1 + 14 + 22]
            values = [struct.unpack(">d", int(v).to_bytes(8, "big"))[0] for v in fill[6:10]]
            chars += [(int(fill[5]), values)] * count
        return chars


    def swapped(c):
        kind, (cyan, magenta, yellow, black) = c
        return kind, [magenta, cyan, yellow, black]


    before, obj, focus, whole = (inks("huefinder-text-%s.svg" % n)
                                 for n in ("before", "object", "focus", "whole"))
    if not before or len(before) != 4 or before[0][1][0] == before[0][1][1]:
        problems.append("the word's characters are %s, not four with cyan apart from magenta" % before)
    else:
        if obj != before:
            problems.append("selected as an object only, the characters changed: %s" % obj)
        if focus != [swapped(c) for c in before[:2]] + before[2:]:
            problems.append("with characters 0-1 edited: %s from %s" % (focus, before))
        if focus and whole != [swapped(c) for c in focus]:
            problems.append("with the frame fully selected: %s from %s" % (whole, focus))
    if problems:
        sys.exit("run: Huefinder's swap on text: " + "; ".join(problems))


CHECKS = {
    "about": about,
    "output_preview": output_preview,
    "preview_plain": preview_plain,
    "swap_channels": swap_channels,
    "inks": inks,
    "replay_dialog": replay_dialog,
    "plate": plate,
    "coverage": coverage,
    "swap_text": swap_text,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("huefinder", CHECKS))
