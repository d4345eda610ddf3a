"""The checks of Dotsmith's part of the main job: each reads what the product's runs
(scenarios/dotsmith/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def stipple():
    # Three instances with their seeds; dots where the art is dark (at least a few hundred
    # round dots of four anchors); the same picture after reopening.
    import re, sys
    svg = open(sys.argv[1]).read()
    seeds = svg.count('seed')
    dots = len(re.findall(r'<path[^>]*d="M[^"]*C[^"]*C[^"]*C[^"]*C[^"]*Z', svg))
    first, again = (open(p, 'rb').read() for p in sys.argv[2:4])
    problems = []
    if seeds < 3: problems.append(f"{seeds} stored seed(s), not 3")
    if dots < 200: problems.append(f"{dots} round dots, fewer than 200")
    if not first or first != again: problems.append("the reopened drawing renders another picture")
    jobcheck.report("run: Dotsmith: ", problems)


def about():
    # The About box's picture was saved; the played-back action selected the two unlocked
    # stippled arts and not the locked plate (the tree dumped after playing).
    import re, struct, sys
    log = open(sys.argv[1]).read()
    problems = []
    after = log.split("dotsmith selection after playing", 1)
    state = dict(re.findall(r'doc: 1 path "(\w+)" \[([^\]]*)\]', after[1])) if len(after) == 2 else {}
    for name, want in (("shape", True), ("disc", True), ("plate", False)):
        if name not in state: problems.append(f"no {name} in the tree after playing the action")
        elif ("selected" in state[name].split(",")) != want:
            problems.append(f"{name} is {'not ' if want else ''}selected after playing the action")
    try:
        head = open(sys.argv[2], "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 600 or h < 468:
            problems.append(f"the About box picture is {w} x {h}, not at least 600 x 468")
    except (OSError, struct.error):
        problems.append("no picture of the About box")
    jobcheck.report("run: Dotsmith: ", problems)


def stipple_2():
    import re, struct, sys
    svg = open(sys.argv[1]).read()
    problems = []
    curves = [c for c in re.findall(r'dotsizecurvepts" t="array">((?:<qx:e t="integer" v="-?\d+"/>)+)', svg)]
    points = [[int(v) for v in re.findall(r'v="(-?\d+)"', c)] for c in curves]
    if not any(p[0] == 3 and p[3] > 100 and p[4] > 200 for p in points):
        problems.append("no instance keeps the dragged curve point (%s)" % [p[:7] for p in points])
    if 'cliptoobject" t="boolean" v="1"' not in svg:
        problems.append("no instance clips to its object")
    # The disc's dots set to 4 points in the dialog, the plate's 6 scaled by 1.5, the blend
    # step halfway between the disc's and the plate's before the scaling.
    sizes = {}
    for m in re.finditer(r'<qx:art ref="(\w+)"', svg):
        d = re.search(r'k="dotsize" t="real" v="([^"]+)"', svg[m.end():])
        if d: sizes.setdefault(m.group(1), float(d.group(1)))
    for name, want in (("disc", 4), ("step", 5), ("plate", 9)):
        if abs(sizes.get(name, -1) - want) > 1e-9:
            problems.append(f"the {name}'s dots are {sizes.get(name)} points, not {want}")
    try:
        head = open(sys.argv[2], "rb").read(24)
        w, h = struct.unpack(">II", head[16:24])
        if head[:8] != b"\x89PNG\r\n\x1a\n" or w < 300 or h < 500:
            problems.append(f"the Stipple dialog's picture is {w} x {h}, not at least 300 x 500")
    except (OSError, struct.error):
        problems.append("no picture of the Stipple dialog")
    jobcheck.report("run: Dotsmith: ", problems)


def photo():
    import re, sys
    problems = []
    log = open(sys.argv[1]).read()
    shown = re.findall(r"dialog 'Stipple' item 28: +(\d+) dots", log)
    try:
        svg = open(sys.argv[2]).read()
    except OSError:
        svg = ""
    dots = len(re.findall(r'<path[^>]*d="M[^"]*C[^"]*Z', svg))
    if not shown: problems.append("the dialog showed no dot count")
    elif int(shown[-1]) != dots:
        problems.append(f"the dialog counted {shown[-1]} dots, the drawing holds {dots}")
    if dots < 100: problems.append(f"{dots} dots on the photograph, fewer than 100")
    jobcheck.png_problems(sys.argv[3:5], problems)
    jobcheck.report("run: Dotsmith's photograph: ", problems)


def symbols():
    import sys, zlib, struct
    rgba = jobcheck.png_lines  # rows of red, green, blue, alpha
    w, h, rows = rgba(sys.argv[1])
    # The backdrop shows through its frame over (300, 200) to (420, 280); leaves are green.
    green = sum(1 for y in range(200, 280) for x in range(300, 420)
                if rows[y][4 * x + 1] > rows[y][4 * x] + 40 and rows[y][4 * x + 1] > rows[y][4 * x + 2] + 40)
    svg = open(sys.argv[2]).read()
    problems = []
    if "BRVGSymbolStipple" not in svg: problems.append("the saved drawing has no Symbol Stipple instance")
    if green < 300: problems.append(f"{green} leaf pixels over the backdrop, fewer than 300")
    jobcheck.report("run: Dotsmith Symbol Stipple: ", problems)


def variants():
    import re, sys
    log = open(sys.argv[1]).read()
    svg = open(sys.argv[2]).read()
    before = open(sys.argv[3]).read()
    problems = []
    m = re.search(r"^dialog 'Symbol Stipple' item 52: +(\d+) symbol dots$", log, re.M)
    counted = int(m.group(1)) if m else -1
    def instances(text):
        out = {}
        for name in re.findall(r'<qx:art [^>]*type="13"[^>]*source="([^"]*)"', text):
            name = name.replace("&quot;", '"').replace("&amp;", "&")
            out[name] = out.get(name, 0) + 1
        return out
    placed = instances(svg)
    for name, n in instances(before).items(): placed[name] = placed.get(name, 0) - n
    names = set(re.findall(r'<qx:symbol name="([^"]*)"', svg))
    for want in ("Leaf_var_001=30", "Leaf_var_002=u"):
        if want not in names: problems.append(f"no symbol {want} in the saved drawing")
    if counted <= 0: problems.append("the dialog showed no count of placed symbols")
    total = sum(n for name, n in placed.items() if name == "Leaf" or name.startswith("Leaf_var_"))
    if total != counted: problems.append(f"{total} instances placed, the dialog counted {counted}")
    if placed.get("Leaf_var_002=u", 0) > 1: problems.append("the '=u' variant was placed more than once")
    if "error alert" in log: problems.append("Create Symbol Variants showed its alert")
    jobcheck.report("run: Dotsmith symbol variants: ", problems)


def strokes():
    import math, re, sys
    log = open(sys.argv[1]).read()
    svg = open(sys.argv[2]).read()
    problems = []
    m = re.search(r"^dialog 'Symbol Stipple' item 52: +(\d+) symbol dots$", log, re.M)
    counted = int(m.group(1)) if m else -1
    # The Leaf definition's centre (its anchors, host coordinates) is where each leaf's site is.
    leaf = re.search(r'<qx:symbol name="Leaf"><qx:snap [^>]* segs="([^"]*)"', svg)
    xs, ys = [], []
    if leaf:
        v = [float(t) for t in leaf.group(1).split()]
        for i in range(0, len(v), 7): xs.append(v[i]); ys.append(v[i + 1])
    cx, cy = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2) if xs else (0, 0)
    placed = [list(map(float, mx.split())) for mx in
              re.findall(r'<qx:art [^>]*type="13"[^>]*source="Leaf"[^>]*matrix="([^"]*)"', svg)]
    if counted <= 0 or len(placed) != counted:
        problems.append(f"{len(placed)} leaves placed, the dialog counted {counted}")
    near = 0
    for a, b, c, d, tx, ty in placed:
        x, y = a * cx + c * cy + tx, b * cx + d * cy + ty
        if y > -240: continue  # only leaves beside the bottom stroke (y from -220 to -280)
        near += 1
        want = math.degrees(math.atan2(60, 160)) * (1 if x < 200 else -1)
        got = math.degrees(math.atan2(b, a))
        turn = (got - want + 180) % 360 - 180
        if abs(turn) > 1 and not (abs(x - 200) < 12): problems.append(f"a leaf at ({x:.1f}, {y:.1f}) is turned {got:.2f} degrees, not {want:.2f}")
    if near < 3: problems.append(f"only {near} leaves beside the bottom stroke")
    for p in problems[:5]: print("run: Dotsmith Rotation Follows Paths: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


CHECKS = {
    "stipple": stipple,
    "about": about,
    "stipple_2": stipple_2,
    "photo": photo,
    "symbols": symbols,
    "variants": variants,
    "strokes": strokes,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("dotsmith", CHECKS))
