#!/usr/bin/env python3
"""Writes the drawing for Pathmend's structure and resource clean-ups in the main job, with
what SVG cannot say in the host's saved form (its metadata): three artboards, the third with
no art; a compound path of one member; a group of one object; a group holding a group holding
a square; a clip group whose clip lies around all its content; two equal squares straight
above each other; a square at opacity 0; a square and a group of two beside every artboard; a masked square
and a half-transparent group of two for Remove Opacity Masks and Completely Ungroup (the
scenario adds a used and an unused swatch, each in a group of its own). With --check SAVED it reads the drawing the
scenario saved and says what is not as the clean-ups leave it."""
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
QX = "{urn:qx:host-document:1}"
FILL = 'fill="#4a7090" stroke="none"'


def write(out):
    with open(out, "w") as f:
        f.write(f'''<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:qx="urn:qx:host-document:1" width="400" height="300" viewBox="0 0 400 300">
  <defs>
    <mask id="fade"><rect x="300" y="200" width="60" height="60" fill="#ffffff"/></mask>
    <clipPath id="around"><rect x="150" y="150" width="60" height="60" fill="none"/></clipPath>
  </defs>
  <path id="single" d="M 20 20 L 70 20 L 70 70 Z" {FILL}/>
  <g id="onegroup"><rect id="onechild" x="100" y="20" width="30" height="30" {FILL}/></g>
  <g id="outer"><g id="inner"><rect id="deep" x="150" y="20" width="30" height="30" {FILL}/></g></g>
  <g id="clipped" clip-path="url(#around)"><rect id="inclip" x="160" y="160" width="20" height="20" {FILL}/></g>
  <rect id="dupA" x="250" y="20" width="40" height="40" {FILL}/>
  <rect id="dupB" x="250" y="20" width="40" height="40" {FILL}/>
  <rect id="invisible" x="300" y="100" width="40" height="40" {FILL} opacity="0"/>
  <rect id="offboard" x="-200" y="50" width="40" height="40" {FILL}/>
  <g id="offgroup"><rect id="off1" x="-300" y="50" width="20" height="20" {FILL}/><rect id="off2" x="-250" y="50" width="20" height="20" {FILL}/></g>
  <rect id="onsecond" x="550" y="100" width="40" height="40" {FILL}/>
  <rect id="maskedsq" x="300" y="200" width="60" height="60" {FILL} mask="url(#fade)"/>
  <g id="pairgroup" opacity="0.5"><rect id="pair1" x="20" y="200" width="20" height="20" {FILL}/><rect id="pair2" x="50" y="200" width="20" height="20" {FILL}/></g>
  <metadata><qx:document version="1">
    <qx:artboard name="Artboard 1" rect="0 0 400 -300"/>
    <qx:artboard name="Second" rect="500 0 700 -300"/>
    <qx:artboard name="Spare" rect="800 0 1000 -300"/>
    <qx:art ref="single" type="3"><qx:member index="0" type="2" geom="20 -20 20 -20 20 -20 70 -20 70 -20 70 -20 70 -70 70 -70 70 -70 "></qx:member></qx:art>
  </qx:document></metadata>
</svg>
''')


def check(saved):
    problems = []
    try:
        root = ET.parse(saved).getroot()
    except (OSError, ET.ParseError) as e:
        print(f"run: Pathmend's structure clean-ups: {saved} could not be read: {e}", file=sys.stderr)
        return 1
    ids = {el.get("id") for el in root.iter() if el.get("id")}
    kinds = {a.get("ref"): a.get("type") for a in root.iter(QX + "art")}
    boards = [b.get("name") for b in root.iter(QX + "artboard")]
    if boards != ["Artboard 1", "Second"]:
        problems.append(f"the artboards are {boards}, not the first two")
    if "3" in kinds.values():
        problems.append("a compound path is left")
    for gone in ["single", "onegroup", "outer", "inner", "clipped", "dupB", "invisible",
                 "offboard", "offgroup", "off1", "off2", "pairgroup"]:
        if gone in ids:
            problems.append(f"{gone} is still in the cleaned drawing")
    for kept in ["onechild", "deep", "inclip", "dupA", "onsecond", "maskedsq", "pair1", "pair2"]:
        if kept not in ids:
            problems.append(f"{kept} is not in the cleaned drawing")
    # The freed objects hang straight in the layer, the compound path's member among them
    # with the compound path's fill.
    layer = next((g for g in root.iter(SVG + "g") if any(c.get("id") == "dupA" for c in g)), None)
    direct = {} if layer is None else {c.get("id"): c for c in layer}
    for child in ["onechild", "deep", "inclip", "pair1", "pair2"]:
        if child not in direct:
            problems.append(f"{child} is not straight in the layer")
    masked = direct.get("maskedsq")
    if masked is None or masked.get("mask"):
        problems.append("the masked square kept its opacity mask")
    swatches = [w.get("name") for w in root.iter(QX + "swatch")]
    if "Spare" in swatches or "Used" not in swatches:
        problems.append(f"the swatches are {swatches}: the unused one stays or the used one went")
    groups = [g.get("name") for g in root.iter(QX + "swatchgroup")]
    if groups != ["Keepers"]:
        problems.append(f"the swatch groups are {groups}: the emptied one should go, the other stay")
    member = [c for c in direct.values() if c.tag == SVG + "path"
              and " ".join(c.get("d", "").split()) == "M20 20 L70 20 L70 70 Z"]
    if len(member) != 1 or member[0].get("fill") != "#4a7090":
        problems.append("the compound path's member is not a filled path straight in the layer")
    for p in problems:
        print("run: Pathmend's structure clean-ups: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    write(sys.argv[1])
