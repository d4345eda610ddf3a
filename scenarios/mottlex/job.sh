# shellcheck shell=bash
# Mottlex's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Mottlex (scenarios/mottlex/): in a host of its own after QXHub and Vestora (file names
# set the load order), with a companion peer of its own: the maker's shared groups made
# once (by Vestora), "Texture Effects" disabled without a document and enabled on the
# meadow drawing, where it selects the textured far hill and not the locked textured near
# hill or the crown selected before, the About box's
# picture, the companion's request answered on the ui pipe, and a preference stored out of
# range read back in range, also by a new host on the saved preferences. The first start
# writes the texture library (seven samples and Noise, eight side files of 401,576 bytes);
# the Texture panel's picture, its category filter and Next; the restart reads the side
# files instead of writing them (only Noise's is written at every load).
MOTTLEX_RUN="$(mktemp -d)"
MOTTLEX_TEXTURES="$APPDATA/Brivel Graphics/Mottlex/Textures"
rm -rf "$APPDATA/Brivel Graphics/Mottlex"
mkdir -p "$MOTTLEX_RUN/plugins" "$MOTTLEX_RUN/pipes"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_RUN/plugins/3Mottlex.aip"
"$BUILD/platform/companion/qxcompanion" --dir "$MOTTLEX_RUN/pipes" \
  --script scenarios/mottlex/companion.txt </dev/null >"$MOTTLEX_RUN/companion.log" &
MOTTLEX_COMPANION=$!
if ! QX_PIPE_DIR="$MOTTLEX_RUN/pipes" host_run "$MOTTLEX_RUN/host.log" "Mottlex's scenario" \
  --plugins "$MOTTLEX_RUN/plugins" --preferences "$MOTTLEX_RUN/preferences" \
  scenarios/mottlex/mottlex.qxs; then
  fail
fi
kill $MOTTLEX_COMPANION 2>/dev/null || true
wait $MOTTLEX_COMPANION 2>/dev/null || true
(cd "$MOTTLEX_TEXTURES/Metadata" 2>/dev/null && stat -c '%n|%y' -- *.txmeta) >"$MOTTLEX_RUN/sides-before" || true
if ! QX_PIPE_DIR="$MOTTLEX_RUN/pipes" host_run "$MOTTLEX_RUN/restart.log" \
  "Mottlex's restart on the saved preferences" --plugins "$MOTTLEX_RUN/plugins" --preferences \
  "$MOTTLEX_RUN/preferences" scenarios/mottlex/restart.qxs; then
  fail
fi
if ! host_positions_built "Mottlex's run" "$MOTTLEX_RUN/host.log" "$MOTTLEX_RUN/restart.log"; then
  fail
fi
(cd "$MOTTLEX_TEXTURES/Metadata" 2>/dev/null && stat -c '%n|%y' -- *.txmeta) >"$MOTTLEX_RUN/sides-after" || true
python3 "$CHECK" about "$MOTTLEX_RUN/host.log" out/mottlex-about.png out/mottlex-meadow.svg \
  "$MOTTLEX_TEXTURES" "$MOTTLEX_RUN/sides-before" "$MOTTLEX_RUN/sides-after" "$MOTTLEX_RUN/preferences" || fail
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-mottlex"' \
  "$MOTTLEX_RUN/companion.log"; then
  echo "run: the companion application got no answer from Mottlex on the ui pipe" >&2
  fail
fi
rm -rf "$MOTTLEX_RUN"
# ---- Mottlex's texture effect (scenarios/mottlex/texture.qxs): in a host of its own after
# QXHub and Vestora, on the library the Mottlex run above wrote. Weathered Wood on the
# stroked near hill with the panel's Add, Chip Board on the sky and the tree group; the
# textures hidden and shown from the panel's menu. Checked from the saved drawings and
# pictures: each textured art's appearance holds a "Texture Group" with a clipping group
# over an image named after its texture (the expanded drawing keeps the names), the near
# hill's stroke lies above its texture, the near hill shows many colours where the
# hidden texture left one.
MOTTLEX_TEXTURE_RUN="$(private_run 1QXHub 2Vestora 3Mottlex)"
if ! host_run "$MOTTLEX_TEXTURE_RUN/host.log" "Mottlex's texture scenario" --plugins \
  "$MOTTLEX_TEXTURE_RUN/plugins" --preferences "$MOTTLEX_TEXTURE_RUN/preferences" \
  scenarios/mottlex/texture.qxs; then
  fail
elif ! host_positions_built "Mottlex's texture run" "$MOTTLEX_TEXTURE_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" texture out/mottlex-texture.svg out/mottlex-texture-expanded.svg out/mottlex-texture.png \
    out/mottlex-texture-hidden.png out/mottlex-missing-opened.svg out/mottlex-missing-textures.png \
    "$MOTTLEX_TEXTURE_RUN/host.log"; then
  fail
fi
rm -rf "$MOTTLEX_TEXTURE_RUN"

# ---- Mottlex's texture import (scenarios/mottlex/import.qxs): in a host of its own after
# QXHub and Vestora, on the library the Mottlex runs above wrote. tools/texturefiles writes
# a PNG with a "category" chunk, a baseline JPEG and an LZW TIFF with the predictor; they
# and the library's own Shadow are imported together, then a copy of the PNG under another
# name is skipped in the duplicate warning; the drawing with a missing texture is packaged.
# Checked after the run: the two summaries in the log, the three new PNGs (8-bit, the JPEG
# as RGBA without text chunks, the PNG keeping its category, the TIFF renamed Rust Flakes
# in the Texture Manager and carrying its new category Metal) and their side files,
# no PNG for the skipped copy, the package holding the two library PNGs the drawing uses,
# byte for byte, the texture "Converted" made from the drawing's photo, and the drawing
# saved after Find/Replace Textures: Lost Paper gone, the tree's texture one of the
# library's, the other two textures as they were.
MOTTLEX_IMPORT_RUN="$(mktemp -d)"
MOTTLEX_IMPORT_TEXTURES="$APPDATA/Brivel Graphics/Mottlex/Textures"
mkdir -p "$MOTTLEX_IMPORT_RUN/plugins"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$MOTTLEX_IMPORT_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/Vestora.aip")" "$MOTTLEX_IMPORT_RUN/plugins/2Vestora.aip"
ln -s "$(realpath "$BUILD/plugins/Mottlex.aip")" "$MOTTLEX_IMPORT_RUN/plugins/3Mottlex.aip"
rm -rf out/mottlex-import-files out/mottlex-package out/mottlex-replaced.svg
if ! "$BUILD/tools/texturefiles/texturefiles" out/mottlex-import-files ||
  ! cp out/mottlex-import-files/Lichen.png "out/mottlex-import-files/Lichen copy.png"; then
  echo "run: Mottlex's import files could not be written" >&2
  fail
elif ! host_run "$MOTTLEX_IMPORT_RUN/host.log" "Mottlex's import scenario" --plugins \
  "$MOTTLEX_IMPORT_RUN/plugins" --preferences "$MOTTLEX_IMPORT_RUN/preferences" \
  scenarios/mottlex/import.qxs; then
  fail
elif ! host_positions_built "Mottlex's import run" "$MOTTLEX_IMPORT_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" import_duplicates "$MOTTLEX_IMPORT_RUN/host.log" "$MOTTLEX_IMPORT_TEXTURES" \
    out/mottlex-import-duplicates.png out/mottlex-import-panel.png \
    out/mottlex-package-warning.png out/mottlex-package-dialog.png out/mottlex-manager.png \
    out/mottlex-manager-edited.png \
    out/mottlex-find-replace.png out/mottlex-find-replace-done.png; then
  fail
fi
rm -rf "$MOTTLEX_IMPORT_RUN"
# ---- Mottlex's Texture Brush (scenarios/mottlex/brush.qxs): in a host of its own after QXHub
# and Vestora. The textured near hill is painted across with the pen's pressure rising and
# erased in part with Alt held at the press, each release one "Brush Texture" step (the
# scenario expects the undo text). Checked from the saved drawing: the hill's effect holds
# the four mask keys, its mask is width x height bytes with painted (low) and untouched
# ones, and the texture's output carries an opacity mask with a raster.
MOTTLEX_BRUSH_RUN="$(private_run 1QXHub 2Vestora 3Mottlex)"
if ! host_run "$MOTTLEX_BRUSH_RUN/host.log" "Mottlex's brush scenario" --plugins \
  "$MOTTLEX_BRUSH_RUN/plugins" --preferences "$MOTTLEX_BRUSH_RUN/preferences" \
  scenarios/mottlex/brush.qxs; then
  fail
elif ! host_positions_built "Mottlex's brush run" "$MOTTLEX_BRUSH_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" brush out/mottlex-brush.svg out/mottlex-brush.png out/mottlex-brush-stroke.png; then
  fail
fi
rm -rf "$MOTTLEX_BRUSH_RUN"
# ---- Mottlex's Texture tool (scenarios/mottlex/tool.qxs): in a host of its own after QXHub
# and Vestora, on the library the Mottlex runs above wrote. On the meadow drawing the near
# hill's texture is moved, scaled by its top-left corner, turned by the ring and given
# Multiply, a fourth drag dropped with Escape; the tree's texture gets Knockout, the photo's
# invert, each edit checked by its undo text in the run. Checked after the run from the
# saved drawings: the hill's record (the centre worked by hand through the three edits),
# the tree's texture in the opacity masks of its members with no "Texture Group" left, the
# photo's invert, the pictures.
MOTTLEX_TOOL_RUN="$(private_run 1QXHub 2Vestora 3Mottlex)"
if ! qxhost --plugins "$MOTTLEX_TOOL_RUN/plugins" \
  --preferences "$MOTTLEX_TOOL_RUN/preferences" scenarios/mottlex/tool.qxs \
  >"$MOTTLEX_TOOL_RUN/host.log" 2>&1; then
  grep -E "^scenario: FAILED|^qxhost:|ERROR" "$MOTTLEX_TOOL_RUN/host.log" >&2 || true
  echo "run: Mottlex's Texture tool scenario failed (above)" >&2
  fail
elif ! host_positions_built "Mottlex's Texture tool run" "$MOTTLEX_TOOL_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" tool out/mottlex-tool.svg out/mottlex-tool-expanded.svg out/mottlex-tool.png \
    out/mottlex-tool-view.png out/mottlex-tool-preferences.png; then
  fail
fi
rm -rf "$MOTTLEX_TOOL_RUN"
# ---- Mottlex's Opacity Brush (scenarios/mottlex/opacity-brush.qxs): in a host of its own
# after QXHub and Vestora. The targeted sky, without an opacity mask, gets two strokes; each
# release is one "Brush Opacity Mask" step (the scenario expects the undo text), then the
# panel's invert button twice. Checked from the saved drawing: the sky's opacity mask holds
# one raster, marked "QXOBRes" 72 in its dictionary and blended with Multiply (the first
# field of its appearance record); the picture differs from the unpainted one along the
# first stroke and matches it far from both; the panels' and dialogs' pictures are there.
MOTTLEX_OPACITY_RUN="$(private_run 1QXHub 2Vestora 3Mottlex)"
if ! host_run "$MOTTLEX_OPACITY_RUN/host.log" "Mottlex's opacity brush scenario" --plugins \
  "$MOTTLEX_OPACITY_RUN/plugins" --preferences "$MOTTLEX_OPACITY_RUN/preferences" \
  scenarios/mottlex/opacity-brush.qxs; then
  fail
elif ! host_positions_built "Mottlex's opacity brush run" "$MOTTLEX_OPACITY_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" opacity out/mottlex-opacity.svg out/mottlex-opacity-before.png out/mottlex-opacity.png \
  out/mottlex-opacity-stroke.png out/mottlex-opacity-panel-idle.png out/mottlex-opacity-panel.png \
  out/mottlex-opacity-panel-expanded.png out/mottlex-opacity-panel-expanded-idle.png \
  out/mottlex-texture-brush-panel-idle.png out/mottlex-texture-brush-panel.png \
  out/mottlex-texture-brush-panel-expanded.png out/mottlex-opacity-preferences.png \
  out/mottlex-texture-brush-preferences.png; then
  fail
fi
rm -rf "$MOTTLEX_OPACITY_RUN"
# ---- Mottlex's Texture Mismatch dialog and the Texture tool's selection
# (scenarios/mottlex/mismatch.qxs): in a host of its own after QXHub and Vestora, on the
# library the Mottlex runs above wrote. The drawing is the missing-textures drawing with the
# tree's texture named Weathered Wood over other pixels. Checked after the run: the
# mismatch warning came, the tree's effect took the near hill's (the library's) Weathered
# Wood hash, the click selected the tree group with its leaves, the marquee the near hill
# alone, and both pictures were written.
MOTTLEX_MISMATCH_RUN="$(private_run 1QXHub 2Vestora 3Mottlex)"
rm -f out/mottlex-mismatch*.svg out/mottlex-mismatch*.png
if ! python3 "$CHECK" mismatch_in scenarios/mottlex/mottlex-missing.svg out/mottlex-mismatch-in.svg; then
  fail
elif ! host_run "$MOTTLEX_MISMATCH_RUN/host.log" "Mottlex's mismatch scenario" --plugins \
  "$MOTTLEX_MISMATCH_RUN/plugins" --preferences "$MOTTLEX_MISMATCH_RUN/preferences" \
  scenarios/mottlex/mismatch.qxs; then
  fail
elif ! host_positions_built "Mottlex's mismatch run" "$MOTTLEX_MISMATCH_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" mismatch out/mottlex-mismatch.svg out/mottlex-mismatch-marquee.svg \
    out/mottlex-mismatch-panel.png out/mottlex-mismatch-dialog.png \
    "$MOTTLEX_MISMATCH_RUN/host.log"; then
  fail
fi
