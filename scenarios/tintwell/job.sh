# shellcheck shell=bash
# TintwellNeo's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- TintwellNeo (scenarios/tintwell/): Brightness/Contrast from its dialog as a live
# effect on a group of shapes (+40 / +25, Advanced shown, white ignored) and as a filter on
# a bar (-30 / -40, preview on) with options saved by name and loaded again, and on the
# title's text (+50 / 0); Shift to Color 50 % as a filter on a band, checked against the
# blend towards pure red; Invert as a filter on a photograph, then Temperature/Tint +60 on it
# as a live effect, checked pixel by pixel; Exposure +1 on the bar with its settings saved as
# an EAP file and loaded for another band (its notice answered); the About box's picture; in
# a host of its own beside the core module and an application-data folder of its own. The
# colours are checked against the transfer functions written out here, the instances'
# parameters in the saved drawing, the untouched art, and the reopened drawing's picture.
TINTWELL_RUN="$(private_run TintwellNeo QXHub)"
# A profile whose Options folder exists (empty, so no built-in presets are installed):
# the scenario picks its saved options by their place in the list.
mkdir -p "$TINTWELL_RUN/appdata/Brivel Graphics/Tintwell/Options"
if ! APPDATA="$TINTWELL_RUN/appdata" QX_PIPE_DIR="$TINTWELL_RUN" host_run "$TINTWELL_RUN/log" \
  "TintwellNeo's scenario" --plugins "$TINTWELL_RUN/plugins" scenarios/tintwell/tintwell.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo" "$TINTWELL_RUN/log"; then
  fail
fi
python3 "$CHECK" before out/tintwell-before.png out/tintwell-after.png \
  out/tintwell-reopened.png out/tintwell-effects.svg out/tintwell-dialog.png \
  "$TINTWELL_RUN/appdata/Brivel Graphics/Tintwell/Options" out/tintwell-save-options.png \
  out/tintwell-manage-options.png out/tintwell-shift-dialog.png \
  out/tintwell-invert-dialog.png out/tintwell-temperature-dialog.png out/tintwell-about.png \
  out/tintwell-exposure-dialog.png out/tintwell-exposure-notice.png out/tintwell-exposure.svg \
  out/tintwell-exposure.EAP || fail
rm -rf "$TINTWELL_RUN"
# ---- TintwellNeo on fills of several colours (scenarios/tintwell/shaded.qxs): a band
# shaded by two colour points adjusted by the Brightness/Contrast filter, a square shaded by
# one by the live effect, in a host of its own beside the core module. Checked: each point's
# colour in the saved drawing and in the picture against the transfer function, the paper
# and the rest untouched, the reopened drawing rendering alike.
TINTWELL_SHADED_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_SHADED_RUN/appdata"
if ! APPDATA="$TINTWELL_SHADED_RUN/appdata" QX_PIPE_DIR="$TINTWELL_SHADED_RUN" host_run \
  "$TINTWELL_SHADED_RUN/log" "TintwellNeo's shaded-fill scenario" --plugins \
  "$TINTWELL_SHADED_RUN/plugins" scenarios/tintwell/shaded.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's shaded-fill scenario" "$TINTWELL_SHADED_RUN/log"; then
  fail
fi
# What another viewer shows of the saved drawing (librsvg).
rsvg-convert -o "$TINTWELL_SHADED_RUN/viewer.png" out/tintwell-shaded.svg 2>/dev/null || true
python3 "$CHECK" shaded_before out/tintwell-shaded-before.png out/tintwell-shaded.png \
  out/tintwell-shaded-reopened.png out/tintwell-shaded.svg "$TINTWELL_SHADED_RUN/viewer.png" || fail
rm -rf "$TINTWELL_SHADED_RUN"
# ---- TintwellNeo's Select commands and Swap Fill and Stroke (scenarios/tintwell/
# select-swap.qxs), in a host of its own beside the core module: "RGB Images" selects the
# photograph alone and its recorded action does it again over another selection; "Spot
# Colors" on a drawing without spot colours leaves nothing selected; the bar's fill becomes
# its 1-wide stroke and the orange square's fill and 6-wide stroke exchange colours. The
# fresh profile gets the built-in options presets when the application has started.
TINTWELL_SELECT_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_SELECT_RUN/appdata"
if ! APPDATA="$TINTWELL_SELECT_RUN/appdata" QX_PIPE_DIR="$TINTWELL_SELECT_RUN" host_run \
  "$TINTWELL_SELECT_RUN/log" "TintwellNeo's select scenario" --plugins \
  "$TINTWELL_SELECT_RUN/plugins" scenarios/tintwell/select-swap.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's select scenario" "$TINTWELL_SELECT_RUN/log"; then
  fail
fi
python3 "$CHECK" swapped "$TINTWELL_SELECT_RUN/log" out/tintwell-swapped.svg out/tintwell-swap-before.png \
  out/tintwell-swapped.png "$TINTWELL_SELECT_RUN/appdata/Brivel Graphics/Tintwell/Options" || fail
rm -rf "$TINTWELL_SELECT_RUN"

# ---- TintwellNeo's Curves and Levels (scenarios/tintwell/tone-curves.qxs): an S curve
# dragged on the Curves graph, saved through Save as an ACV file and applied as a live effect
# to the group of shapes; the file loaded through Load onto the purple band as a filter
# (after a drag that the Load replaces); Levels typed into its fields (composite input
# 20..230, gamma 1.2) and run as a filter on the bar. The colours are checked against a
# natural spline solved here by elimination over the whole system and against the levels
# transfer written out; the file's bytes and the saved drawing's curve block against the
# curve block laid out here. Then Hue/Saturation on the drawing opened again: master hue +30
# with the Magentas at -40 (their end ramp dragged wider on the colour bar) as a filter on
# the purple band, saved as an AHU file and loaded
# onto the bar, and colorize (200, 50) as a live effect on the group of shapes, checked
# against Python's own HLS conversion and the range's ramp worked out here, at sampled
# points and over the whole picture.
TINTWELL_TONES_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_TONES_RUN/appdata" out
rm -f out/tintwell-s-curve.acv out/tintwell-hue.ahu
if ! APPDATA="$TINTWELL_TONES_RUN/appdata" QX_PIPE_DIR="$TINTWELL_TONES_RUN" host_run \
  "$TINTWELL_TONES_RUN/log" "TintwellNeo's Curves and Levels scenario" --plugins \
  "$TINTWELL_TONES_RUN/plugins" scenarios/tintwell/tone-curves.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's Curves and Levels" "$TINTWELL_TONES_RUN/log"; then
  fail
fi
python3 "$CHECK" tones_before out/tintwell-tones-before.png out/tintwell-tones-after.png \
  out/tintwell-tones.svg out/tintwell-curves-dialog.png out/tintwell-s-curve.acv \
  out/tintwell-levels-dialog.png out/tintwell-hue-before.png out/tintwell-hue-after.png \
  out/tintwell-hue.ahu out/tintwell-hue-dialog.png || fail
rm -rf "$TINTWELL_TONES_RUN"

# ---- TintwellNeo's Duotone (scenarios/tintwell/duotone.qxs): an ADO file written here (a
# process ink "Warm Tone" and a colour-book ink named "InkTeal") loaded through the dialog's
# Load, which links the second ink to the drawing's spot colour of that name; an identity
# curves file loaded into the first ink; the undercoat on; the inks saved as an ADO file;
# Duotone applied as a live effect to the group of shapes. Checked: the saved file's bytes
# against the layout written out here and the thirteen curve values the identity curve
# gives (0, 47, 98, ..., 1000); art outside the group unchanged, the white square still
# white (no ink where the art has none, the white undercoat beneath), the blue square
# re-rendered; the effect kept in the SVG.
TINTWELL_DUO_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_DUO_RUN/appdata" out
rm -f out/tintwell-duotone.ado
python3 "$SEED" duotone_files out/tintwell-duotone-in.ado out/tintwell-duotone-in.acv
if ! APPDATA="$TINTWELL_DUO_RUN/appdata" QX_PIPE_DIR="$TINTWELL_DUO_RUN" host_run \
  "$TINTWELL_DUO_RUN/log" "TintwellNeo's Duotone scenario" --plugins "$TINTWELL_DUO_RUN/plugins" \
  scenarios/tintwell/duotone.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's Duotone" "$TINTWELL_DUO_RUN/log"; then
  fail
fi
python3 "$CHECK" duotone out/tintwell-duotone.ado out/tintwell-duotone-before.png \
  out/tintwell-duotone-after.png out/tintwell-duotone.svg out/tintwell-duotone-dialog.png || fail
rm -rf "$TINTWELL_DUO_RUN"
# ---- TintwellNeo's Halftone (scenarios/tintwell/halftone.qxs): the photograph as a Grid of
# circles (Monochrome, 12 DPI) and the group of shapes as a Radial screen of 6-spoke
# pseudo-Euclidean dots, both live effects from the dialog; the bar as RGB separations at
# 24 DPI run as a filter; the purple band at 600 DPI, whose complexity question is answered
# Abort. Checked from the saved drawing (the instances' settings text decoded here, the
# separations' pure inks, the bar replaced and the band kept) and from the pictures: black
# dots cover about as much of the photograph and of the blue square as their grey ink.
TINTWELL_HALFTONE_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_HALFTONE_RUN/appdata" out
rm -f out/tintwell-halftone*
if ! APPDATA="$TINTWELL_HALFTONE_RUN/appdata" QX_PIPE_DIR="$TINTWELL_HALFTONE_RUN" host_run \
  "$TINTWELL_HALFTONE_RUN/log" "TintwellNeo's Halftone scenario" --plugins \
  "$TINTWELL_HALFTONE_RUN/plugins" scenarios/tintwell/halftone.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's Halftone" "$TINTWELL_HALFTONE_RUN/log"; then
  fail
fi
python3 "$CHECK" halftone out/tintwell-halftone.svg out/tintwell-halftone-before.png \
  out/tintwell-halftone-after.png out/tintwell-halftone-dialog.png \
  out/tintwell-halftone-question.png || fail
rm -rf "$TINTWELL_HALFTONE_RUN"
# ---- TintwellNeo's Halftone on a CMYK drawing (scenarios/tintwell/halftone-cmyk.qxs): the
# blue square as character dots repeating "QX" clipped to the square, and the bar painted
# with the spot colour "Signal" as CMYK separations (the list offering Signal after the
# process inks), both as filters. Checked from the saved drawing: a clip group shaped as
# the square holding the glyph dots (Q with its two contours, X with one), and the bar
# replaced by dots of Signal itself (the custom colour, full tint) inside its bounds.
TINTWELL_HTCMYK_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_HTCMYK_RUN/appdata" out
rm -f out/tintwell-halftone-cmyk.svg out/tintwell-halftone-separations.png
if ! APPDATA="$TINTWELL_HTCMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_HTCMYK_RUN" host_run \
  "$TINTWELL_HTCMYK_RUN/log" "TintwellNeo's CMYK Halftone scenario" --plugins \
  "$TINTWELL_HTCMYK_RUN/plugins" scenarios/tintwell/halftone-cmyk.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's CMYK Halftone" "$TINTWELL_HTCMYK_RUN/log"; then
  fail
fi
python3 "$CHECK" halftone_cmyk out/tintwell-halftone-cmyk.svg out/tintwell-halftone-separations.png || fail
rm -rf "$TINTWELL_HTCMYK_RUN"
# ---- TintwellNeo on a CMYK drawing and on an N-channel image (scenarios/tintwell/cmyk.qxs,
# inks.qxs): the drawing converted to CMYK, Invert in appearance mode on the group of shapes,
# Desaturate with Gray Tone on the bar and Prepress Correct overprinting pure black on the
# purple band painted with a process colour of pure black ink; then the converted drawing's
# photograph replaced here by an N-channel image of cyan, magenta, yellow, black and the
# spot colour "Signal", run through Invert (its channels). Checked: the shapes inverted in appearance (their RGB
# picture turned over), the bar's inks grey tone only (no cyan, magenta or yellow left), the
# band's fill overprinted, untouched art the same; every ink of the image turned over, byte
# by byte, and its inks kept by name.
TINTWELL_CMYK_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_CMYK_RUN/appdata" out
rm -f out/tintwell-cmyk*.svg out/tintwell-inks*.svg
if ! APPDATA="$TINTWELL_CMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_CMYK_RUN" host_run \
  "$TINTWELL_CMYK_RUN/log" "TintwellNeo's CMYK scenario" --plugins "$TINTWELL_CMYK_RUN/plugins" \
  scenarios/tintwell/cmyk.qxs; then
  fail
fi
python3 "$CHECK" cmyk_base out/tintwell-cmyk-base.svg out/tintwell-inks-in.svg || fail
if ! APPDATA="$TINTWELL_CMYK_RUN/appdata" QX_PIPE_DIR="$TINTWELL_CMYK_RUN" host_run \
  "$TINTWELL_CMYK_RUN/log" "TintwellNeo's ink scenario" --plugins "$TINTWELL_CMYK_RUN/plugins" \
  scenarios/tintwell/inks.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's CMYK and ink runs" "$TINTWELL_CMYK_RUN/log"; then
  fail
fi
python3 "$CHECK" cmyk_before out/tintwell-cmyk-before.png out/tintwell-cmyk-after.png \
  out/tintwell-cmyk.svg out/tintwell-inks-in.svg out/tintwell-inks.svg \
  out/tintwell-invert-appearance-dialog.png out/tintwell-desaturate-dialog.png \
  out/tintwell-prepress-dialog.png || fail
rm -rf "$TINTWELL_CMYK_RUN"
# ---- TintwellNeo's panel (scenarios/tintwell/panel.qxs): the panel opened from its
# Window-menu item (light and dark pictures), sliders, swatch and check boxes over the
# blue and orange squares, Exposure unified with a Shift-click on its icon, a section
# hidden from the flyout menu, and Prepress Correct on every layer of the CMYK copy.
# Checked from the saved drawings (each square's effects and their stored values), the
# panel's pictures (502 high, 33 less without Exposure) and the rendered squares.
TINTWELL_PANEL_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_PANEL_RUN/appdata" out
rm -f out/tintwell-panel*
if ! APPDATA="$TINTWELL_PANEL_RUN/appdata" QX_PIPE_DIR="$TINTWELL_PANEL_RUN" host_run \
  "$TINTWELL_PANEL_RUN/log" "TintwellNeo's panel scenario" --plugins \
  "$TINTWELL_PANEL_RUN/plugins" scenarios/tintwell/panel.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's panel" "$TINTWELL_PANEL_RUN/log"; then
  fail
fi
python3 "$CHECK" panel out/tintwell-panel.svg out/tintwell-panel-layers.svg \
  out/tintwell-panel-before.png out/tintwell-panel-after.png out/tintwell-panel.png \
  out/tintwell-panel-dark.png out/tintwell-panel-no-exposure.png \
  out/tintwell-panel-edited.png out/tintwell-panel-unified.png || fail
rm -rf "$TINTWELL_PANEL_RUN"
# ---- TintwellNeo's panel without banners (scenarios/tintwell/panel-plain.qxs): a host run
# without modules writes the panel banners switched off into a preferences file, then a
# host with TintwellNeo reads it at start-up: the panel pictured in both themes and after a
# Brightness drag (its tip bubble closed), checked by the pictures' size (16 less than with
# the banner: 486), their top rows (no banner image: the panel's own background) and the
# top row's four effect buttons.
TINTWELL_PLAIN_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_PLAIN_RUN/none" "$TINTWELL_PLAIN_RUN/appdata" out
rm -f out/tintwell-panel-plain*
for run in "none|scenarios/tintwell/banners-off.qxs" "plugins|scenarios/tintwell/panel-plain.qxs"; do
  IFS='|' read -r modules scenario <<<"$run"
  if ! APPDATA="$TINTWELL_PLAIN_RUN/appdata" QX_PIPE_DIR="$TINTWELL_PLAIN_RUN" host_run \
    "$TINTWELL_PLAIN_RUN/log" "TintwellNeo's plain panel scenario $scenario" --plugins \
    "$TINTWELL_PLAIN_RUN/$modules" --preferences "$TINTWELL_PLAIN_RUN/preferences.txt" \
    "$scenario"; then
    fail
  fi
done
if ! host_positions_built "TintwellNeo's plain panel" "$TINTWELL_PLAIN_RUN/log"; then
  fail
fi
python3 "$CHECK" panel_plain "$TINTWELL_PLAIN_RUN/log" out/tintwell-panel-plain.png \
  out/tintwell-panel-plain-dark.png out/tintwell-panel-plain-edited.png || fail
rm -rf "$TINTWELL_PLAIN_RUN"
# ---- TintwellNeo's tone graphs (scenarios/tintwell/graphs.qxs): Levels on the photograph
# (input 20..230, gamma 1.2) as a filter, checked pixel by pixel against the levels transfer
# written out here; its dialog's picture must show the photograph's histogram (dark columns
# over most of the 256 levels, not the empty-histogram picture); and the Curves dialog under
# the dark theme after Alt on the graph: a dark graph with the fine grid's nine lines.
TINTWELL_GRAPHS_RUN="$(private_run TintwellNeo QXHub)"
mkdir -p "$TINTWELL_GRAPHS_RUN/appdata" out
if ! APPDATA="$TINTWELL_GRAPHS_RUN/appdata" QX_PIPE_DIR="$TINTWELL_GRAPHS_RUN" host_run \
  "$TINTWELL_GRAPHS_RUN/log" "TintwellNeo's tone graphs scenario" --plugins \
  "$TINTWELL_GRAPHS_RUN/plugins" scenarios/tintwell/graphs.qxs; then
  fail
fi
if ! host_positions_built "TintwellNeo's tone graphs" "$TINTWELL_GRAPHS_RUN/log"; then
  fail
fi
python3 "$CHECK" graphs_before out/tintwell-graphs-before.png out/tintwell-graphs-after.png \
  out/tintwell-levels-photo-dialog.png out/tintwell-curves-dark-dialog.png || fail
rm -rf "$TINTWELL_GRAPHS_RUN"
