#!/usr/bin/env bash
# The main job over a built tree: the companion peer beside the headless host, which loads
# every module of BUILD/plugins and plays the bundled scenarios, then the checks of what
# the modules did. Runs in the current folder, which holds `scenarios/` (or a link to it);
# the drawings, pictures and the products' files go to `out/` there.
#
#   scripts/main-job.sh BUILD [qxhost arguments]
#
# Called by scripts/run.sh on the release build, and by CTest (`main_job`) on the build
# under test, where the sanitizers watch the whole job.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1/tools/qxhost/qxhost" ]; then
  echo "usage: scripts/main-job.sh BUILD [qxhost arguments] (BUILD holds tools/qxhost/qxhost)" >&2
  exit 2
fi
BUILD=$1
shift
if [ ! -d scenarios ]; then
  echo "main-job: no scenarios/ in $PWD" >&2
  exit 2
fi

# The companion application's peer serves the two pipes beside the host, in a private
# folder of its own, and prints every frame it receives.
export QX_PIPE_DIR="$(mktemp -d)"
# Settings, favourites and preferences files of the products go below out/appdata (the
# user's application-data folder of this run), never into the real user's folders.
export APPDATA="$PWD/out/appdata"
mkdir -p "$APPDATA"
# Pictures of every panel and dialog the modules show go to out/ (QX_PICTURE_DIR).
export QX_PICTURE_DIR="${QX_PICTURE_DIR:-$PWD/out}"
mkdir -p "$QX_PICTURE_DIR"
COMPANION_LOG="$QX_PIPE_DIR/companion.log"
"$BUILD/platform/companion/qxcompanion" --dir "$QX_PIPE_DIR" --script scenarios/companion.txt \
  </dev/null >"$COMPANION_LOG" &
COMPANION=$!
trap 'kill $COMPANION 2>/dev/null; wait $COMPANION 2>/dev/null; rm -rf "$QX_PIPE_DIR"' EXIT
status=0
# Vestora's favourites are exported into out/ and read back (scenarios/vestora/vestora.qxs).
mkdir -p out
rm -f out/Vestora-favourites.vudf
HOST_LOG="$QX_PIPE_DIR/host.log"
"$BUILD/tools/qxhost/qxhost" --plugins "$BUILD/plugins" scenarios/panels.qxs scenarios/vestora/vestora.qxs \
  scenarios/main.qxs "$@" >"$HOST_LOG" ||
  status=$?
cat "$HOST_LOG"
cat "$COMPANION_LOG"

# Every host position the modules call is built: no call answered 'UNIM', none got the
# empty value of an unbuilt position.
if grep -E "is not built|-> 'UNIM'" "$HOST_LOG" >&2; then
  echo "run: the modules called host positions that are not built (above)" >&2
  status=1
fi

# Every message of the companion application names its recipient: the core module reads
# none of them as damaged.
if grep -E "QXHubPlugin: Error handling envoy message" "$HOST_LOG" >&2; then
  echo "run: the core module could not read a message of the companion application (above)" >&2
  status=1
fi

# What the modules did, as the companion application saw it: the four tool choices of
# scenarios/main.qxs (Pen, Pen, Direct Selection, Pen) reach it as three tool reports,
# the repeat left out: Pen, Direct Selection, Pen.
mapfile -t reports < <(grep '^\[tray\] {"body":"_ai:' "$COMPANION_LOG" || true)
if [ "${#reports[@]}" -ne 3 ] || [ "${reports[0]}" != "${reports[2]}" ] ||
  [ "${reports[0]}" = "${reports[1]}" ]; then
  echo "run: the companion application got ${#reports[@]} tool report(s), not Pen, Direct Selection, Pen" >&2
  status=1
fi
# Vestora answered the companion application's request to show its Offset panel
# (scenarios/companion.txt, scenarios/vestora/vestora.qxs).
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-1"' \
  "$COMPANION_LOG"; then
  echo "run: the companion application got no answer from Vestora on the ui pipe" >&2
  status=1
fi
# The Offset worked through its panel (scenarios/vestora/vestora.qxs): the card's appearance in the
# saved drawing holds a group of five offset copies, each with a fill of its own.
if ! python3 - out/vestora-effects.svg <<'PY'
import sys
import xml.etree.ElementTree as ET

SVG, QX = "{http://www.w3.org/2000/svg}", "{urn:qx:host-document:1}"
root = ET.parse(sys.argv[1]).getroot()
ref = None  # the appearance element follows the art's record
for parent in root.iter():
    kids = list(parent)
    for art, after in zip(kids, kids[1:]):
        if art.tag == QX + "art" and art.get("ref") == "card" and after.tag == QX + "appearance":
            ref = after.get("ref")
if ref is None:
    sys.exit("run: the card carries no appearance in out/vestora-effects.svg")
look = next((g for g in root.iter(SVG + "g") if g.get("id") == ref), None)
groups = [g for g in look.iter(SVG + "g") if len(g) > 1 and all(c.tag == SVG + "path" for c in g)]
if len(groups) != 1:
    sys.exit("run: the card's appearance holds %d groups of offset copies, not 1" % len(groups))
fills = [p.get("fill") for p in groups[0]]
if len(fills) != 5 or len(set(fills)) != 5:
    sys.exit("run: the Offset group holds fills %s, not five different ones" % fills)
PY
then
  status=1
fi
if [ ! -s out/Vestora-favourites.vudf ]; then
  echo "run: Vestora saved no favourites file" >&2
  status=1
fi
exit $status
