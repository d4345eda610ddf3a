# shellcheck shell=bash
# Scatterly's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# The user's saved settings and remembered records, written before the main run
# (scenarios/main-run.sh).
SY="$APPDATA/Brivel Graphics/Scatterly"
python3 "$CHECK" playback out/scatterly-playback.svg || fail
if [ ! -s out/scatterly-playback.png ]; then
  echo "run: Scatterly's playback made no picture out/scatterly-playback.png" >&2
  fail
fi
# A restart reads Scatterly's LastUsed files back: the first run wrote them at shut-down;
# a remembered rotation changed between the runs (its method line left out) is read by the
# second run and written again whole.
LASTUSED="$SY/LastUsed/SYLastUsed00"
if [ ! -s "$LASTUSED" ]; then
  echo "run: Scatterly wrote no LastUsed file $LASTUSED" >&2
  fail
else
  sed -i -e 's/^rotation_val_low: .*/rotation_val_low: -12.500000000000000/' -e '/^method: /d' "$LASTUSED"
  if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/restart.qxs \
    >"$QX_PIPE_DIR/restart.log" 2>&1; then
    cat "$QX_PIPE_DIR/restart.log"
    echo "run: the second run of the modules failed (above)" >&2
    fail
  fi
  if ! grep -qx 'rotation_val_low: -12.500000000000000' "$LASTUSED" ||
    ! grep -qx 'method: range' "$LASTUSED"; then
    echo "run: Scatterly's second run did not read its LastUsed rotation back" >&2
    fail
  fi
fi
python3 "$CHECK" panel || fail
python3 "$CHECK" randomize || fail
# The setting saved through the Save Settings dialog is a file of its own under the
# rotation prefix, and the dialog's picture was kept.
if ! grep -qx 'kind: rotation' "$SY/UserSettings/ROT_Main Job Turn" 2>/dev/null; then
  echo "run: Scatterly's Save Settings wrote no rotation file 'ROT_Main Job Turn'" >&2
  fail
fi
if [ ! -s out/scatterly-save-settings.png ]; then
  echo "run: Scatterly's Save Settings dialog left no picture" >&2
  fail
fi
if [ ! -s out/scatterly-randomize.png ]; then
  echo "run: Scatterly's Randomize made no picture out/scatterly-randomize.png" >&2
  fail
fi
# ---- Scatterly's panel edits (scenarios/scatterly/panel-edits.qxs), a run of its own: it
# must pass and call no position the host lacks.
rm -f out/scatterly-reference-point.svg out/scatterly-reference-point.png \
  out/scatterly-panel-reference-point.png out/scatterly-color-list.svg out/scatterly-color-list.png \
  out/scatterly-panel-color-list.png
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/panel-edits.qxs \
  >"$QX_PIPE_DIR/scatterly-panel-edits.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-panel-edits.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-panel-edits.log" >&2
  echo "run: Scatterly's panel edits failed (above)" >&2
  fail
fi
python3 "$CHECK" reference_point || fail
for picture in out/scatterly-reference-point.png out/scatterly-panel-reference-point.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Scatterly's reference point left no picture $picture" >&2
    fail
  fi
done
python3 "$CHECK" color_list || fail
if [ ! -s out/scatterly-panel-color-list.png ] || [ ! -s out/scatterly-color-list.png ]; then
  echo "run: Scatterly's colour list left no picture of the panel or the drawing" >&2
  fail
fi
# ---- Scatterly's colour section (scenarios/scatterly/panel-edits.qxs, its last part): the
# range method's picture shows the hue ramp's 208 fully saturated columns and the handle
# rows' green bands; the list method's picture shows the picker's gold in the swatch and
# its list entry; Randomize gave each square a colour of the list, which "Swatches" filled
# with the two selected swatches (red, teal) beside the earlier blue and green, and the add
# button with the gold.
python3 "$CHECK" panel_color_range || fail

# ---- Scatterly's Opacity Randomizer (scenarios/scatterly/opacity.qxs), a run of its own:
# applied from the Effect menu to the group of three circles with variation 60 at grouping
# level 1 and the stored seed 0. Each circle's opacity in the saved drawing is a whole
# percentage 40 + 60u rounded, u the next draw of MT19937 seeded with 0 (written out here
# from its definition), the units taken from the top circle down; the reopened drawing
# renders the same pixels.
rm -f out/scatterly-opacity.svg out/scatterly-opacity.png out/scatterly-opacity-reopened.png \
  out/scatterly-opacity-dialog.png
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/opacity.qxs \
  >"$QX_PIPE_DIR/scatterly-opacity.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-opacity.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-opacity.log" >&2
  echo "run: Scatterly's Opacity Randomizer scenario failed (above)" >&2
  fail
elif ! python3 "$CHECK" opacity; then
  fail
fi
if [ ! -s out/scatterly-opacity-dialog.png ]; then
  echo "run: Scatterly's Opacity Randomizer made no picture of its dialog" >&2
  fail
fi

# ---- Scatterly's Color Randomizer and Perturb (scenarios/scatterly/color.qxs and
# perturb.qxs), runs of their own.
# The Color Randomizer is applied from the Effect menu to the group of three circles with
# hue variation 90 at grouping level 1 and the stored hue seed 0. Each circle's colour in
# the saved drawing is its blue turned in HLS (Python's colorsys) by a whole number of
# degrees, -90 + 180u truncated, u the next draw of MT19937 seeded with 5, the units taken
# from the top circle down.
# Perturb is applied by the Perturb panel's "Apply Perturb" to the green card with distance
# 6, absolute, crinkle 3 and seed 0 (a picture of the panel is kept), then found again by
# Select Perturb Effects. Each corner of the card in the saved drawing has moved by the
# bilinear blend of the two 4 x 4 grids drawn from MT19937 seeded with 0.
# MT19937 is written out below from its definition; each reopened drawing renders the same
# pixels.
rm -f out/scatterly-color.svg out/scatterly-color.png out/scatterly-color-reopened.png \
  out/scatterly-color-dialog.png out/scatterly-perturb.svg out/scatterly-perturb.png \
  out/scatterly-perturb-reopened.png out/scatterly-perturb-panel.png
QX_SCATTERLY_COLOR_RAN=1
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/color.qxs \
  >"$QX_PIPE_DIR/scatterly-color.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-color.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-color.log" >&2
  echo "run: Scatterly's Color Randomizer scenario failed (above)" >&2
  QX_SCATTERLY_COLOR_RAN=0
  fail
elif [ ! -s out/scatterly-color-dialog.png ]; then
  echo "run: Scatterly's Color Randomizer made no picture of its dialog" >&2
  fail
fi
QX_SCATTERLY_PERTURB_RAN=1
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/perturb.qxs \
  >"$QX_PIPE_DIR/scatterly-perturb.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-perturb.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-perturb.log" >&2
  echo "run: Scatterly's Perturb scenario failed (above)" >&2
  QX_SCATTERLY_PERTURB_RAN=0
  fail
elif [ ! -s out/scatterly-perturb-panel.png ]; then
  echo "run: Scatterly's Perturb made no picture of its panel" >&2
  fail
fi
if ! QX_SCATTERLY_COLOR_RAN=$QX_SCATTERLY_COLOR_RAN QX_SCATTERLY_PERTURB_RAN=$QX_SCATTERLY_PERTURB_RAN \
  python3 "$CHECK" color; then
  fail
fi

# ---- Scatterly's Scatterlet tool (scenarios/scatterly/scatterlet.qxs), a run of its own.
# The tool's preferences make its control green (the view's picture shows it). The group
# of three circles, selected, gets the tool: its rotation handle dragged to 30 degrees, its
# scale knob to the point whose track fraction gives the scale, its offset typed as 12
# points into the dialog a double click on the knob opened, then Apply. The group is one
# object, so the three circles share one transform about the group's centre: a uniform
# scale f between 1 and the knob's scale, a turn within plus or minus 30 degrees, then a
# move of at most 12 points. Each circle's anchors in the saved drawing give its centre,
# radius and turn; every path's "BBAccumRotation" grew by the same turn.
rm -f out/scatterly-scatterlet.svg out/scatterly-scatterlet.png out/scatterly-scatterlet-view.png \
  out/scatterly-scatterlet-preferences.png out/scatterly-scatterlet-offset.png
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/scatterlet.qxs \
  >"$QX_PIPE_DIR/scatterly-scatterlet.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'|no such cursor" "$QX_PIPE_DIR/scatterly-scatterlet.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-scatterlet.log" >&2
  echo "run: Scatterly's Scatterlet scenario failed (above)" >&2
  fail
elif ! python3 "$CHECK" scatterlet out/scatterly-scatterlet.svg; then
  fail
elif [ ! -s out/scatterly-scatterlet-view.png ] || [ ! -s out/scatterly-scatterlet.png ]; then
  echo "run: Scatterly's Scatterlet made no picture of the view or the drawing" >&2
  fail
fi

# ---- Scatterly's Color Randomizer on an image (scenarios/scatterly/color-image.qxs), a run
# of its own: a group of an RGB image, a gradient banner and a card painted with the RGB spot
# ink "Cobalt" (#3366cc), hue variation 90 at grouping level 1. The units are taken from the
# top down (card, banner, image), each turned by a whole number of degrees, -90 + 180u
# truncated, u the next draw of MT19937 seeded with 5 (written out below from its
# definition). The card keeps its ink: a spot only takes a new tint, and a turn of the hue
# keeps the lightest ink's share, so the tint stays full (the card shows #3366cc, where a
# process colour would show the turn). The gradient's stops are the textbook HLS turn
# (Python's colorsys) to half a level; every image pixel, worked in whole numbers by the
# effect, to 3 levels of the same turn; the reopened drawing renders the same pixels.
rm -f out/scatterly-color-image.svg out/scatterly-color-image.png \
  out/scatterly-color-image-reopened.png
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/color-image.qxs \
  >"$QX_PIPE_DIR/scatterly-color-image.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-color-image.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-color-image.log" >&2
  echo "run: Scatterly's Color Randomizer image scenario failed (above)" >&2
  fail
elif ! QX_PIPE_DIR="$QX_PIPE_DIR" python3 "$CHECK" color_image; then
  fail
fi

# ---- Scatterly's Color Randomizer on a free-form gradient (scenarios/scatterly/
# freeform.qxs), a run of its own: a patch whose fill is a smooth shading of a red point on
# the middle of its left edge and a blue one on the right, hue variation 90 at grouping
# level 1. Its one unit is turned by -90 + 180u truncated, u the first draw of MT19937
# seeded with 5. Both points take the textbook HLS turn (Python's colorsys), so every pixel
# shows the turned colours weighed by the inverse square of its centre's distance to each
# point (to 2 levels); the reopened drawing renders the same pixels.
rm -f out/scatterly-freeform.svg out/scatterly-freeform.png out/scatterly-freeform-reopened.png
if ! qxhost --plugins "$BUILD/plugins" scenarios/scatterly/freeform.qxs \
  >"$QX_PIPE_DIR/scatterly-freeform.log" 2>&1 ||
  grep -E "is not built|-> 'UNIM'" "$QX_PIPE_DIR/scatterly-freeform.log" >&2; then
  grep -E "FAILED|scenario failed" "$QX_PIPE_DIR/scatterly-freeform.log" >&2
  echo "run: Scatterly's Color Randomizer free-form scenario failed (above)" >&2
  fail
elif ! python3 "$CHECK" freeform; then
  fail
fi
