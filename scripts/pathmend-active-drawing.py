#!/usr/bin/env python3
"""Writes the drawing for Pathmend's Completely Ungroup and Remove All Brivel Graphics Active
Content in the main job, with what SVG cannot say in the host's saved form (its metadata):
a square carrying the note an offset effect of the maker leaves on its result art, a square
marked as a live shape with live corners, a square whose note holds that mark followed by a
space (not the mark), a plain group of two squares, a half-transparent group of two and a
square the scenario gives a live Offset effect of the maker's own through its panel. With
--check SAVED it reads the drawing the scenario saved and says what is not as the two
commands leave it: the plain group dissolved, the half-transparent one kept (the warning was
answered "Skip These Groups"), the marks gone, the look-alike note kept, and the live
effect turned into plain art: no appearance left on the square, its offset copies plain
paths without the offset's note. With --check-effect SAVED it says whether the square of a
drawing saved before the removal carries the effect (an appearance holding its copies)."""
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
QX = "{urn:qx:host-document:1}"
FILL = 'fill="#4a7090" stroke="none"'


def write(out):
    with open(out, "w") as f:
        f.write(f'''<svg xmlns="http://www.w3.org/2000/svg" xmlns:qx="urn:qx:host-document:1"
     width="400" height="300" viewBox="0 0 400 300">
  <rect id="offsetsq" x="20" y="20" width="40" height="40" {FILL}/>
  <rect id="liveshape" x="80" y="20" width="40" height="40" {FILL}/>
  <rect id="lookalike" x="140" y="20" width="40" height="40" {FILL}/>
  <g id="plaingroup"><rect id="plain1" x="20" y="120" width="20" height="20" {FILL}/><rect id="plain2" x="50" y="120" width="20" height="20" {FILL}/></g>
  <rect id="effectsq" x="240" y="120" width="40" height="40" {FILL}/>
  <g id="fadedgroup" opacity="0.5"><rect id="faded1" x="120" y="120" width="20" height="20" {FILL}/><rect id="faded2" x="150" y="120" width="20" height="20" {FILL}/></g>
  <metadata><qx:document version="1">
    <qx:art ref="offsetsq"><qx:note>QXVE1Offset</qx:note></qx:art>
    <qx:art ref="liveshape"><qx:dict><qx:e k="NodecraftMF" t="integer" v="1"/><qx:e k="NodecraftKC" t="integer" v="1"/><qx:e k="ownkey" t="integer" v="5"/></qx:dict></qx:art>
    <qx:art ref="lookalike"><qx:note>QXVE1Offset </qx:note></qx:art>
  </qx:document></metadata>
</svg>
''')


def read(saved):
    try:
        return ET.parse(saved).getroot()
    except (OSError, ET.ParseError) as e:
        print(f"run: Pathmend's active content: {saved} could not be read: {e}", file=sys.stderr)
        return None


def appearance_of(root, ref):
    """The element drawing the appearance that follows the art's record, or None."""
    for parent in root.iter():
        kids = list(parent)
        for art, after in zip(kids, kids[1:]):
            if art.tag == QX + "art" and art.get("ref") == ref and after.tag == QX + "appearance":
                return next((g for g in root.iter() if g.get("id") == after.get("ref")), None)
    return None


def check_effect(saved):
    root = read(saved)
    if root is None:
        return 1
    look = appearance_of(root, "effectsq")
    copies = [] if look is None else list(look.iter(SVG + "path"))
    if len(copies) < 2:
        print("run: Pathmend's active content: the effect square carries no Offset "
              f"appearance before the removal ({len(copies)} paths)", file=sys.stderr)
        return 1
    return 0


def check(saved):
    problems = []
    root = read(saved)
    if root is None:
        return 1
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    records = {a.get("ref"): a for a in root.iter(QX + "art")}

    def note(ref):
        n = records[ref].find(QX + "note") if ref in records else None
        return None if n is None else (n.text or "")

    def keys(ref):
        d = records[ref].find(QX + "dict") if ref in records else None
        return set() if d is None else {e.get("k") for e in d.iter(QX + "e")}

    if "plaingroup" in ids:
        problems.append("the plain group was not ungrouped")
    if "fadedgroup" not in ids:
        problems.append("the half-transparent group was ungrouped though its warning said skip")
    for kept in ["offsetsq", "liveshape", "lookalike", "plain1", "plain2", "faded1", "faded2"]:
        if kept not in ids:
            problems.append(f"{kept} is not in the drawing")
    if note("offsetsq") is not None:
        problems.append(f"the offset square keeps its note {note('offsetsq')!r}")
    if note("lookalike") != "QXVE1Offset ":
        problems.append(f"the look-alike note reads {note('lookalike')!r}, not the mark and a space")
    k = keys("liveshape")
    if "NodecraftMF" in k or "NodecraftKC" in k or "ownkey" not in k:
        problems.append(f"the live shape's dictionary holds {sorted(k)}")
    # The live effect made plain: the square's place holds its copies as paths of their own.
    if appearance_of(root, "effectsq") is not None or any(
            a.tag == QX + "appearance" for a in root.iter()):
        problems.append("an appearance is left in the drawing")
    if any((n.text or "") == "QXVE1Offset" for n in root.iter(QX + "note")):
        problems.append("art still carries the offset's note")
    paths = [p for p in root.iter(SVG + "path")]
    inside = [p for p in paths if all(240 - 30 <= float(v) <= 280 + 30 for v in
                                      numbers(p.get("d") or "")[0::2])]
    if len(inside) < 2:
        problems.append(f"the effect square's copies are not plain paths ({len(inside)} found)")
    for p in problems:
        print("run: Pathmend's active content: " + p, file=sys.stderr)
    return 1 if problems else 0


def numbers(d):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?(?:[eE]-?\d+)?", d)]


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "--check-effect":
        sys.exit(check_effect(sys.argv[2]))
    write(sys.argv[1])
