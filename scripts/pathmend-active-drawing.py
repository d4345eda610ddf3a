#!/usr/bin/env python3
"""Writes the drawing for Pathmend's Completely Ungroup and Remove All Brivel Graphics Active
Content in the main job, with what SVG cannot say in the host's saved form (its metadata):
a square carrying the note an offset effect of the maker leaves on its result art, a square
marked as a live shape with live corners, a square whose note holds that mark followed by a
space (not the mark), a plain group of two squares and a half-transparent group of two. With
--check SAVED it reads the drawing the scenario saved and says what is not as the two
commands leave it: the plain group dissolved, the half-transparent one kept (the warning was
answered "Skip These Groups"), the marks gone, the look-alike note kept."""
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
  <g id="fadedgroup" opacity="0.5"><rect id="faded1" x="120" y="120" width="20" height="20" {FILL}/><rect id="faded2" x="150" y="120" width="20" height="20" {FILL}/></g>
  <metadata><qx:document version="1">
    <qx:art ref="offsetsq"><qx:note>QXVE1Offset</qx:note></qx:art>
    <qx:art ref="liveshape"><qx:dict><qx:e k="NodecraftMF" t="integer" v="1"/><qx:e k="NodecraftKC" t="integer" v="1"/><qx:e k="ownkey" t="integer" v="5"/></qx:dict></qx:art>
    <qx:art ref="lookalike"><qx:note>QXVE1Offset </qx:note></qx:art>
  </qx:document></metadata>
</svg>
''')


def check(saved):
    problems = []
    try:
        root = ET.parse(saved).getroot()
    except (OSError, ET.ParseError) as e:
        print(f"run: Pathmend's active content: {saved} could not be read: {e}", file=sys.stderr)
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
    for p in problems:
        print("run: Pathmend's active content: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    write(sys.argv[1])
