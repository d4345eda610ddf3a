"""The renderers agree: every drawing the main job wrote (out/*.svg) drawn by the host
(qxhost --open X.svg --render X.png) and by librsvg (rsvg-convert) at the same size, the
longer side of the artboard 256 pixels, and held to the bound the corpus test holds the
host's pictures of drawings from elsewhere to (tests/host_doc/CorpusTest.cpp): a mean
absolute difference per channel, colour premultiplied by alpha, under 0.01.

A drawing that holds what the two cannot draw alike is listed with its reason (UNSHOWABLE,
found by what the drawing holds); so is a departure of the host found here and not mended
yet (DEPARTURES, by the drawing's name). A listed drawing is still drawn and, beyond the bound,
counted under its reason on the terminal, never left out silently; a difference beyond the
bound anywhere else fails.

    renderer-agreement.py QXHOST OUT LOG
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

import jobcheck

SIDE = 256
BOUND = 0.01  # kHeldDifference of the corpus test

# What a drawing holds that the host alone and librsvg cannot draw alike: (what the
# drawing's text holds, a short name, why).
UNSHOWABLE = (
    ("qx-appearance", "live effects", "librsvg draws the appearance the drawing keeps, the "
     "host without the effects' modules draws the art they apply to"),
)
# Departures of the host from SVG this check found, open: (the start of the drawings'
# names or, for type=, what their records hold, a short name, what differs).
DEPARTURES = (
    ('type="13"', "symbol instances", "the host saves each as an empty group, so librsvg "
     "draws nothing of them"),
    ("huefinder-separations", "separation layers", "the plates over the locked original: the "
     "host's colours and librsvg's differ"),
    ("mottlex-texture-expanded", "expanded textures", "the host tints the expanded texture's "
     "images, the saved images are grey"),
    ("tintwell-inks-in", "image of named inks", "the host draws the pixels of its record, the "
     "SVG's <image> holds another picture"),
)


def board(path):
    """The artboard's width and height in user units, from the root's viewBox or size."""
    with open(path, encoding="utf-8", errors="replace") as f:
        head = f.read(4096)
    root = re.search(r"<svg\b[^>]*>", head, re.S)
    if not root:
        return None
    box = re.search(r'viewBox="([^"]+)"', root.group(0))
    if box:
        values = [float(v) for v in box.group(1).replace(",", " ").split()]
        if len(values) == 4 and values[2] > 0 and values[3] > 0:
            return values[2], values[3]
    size = [re.search(r'\b%s="([\d.]+)' % k, root.group(0)) for k in ("width", "height")]
    if all(size):
        return float(size[0].group(1)), float(size[1].group(1))
    return None


def listed(name, text):
    """(kind, short name, why) of a listed drawing, None for one held to the bound."""
    for mark, short, why in DEPARTURES:
        if name.startswith(mark) or (mark.startswith("type=") and mark in text):
            return "the host departs", short, why
    for mark, short, why in UNSHOWABLE:
        if mark in text:
            return "not drawn alike", short, why
    return None


def compare(qxhost, path, folder):
    """(name, difference or None, what went wrong or the pictures' size, host log)."""
    name = os.path.basename(path)
    size = board(path)
    if size is None:
        return name, None, "no artboard size in the drawing", ""
    scale = SIDE / max(size)
    ours = os.path.join(folder, name + ".host.png")
    theirs = os.path.join(folder, name + ".rsvg.png")
    run = subprocess.run([qxhost, "--verbose", "--open", path, "--render", ours, "--scale",
                          repr(scale)], capture_output=True, text=True)
    log = "== %s\n%s%s" % (name, run.stdout, run.stderr)
    if run.returncode != 0 or not os.path.exists(ours):
        return name, None, "the host did not draw it (status %d)" % run.returncode, log
    width, height, a = jobcheck.png_rgba(ours)
    rsvg = subprocess.run(["rsvg-convert", "--dpi-x", "96", "--dpi-y", "96", "-w", str(width),
                           "-h", str(height), "-f", "png", "-o", theirs, path],
                          capture_output=True, text=True)
    if rsvg.returncode != 0:
        return name, None, "librsvg did not draw it: " + rsvg.stderr.strip()[:120], log
    w2, h2, b = jobcheck.png_rgba(theirs)
    if a is None or b is None or (w2, h2) != (width, height):
        return name, None, "pictures of different kinds or sizes", log
    return name, jobcheck.premultiplied_difference(a, b), "%dx%d" % (width, height), log


def main():
    qxhost, out, log_path = sys.argv[1:4]
    drawings = sorted(os.path.join(out, n) for n in os.listdir(out) if n.endswith(".svg"))
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(compare, [qxhost] * len(drawings), drawings,
                                [folder] * len(drawings)))
    failed, kept, measured = [], [], []
    with open(log_path, "w") as log, open(os.path.join(out, "logs", "renderer-agreement.txt"), "w") as table:
        for name, difference, note, host_log in results:
            log.write(host_log)
            with open(os.path.join(out, name), encoding="utf-8", errors="replace") as f:
                reason = listed(name, f.read())
            shown = "-" if difference is None else "%.4f" % difference
            table.write("%-48s %8s  %s%s\n" % (name, shown, note,
                                               "  (%s, %s: %s)" % reason if reason else ""))
            if reason and not (difference is not None and difference < BOUND):
                kept.append((name, difference, reason))
                continue
            if difference is None:
                failed.append((name, "a difference under %s" % BOUND, note))
                continue
            measured.append((difference, name))
            if not difference < BOUND:
                failed.append((name, "a difference under %s" % BOUND, shown))
    worst = max(measured) if measured else (0, "none")
    print("renderer agreement: %d drawings, %d held to %s, the worst of them %s at %.4f; "
          "%d listed (out/logs/renderer-agreement.txt)"
          % (len(results), len(measured), BOUND, worst[1], worst[0], len(kept)))
    # The listed ones by reason: how many, how many beyond the bound, the worst.
    groups = {}
    for name, difference, reason in kept:
        groups.setdefault(reason, []).append((difference if difference is not None else 1, name))
    for (kind, short, _), members in sorted(groups.items(), key=lambda g: g[0][0] + g[0][1]):
        d, name = max(members)
        print("  listed, %s (%s): %d, the worst %s at %.4f" % (kind, short, len(members), name, d))
    for name, expected, found in failed:
        print("run: renderer agreement of out/%s: expected %s, found %s" % (name, expected, found),
              file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
