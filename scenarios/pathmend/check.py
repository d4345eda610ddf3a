"""The checks of Pathmend's part of the main job: each reads what the product's runs
(scenarios/pathmend/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def messy():
    import json, os, re, sys
    import xml.etree.ElementTree as ET
    log = open(sys.argv[1]).read()
    problems = []
    planted = json.load(open(sys.argv[2]))
    paths = {}
    try:
        for el in ET.parse(sys.argv[3]).iter("{http://www.w3.org/2000/svg}path"):
            paths[el.get("id")] = el.get("d", "")
    except (OSError, ET.ParseError) as e:
        problems.append(f"the cleaned drawing could not be read: {e}")
    for name, anchors in planted["keeps"].items():
        d = paths.get(name)
        if d is None:
            problems.append(f"{name} is not in the cleaned drawing")
            continue
        have = len(re.findall(r"[MLC]", d))
        if have != anchors:
            problems.append(f"{name} has {have} anchors after cleaning, not {anchors}")
    for name in ["barelyopen", "filledopen"]:
        if name in paths and "Z" not in paths[name].upper():
            problems.append(f"{name} was not closed")
    for name in [n for n in planted["keeps"] if n not in ("barelyopen", "filledopen")]:
        if name in paths and "Z" in paths[name].upper():
            problems.append(f"{name} was closed")
    if "unpainted" in paths or "unpainted" in open(sys.argv[3]).read():
        problems.append("the unpainted outline is still in the cleaned drawing")
    for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "square1", "traced"]:
        if kept not in paths: problems.append(f"{kept} is not in the cleaned drawing")
    tree = log.split("pathmend tree after playing", 1)
    names = set(re.findall(r'^doc: \d+ \w+ "([^"]*)"', tree[1], re.M)) if len(tree) == 2 else set()
    for gone in ["stray0", "stray1", "stray2", "stray3", "stray4", "blankpoint", "blankarea"]:
        if gone in names: problems.append(f"{gone} is still in the drawing")
    for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "square1", "traced",
                 "words"]:
        if kept not in names: problems.append(f"{kept} was removed")
    for picture in sys.argv[4:]:
        if not os.path.isfile(picture) or os.path.getsize(picture) == 0:
            problems.append(f"{picture} was not written")
    if "script Pathmend SSPR: output '', code 0" not in log:
        problems.append("the script's SSPR command was not answered")
    if "script Pathmend sspr: output 'Unknown command', code 0" not in log:
        problems.append("a command in lower case was not answered \"Unknown command\"")
    jobcheck.report("run: Pathmend: ", problems)


def traced():
    import math, re, sys
    def paths(name):
        try:
            text = open(name).read()
        except OSError:
            return {}
        out = {}
        for m in re.finditer(r'<path id="([^"]+)" d="([^"]+)"', text):
            toks = re.findall(r"[MLCZ]|-?[\d.]+(?:e-?\d+)?", m.group(2))
            segs, cur, start, i, anchors = [], None, None, 0, 0
            num = lambda k: float(toks[k])
            while i < len(toks):
                t = toks[i]
                if t == "M":
                    cur = start = (num(i + 1), num(i + 2)); i += 3; anchors += 1
                elif t == "L":
                    p = (num(i + 1), num(i + 2)); segs.append((cur, cur, p, p)); cur = p; i += 3
                    anchors += 1
                elif t == "C":
                    a, b, p = (num(i + 1), num(i + 2)), (num(i + 3), num(i + 4)), (num(i + 5), num(i + 6))
                    segs.append((cur, a, b, p)); cur = p; i += 7; anchors += 1
                elif t == "Z":
                    if cur != start: segs.append((cur, cur, start, start))
                    else: anchors -= 1
                    i += 1
                else:
                    i += 1
            out[m.group(1)] = (segs, anchors)
        return out
    def dense(segs, per):
        pts = []
        for p0, p1, p2, p3 in segs:
            for k in range(per):
                t = k / per; u = 1 - t
                pts.append(tuple(u * u * u * p0[j] + 3 * u * u * t * p1[j] + 3 * u * t * t * p2[j] +
                                 t * t * t * p3[j] for j in range(2)))
        if segs: pts.append(segs[-1][3])
        return pts
    def to_line(p, line):
        best = 1e18
        for a, b in zip(line, line[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]; q = dx * dx + dy * dy
            t = 0 if q == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / q))
            best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
        return best
    problems = []
    before, after = paths(sys.argv[1]), paths(sys.argv[2])
    if len(before) < 80: problems.append(f"the traced drawing holds {len(before)} paths, not 80")
    kept = sum(after[k][1] for k in before if k in after)
    total = sum(a for _, a in before.values())
    if not kept * 2 < total: problems.append(f"{kept} of {total} anchors are left, not fewer than half")
    worst, where = 0.0, ""
    for k, (segs, _) in before.items():
        if k not in after:
            problems.append(f"{k} is gone"); continue
        line = dense(after[k][0], 16)
        d = max(to_line(p, line) for p in [s[0] for s in segs][::4])
        if d > worst: worst, where = d, k
    if worst > 1.0: problems.append(f"{where} moved {worst:.3f} pt from its original")
    rect = after.get("rect")
    corners = sorted(s[0] for s in rect[0]) if rect else []
    if corners != [(20.0, 20.0), (20.0, 120.0), (220.0, 20.0), (220.0, 120.0)]:
        problems.append(f"the rectangle's anchors are {corners}, not its four corners")
    jobcheck.png_problems(sys.argv[3:5], problems)
    for p in problems: print("run: Pathmend's Super Smart Remove: " + p, file=sys.stderr)
    print(f"run: Pathmend's Super Smart Remove: {total} anchors to {kept}, at most {worst:.3f} pt off")
    sys.exit(1 if problems else 0)


def messy_2():
    import json, re, sys
    import xml.etree.ElementTree as ET
    log = open(sys.argv[1]).read()
    problems = []
    planted = json.load(open(sys.argv[3]))["planted"]
    def paths_of(name):
        try:
            return {el.get("id"): el.get("d", "")
                    for el in ET.parse(name).iter("{http://www.w3.org/2000/svg}path")}
        except (OSError, ET.ParseError) as e:
            problems.append(f"{name} could not be read: {e}")
            return {}
    messy = paths_of(sys.argv[2])
    strays = [n for n, d in messy.items() if re.fullmatch(r"stray\d+", n or "")]
    results = dict((kind, int(n)) for n, kind in
                   re.findall(r"item 29 of 'Pathmend' reads '(\d+) (stray|unneeded|redundant) point", log))
    if results.get("stray") != len(strays):
        problems.append(f"Fix Selected removed {results.get('stray')} stray points, the drawing "
                        f"planted {len(strays)} (the locked one and the guide stay)")
    if results.get("redundant") != planted["redundant"]:
        problems.append(f"{results.get('redundant')} redundant points removed, "
                        f"{planted['redundant']} planted")
    if results.get("unneeded", 0) < planted["unneeded"]:
        problems.append(f"{results.get('unneeded')} unneeded points removed, at least "
                        f"{planted['unneeded']} planted")
    alt = log.split("pathmend flyout with alt", 1)
    plain, alt = (alt[0], alt[1]) if len(alt) == 2 else (log, "")
    for line, where in [("2 'Remove Unneeded Points'", plain), ("2 'Remove Unneeded Points...'", alt),
                        ("1 'Remove Stray Points'", alt),
                        ("24 'Fix Document Using Profile '[Check All Issues]''", plain)]:
        if f"host ui: flyout 'Pathmend' {line}" not in where:
            problems.append(f"the panel menu lacks {line}")
    if "reads 'This document has no issues based upon the profile used to check it.'" not in log:
        problems.append("the second checkup did not find the document clean")
    fixed = paths_of(sys.argv[4])
    for gone in strays + ["unpainted"]:
        if gone in fixed: problems.append(f"{gone} is still in the fixed drawing")
    for name in ["barelyopen", "filledopen"]:
        if name not in fixed or "Z" not in fixed[name].upper():
            problems.append(f"{name} was not closed in the fixed drawing")
    for n in range(3):
        d = fixed.get(f"runs{n}", "")
        if len(re.findall(r"[MLC]", d)) != 3:
            problems.append(f"runs{n} keeps {len(re.findall(r'[MLC]', d))} anchors, not 3")
    for kept in ["lockedstray", "guidestray", "line0", "line1", "square0", "traced"]:
        if kept not in fixed: problems.append(f"{kept} is not in the fixed drawing")
    # Of the two equal squares one above the other, Fix All's Remove Duplicate Art takes the upper.
    if "square1" in fixed: problems.append("the duplicate square1 is still in the fixed drawing")
    # Button 1 on the selected traced curve: more than half of its anchors gone, as it reported.
    before = len(re.findall(r"[MLC]", messy.get("traced", "")))
    after = len(re.findall(r"[MLC]", fixed.get("traced", "")))
    thinned = re.findall(r"item 29 of 'Pathmend' reads '(\d+) points removed'", log)
    if not thinned or int(thinned[-1]) <= 0 or after * 2 >= before:
        problems.append(f"button 1 left {after} of the traced curve's {before} anchors "
                        f"(it reported {thinned[-1] if thinned else 'nothing'})")
    jobcheck.png_problems(sys.argv[5:], problems)
    jobcheck.report("run: Pathmend's panel: ", problems)


def profiles_messy():
    import json, os, re, struct, sys
    import xml.etree.ElementTree as ET
    log = open(sys.argv[1]).read()
    folder = sys.argv[2]
    problems = []
    counts = {"Adobe Acrobat PDF Files": 14, "Adobe Capture": 12, "Adobe Illustrator Draw": 12,
              "Adobe InDesign": 14, "Affinity Designer": 15, "Basic Clean Up": 9, "CAD Files": 9,
              "Corel Draw": 15, "Excel + Word + PowerPoint": 13, "Freehand": 15, "Generic EPS": 14,
              "Live Trace (Adobe Illustrator)": 15, "Optimized Clean Up": 16,
              "Pages + Keynote + Numbers": 13, "QuarkXpress": 14, "Reduce File Size": 19,
              "Wacom Bamboo Spark": 12, "Job Profile": 2}
    try:
        present = set(os.listdir(folder))
    except OSError as e:
        present = set()
        problems.append(f"no profiles folder: {e}")
    if present != set(counts):
        problems.append(f"the profiles folder holds {sorted(present ^ set(counts))} unlike expected")
    for name, n in counts.items():
        if name in present and os.path.getsize(os.path.join(folder, name)) != 6 + 26 * n:
            problems.append(f"{name} is {os.path.getsize(os.path.join(folder, name))} bytes, not {6 + 26 * n}")
    def packed(entries):
        out = struct.pack("<hhh", 0x6269, 1, len(entries))
        for op, p1, p2 in entries: out += struct.pack("<hddd", op, p1, p2, 0.0)
        return out
    expected = {"Basic Clean Up": [(0, 0, 0), (2, 0.005, 0), (5, 0, 0), (3, 0, 0), (4, 1, 0), (6, 0, 0),
                                   (8, 0, 0), (13, 1, 0), (7, 1, 0)],
                "Job Profile": [(17, 0.01, 0), (14, 0.01, 0)]}
    for name, entries in expected.items():
        try:
            if open(os.path.join(folder, name), "rb").read() != packed(entries):
                problems.append(f"{name} differs from its entries byte for byte")
        except OSError:
            pass
    if "host ui: flyout 'Pathmend' 24 'Fix Document Using Profile 'Basic Clean Up''" not in log:
        problems.append("the menu's fix does not name the chosen profile 'Basic Clean Up'")
    planted = json.load(open(sys.argv[3]))["planted"]
    if f"reads '{planted['redundant']} redundant points removed'" not in log:
        problems.append("Remove Redundant Points with Alt did not report the planted points")
    try:
        fixed = {el.get("id"): el.get("d", "")
                 for el in ET.parse(sys.argv[4]).iter("{http://www.w3.org/2000/svg}path")}
    except (OSError, ET.ParseError) as e:
        fixed = {}
        problems.append(f"{sys.argv[4]} could not be read: {e}")
    if any(re.fullmatch(r"stray\d+", n or "") for n in fixed):
        problems.append("stray points are left after fixing with 'Basic Clean Up'")
    if "unpainted" in fixed:
        problems.append("the unpainted path is left after fixing with 'Basic Clean Up'")
    anchors = len(re.findall(r"[MLC]", fixed.get("runs0", "")))
    if anchors <= 3:
        problems.append(f"runs0 keeps {anchors} anchors: unneeded points were removed, which "
                        "'Basic Clean Up' does not do")
    jobcheck.png_problems(sys.argv[5:], problems)
    jobcheck.report("run: Pathmend's profiles: ", problems)


def text():
    import re, sys
    log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    problems = []
    def frames(part):
        out = []
        for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales(.*)", part):
            glyphs = {}
            order = []
            for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8)):
                ch = int(g.group(1))
                glyphs.setdefault(ch, (float(g.group(2)), float(g.group(3))))
                order.append(ch)
            out.append({"text": m.group(1), "matrix": [float(m.group(i)) for i in range(2, 8)],
                        "glyphs": glyphs, "first": glyphs[order[0]] if order else None,
                        "scales": [float(v) for v in m.group(9).split()]})
        return out
    try:
        before_part = log.split("pathmend text before", 1)[1].split("pathmend text after", 1)[0]
        after_part = log.split("pathmend text after", 1)[1]
    except IndexError:
        print("run: Pathmend's text scenario logged no layouts", file=sys.stderr)
        sys.exit(1)
    before = {f["text"]: f for f in frames(before_part)}
    after = frames(after_part)
    texts = [f["text"] for f in after]
    def near(p, q, tol=2e-3):
        return p is not None and q is not None and abs(p[0] - q[0]) <= tol and abs(p[1] - q[1]) <= tol
    def pieces(source, parts):
        src = before.get(source)
        if src is None:
            problems.append(f"no source text '{source}' before")
            return
        if source in texts:
            problems.append(f"the source '{source}' is still there")
        for text, ch in parts:
            found = [f for f in after if f["text"] == text]
            if not found:
                problems.append(f"no piece '{text}' of '{source}' (after: {texts})")
            elif not any(near(f["first"], src["glyphs"].get(ch)) for f in found):
                problems.append(f"the piece '{text}' starts at {found[0]['first']}, "
                                f"'{source}' set it at {src['glyphs'].get(ch)}")
    pieces("alpha beta gamma", [("alpha ", 0), ("beta ", 6), ("gamma", 11)])
    pieces("one two three", [("one", 0), ("two", 4), ("three", 8)])
    pieces("ab cd", [("a", 0), ("b", 1), ("c", 3), ("d", 4)])
    pieces("left middle right", [("left ", 0), ("middle", 5), (" right", 11)])
    if " " in texts:
        problems.append("a glyph piece of a space was kept")
    centred = "short<U+000D>the longest line"
    was = before.get(centred)
    now = [f for f in after if f["text"] == centred]
    if not was or len(now) != 1:
        problems.append("the centred text is missing")
    else:
        if not near(now[0]["glyphs"].get(6), was["glyphs"].get(6)):
            problems.append(f"the longest line moved: {was['glyphs'].get(6)} -> {now[0]['glyphs'].get(6)}")
        if not now[0]["glyphs"][0][0] > was["glyphs"][0][0] + 1:
            problems.append("the short line was not centred under the longest")
    turned_before = before.get("turned text")
    turned = [f for f in after if f["text"] == "turned text"]
    if not turned_before or len(turned) != 1:
        problems.append("the turned text is missing")
    else:
        a, b, c, d, tx, ty = turned[0]["matrix"]
        if max(abs(a - 1), abs(b), abs(c), abs(d - 1)) > 1e-5:
            problems.append(f"the turned text is not upright: {turned[0]['matrix']}")
        if abs(tx - turned_before["matrix"][4]) > 1e-3 or abs(ty - turned_before["matrix"][5]) > 1e-3:
            problems.append("the turned text left its anchor")
        if sorted(round(v, 5) for v in turned[0]["scales"]) != [1.0, 1.25]:
            problems.append(f"the scaling was not normalised: {turned[0]['scales']}")
        if max(abs(turned_before["matrix"][1]), abs(turned_before["matrix"][2])) < 0.1:
            problems.append("the turned text was never turned")
    for expected in ("one two<U+000D>three<U+000D>four", "a b c"):
        if expected not in texts:
            problems.append(f"no text '{expected}' after the break removals (after: {texts})")
    jobcheck.saved_problems(sys.argv[2:], problems)
    jobcheck.report("run: Pathmend's text operations: ", problems)


def fonts():
    import sys
    import xml.etree.ElementTree as ET
    problems = []
    def families(path):
        # The font family of each text line, by its baseline (the matrix's last number).
        lines = {}
        for t in ET.parse(path).getroot().iter("{http://www.w3.org/2000/svg}text"):
            y = round(float(t.get("transform", "matrix(1 0 0 1 0 0)").rstrip(")").split()[-1]))
            lines.setdefault(y, set()).add(t.get("font-family"))
        return lines
    expected = {
        sys.argv[1]: {60: {"DejaVu Sans"}, 120: {"DejaVu Sans"}, 180: {"DejaVu Sans"},
                      240: {"DejaVu Serif"}},
        sys.argv[2]: {60: {"Quillmark Antiqua"}, 120: {"Quillmark Antiqua"},
                      180: {"Fenwick Slab Pro"}, 240: {"DejaVu Serif"}},
    }
    for path, lines in expected.items():
        try:
            got = families(path)
        except (OSError, ET.ParseError) as e:
            problems.append(f"{path} unreadable: {e}")
            continue
        if got != lines:
            problems.append(f"{path}: font families by line {got}, expected {lines}")
    jobcheck.png_problems(sys.argv[3:4], problems)
    jobcheck.report("run: Pathmend's missing fonts: ", problems)


def unoutline_sets():
    import os
    import sys

    from jobcheck import png

    folder, preferences = sys.argv[1], sys.argv[2]
    problems = []


    def contents(name):
        try:
            with open(os.path.join(folder, name), "rb") as f:
                return f.read()
        except OSError:
            return None


    if contents("Job Fonts") != b"version: 1\nDejaVuSans\nDejaVuSerif\n":
        problems.append(f"the set file 'Job Fonts' holds {contents('Job Fonts')!r}")
    if contents("Seed") != b"version: 1\nDejaVuSans\nDejaVuSansMono\nDejaVuSerif\n":
        problems.append("the set file 'Seed' changed")
    if sorted(os.listdir(folder)) != ["Job Fonts", "Seed"]:
        problems.append(f"the sets folder holds {sorted(os.listdir(folder))}")
    chosen = None
    try:
        for line in open(preferences, encoding="utf-8").read().splitlines()[1:]:
            fields = line.split(" ")
            if len(fields) == 4 and fields[1] != "-":
                if bytes.fromhex(fields[1]) == b"Pathmend" and bytes.fromhex(fields[2]) == b"UnoutlineSet":
                    chosen = bytes.fromhex(fields[3]).decode("utf-8")
    except (OSError, ValueError):
        pass
    if chosen != "Job Fonts":
        problems.append(f"the preferences chose the set {chosen!r}, not 'Job Fonts'")
    for picture in sys.argv[3:]:
        try:
            width, height, rows = png(picture)
            if width < 200 or height < 80:
                problems.append(f"{picture} is {width} x {height}")
        except (OSError, ValueError, IndexError):
            problems.append(f"no picture {picture}")
    for p in problems:
        print("run: Pathmend's unoutline sets: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


def combined():
    import re, sys
    log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    problems = []
    def frames(part):
        out = []
        for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales", part):
            glyphs = [(int(g.group(1)), float(g.group(2)), float(g.group(3)))
                      for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8))]
            out.append({"text": m.group(1), "matrix": [float(m.group(i)) for i in range(2, 8)],
                        "glyphs": glyphs})
        return out
    try:
        before_part = log.split("pathmend combine before", 1)[1].split("pathmend combine after", 1)[0]
        after_part = log.split("pathmend combine after", 1)[1]
    except IndexError:
        print("run: Combine Point Text's scenario logged no layouts", file=sys.stderr)
        sys.exit(1)
    before, after = frames(before_part), frames(after_part)
    # Each combined text, the separate texts it came from, and its type size.
    want = {"word": (["w", "o", "r", "d"], 20), "two words": (["two", "words"], 20),
            "x2": (["x", "2"], 12), "turned pair": (["turned", "pair"], 20),
            "mirror": (["mir", "ror"], 20), "2026<U+000A>30<U+000A>7": (["2026", "30", "7"], 12),
            "alpha<U+000A>beta<U+000A>gamma": (["alpha", "beta", "gamma"], 20),
            "first<U+000D>second<U+000A>last": (["first<U+000D>second", "last"], 12)}
    if len(before) != 21 or not any(re.fullmatch(r"(<U\+2002>)+", f["text"]) for f in before):
        problems.append(f"the drawing is not as made: {[f['text'] for f in before]}")
    if sorted(f["text"] for f in after) != sorted(want):
        problems.append(f"the objects left are {[f['text'] for f in after]}, not {sorted(want)}")
    by_text = {f["text"]: f for f in before}
    for f in after:
        if f["text"] not in want:
            continue
        parts, size = want[f["text"]]
        was = []
        for p in parts:
            if p not in by_text:
                problems.append(f"no source '{p}' before")
                continue
            was += [(x, y) for _, x, y in by_text[p]["glyphs"]]
        now = [(x, y) for ch, x, y in f["glyphs"] if f["text"][ch] != " "]
        if len(now) != len(was):
            problems.append(f"'{f['text']}' sets {len(now)} glyphs, its sources {len(was)}")
            continue
        tol = size / 1000 + 1e-4  # 1/1000 em, the log's rounding beside it
        for i, (p, q) in enumerate(zip(was, now)):
            if abs(p[0] - q[0]) > tol or abs(p[1] - q[1]) > tol:
                problems.append(f"glyph {i} of '{f['text']}' moved from {p} to {q}")
    right = [f for f in after if f["text"].startswith("2026")]
    leading = [f for f in after if f["text"].startswith("alpha")]
    for f, gap in ((right[0] if right else None, 30), (leading[0] if leading else None, 24)):
        if f is None:
            continue
        ys = sorted({round(y, 3) for _, _, y in f["glyphs"]})
        if any(abs((b - a) - gap) > 0.01 for a, b in zip(ys, ys[1:])):
            problems.append(f"the lines of '{f['text']}' are not {gap} pt apart: {ys}")
    mirror = [f for f in after if f["text"] == "mirror"]
    if mirror and mirror[0]["matrix"][0] >= 0:
        problems.append(f"the mirrored word is no longer mirrored: {mirror[0]['matrix']}")
    jobcheck.saved_problems(sys.argv[2:], problems)
    jobcheck.report("run: Combine Point Text: ", problems)


def checkup_before():
    import json, re, sys
    import xml.etree.ElementTree as ET
    log = open(sys.argv[1]).read()
    expected = json.load(open(sys.argv[2]))["expected"]
    problems = []
    # The result lines of the fixes one kind at a time, in list order.
    part = log.split("pathmend checkup fixes each kind", 1)[-1].split("pathmend checkup each kind fixed", 1)[0]
    got = [int(n) for n in re.findall(r"item 29 of 'Pathmend' reads '(\d+) ", part)]
    want = [n for _, n in expected]
    if len(expected) != 22:
        problems.append(f"the drawing plants {len(expected)} kinds, not 22")
    if got != want:
        problems.append(f"the fixes one kind at a time gave {got}, the drawing planted {want}")
    for marker in ["pathmend checkup each kind fixed", "pathmend checkup fix all"]:
        after = log.split(marker, 1)[-1]
        if "reads 'This document has no issues based upon the profile used to check it.'" not in after:
            problems.append(f"the checkup after '{marker}' did not find the document clean")
    rejoined = re.findall(r"item 29 of 'Pathmend' reads '2 paths rejoined'", log)
    if len(rejoined) != 2:
        problems.append(f"button 2 rejoined the cut pieces {len(rejoined)} times, not on both copies")
    def ids(name):
        try:
            return {el.get("id"): el for el in ET.parse(name).iter() if el.get("id")}
        except (OSError, ET.ParseError) as e:
            problems.append(f"{name} could not be read: {e}")
            return {}
    before, clean = ids(sys.argv[3]), ids(sys.argv[4])
    cuts = [n for n in ("cut1", "cut2", "cut3") if n in clean]
    if len(cuts) != 1:
        problems.append(f"the cut pieces are {len(cuts)} paths after the fixes, not one")
    else:
        d = clean[cuts[0]].get("d", "")
        if len(re.findall(r"[MLC]", d)) != 4:
            problems.append(f"the rejoined zigzag has {len(re.findall(r'[MLC]', d))} anchors, not 4")
    gone = [n for n in before if re.fullmatch(r"stray\d+", n)] + [
        "unpainted", "square1", "offboard", "invisible", "clipped", "onegroup", "single"]
    for name in gone:
        if name in clean: problems.append(f"{name} is still in the fixed drawing")
    for name in ["lockedstray", "guidestray", "square0", "traced", "inclip", "onechild", "leaf"]:
        if name not in clean: problems.append(f"{name} is not in the fixed drawing")
    saved = open(sys.argv[4]).read()
    if 'name="Spare"' in saved: problems.append("the unused artboard or swatch is still saved")
    jobcheck.png_problems(sys.argv[5:], problems)
    jobcheck.report("run: Pathmend's checkup: ", problems)


def unoutlined():
    import math, os, re, sys
    log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    problems = []
    def frames(part):
        out = []
        for m in re.finditer(r"text: glyphs \[(.*?)\] matrix (\S+) (\S+) (\S+) (\S+) (\S+) (\S+) :(.*?) scales", part):
            text = re.sub(r"<U\+000D>", "\r", m.group(1)).replace("<U+000A>", "\n")
            glyphs = [(int(g.group(1)), float(g.group(2)), float(g.group(3)))
                      for g in re.finditer(r"(\d+)@(\S+),(\S+)", m.group(8))]
            out.append({"text": text, "glyphs": glyphs})
        return out
    try:
        before_part = log.split("pathmend unoutline before", 1)[1].split("pathmend unoutline after", 1)[0]
        after_part = log.split("pathmend unoutline after", 1)[1].split("pathmend unoutline second run", 1)[0]
    except IndexError:
        print("run: Unoutline Text's scenario logged no layouts", file=sys.stderr)
        sys.exit(1)
    before, after = frames(before_part), frames(after_part)
    written = {"Pathmend cleans": 24, "Serif": 20, "two lines\rof text": 18, "tattoo": 18}
    if sorted(f["text"] for f in before) != sorted(written):
        problems.append(f"the drawing is not as made: {[f['text'] for f in before]}")
    # Every inked glyph the texts set, by its character.
    wanted = [(f["text"][i], x, y) for f in before for i, x, y in f["glyphs"] if f["text"][i] != " "]
    # With "Combine Glyphs When Possible" each line comes back as one text, as it was written.
    got = [(f["text"][i], x, y) for f in after for i, x, y in f["glyphs"] if f["text"][i] != " "]
    # (The "f" of "of text" is matched a little more than 0.1 degree off level at 18 pt and so
    # stays a text of its own.)
    # Lines stacked one below the other come back as paragraphs of one text: "two lines" opens
    # the text that "of text" continues; the other texts stand too far from it to join.
    lines_back = [f["text"] for f in after]
    for line in ["Pathmend cleans", "Serif", "two lines", "tattoo"]:
        if not any(re.split(r"[\r\n]", t)[0] == line for t in lines_back):
            problems.append(f"'{line}' is not one text again: the texts back are {lines_back}")
    if not any(t.startswith("two lines\n") and "text" in t for t in lines_back):
        problems.append(f"the two lines are not one text of two paragraphs: {lines_back}")
    if sorted(c for c, _, _ in got) != sorted(c for c, _, _ in wanted):
        problems.append(f"the characters back are {''.join(sorted(c for c, _, _ in got))!r}, "
                        f"not {''.join(sorted(c for c, _, _ in wanted))!r}")
    for c, x, y in wanted:
        near = min((math.hypot(x - gx, y - gy) for gc, gx, gy in got if gc == c), default=None)
        if near is None or near > 0.05:
            problems.append(f"no '{c}' within 0.05 pt of ({x}, {y}) (nearest {near})")
    # The saved drawing: the texts in their fonts and sizes.
    svg = open(sys.argv[3], encoding="utf-8").read()
    texts = re.findall(r'<text[^>]*font-family="([^"]+)" font-size="([^"]+)"[^>]*>([^<]*)<', svg)
    inked = [(family, size, ch) for family, size, run in texts for ch in run if ch != " "]
    if len(inked) != len(wanted):
        problems.append(f"the drawing's texts hold {len(inked)} glyphs, not {len(wanted)}")
    serif = sorted(ch for family, _, ch in inked if family == "DejaVu Serif")
    if serif != sorted("Serif"):
        problems.append(f"the DejaVu Serif texts are {serif}")
    sizes = {}
    for family, size, ch in inked:
        sizes.setdefault(float(size), []).append(ch)
    want_sizes = {24.0: len("Pathmendcleans"), 20.0: 5, 18.0: len("twolinesoftext") + 6}
    if {k: len(v) for k, v in sizes.items()} != want_sizes:
        problems.append(f"the sizes are {({k: len(v) for k, v in sizes.items()})}, not {want_sizes}")
    if re.search(r"<path", svg):
        problems.append("outlines are left in the drawing")
    data = sorted(os.listdir(sys.argv[2])) if os.path.isdir(sys.argv[2]) else []
    if data != ["DejaVuSans.dat", "DejaVuSerif.dat"]:
        problems.append(f"the font data folder holds {data}")
    if log.count("progress 'Pathmend: Getting font data'") != 1:
        problems.append("the font data was not built exactly once")
    jobcheck.png_problems(sys.argv[4:], problems)
    jobcheck.report("run: Unoutline Text: ", problems)


CHECKS = {
    "messy": messy,
    "traced": traced,
    "messy_2": messy_2,
    "profiles_messy": profiles_messy,
    "text": text,
    "fonts": fonts,
    "unoutline_sets": unoutline_sets,
    "combined": combined,
    "checkup_before": checkup_before,
    "unoutlined": unoutlined,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("pathmend", CHECKS))
