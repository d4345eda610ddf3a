# shellcheck shell=bash
# TracewiseNeo's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# TracewiseNeo started beside QXHub, and over its later runs in the same host kept the
# setting the user changed, clamped (scenarios/tracewise/tracewise.qxs checks the store).
if ! grep -q "send QXHub 'SP Interface'/'Startup' -> 0" "$HOST_LOG" ||
  ! grep -q "send TracewiseNeo 'SP Interface'/'Startup' -> 0" "$HOST_LOG"; then
  echo "run: TracewiseNeo did not start beside QXHub" >&2
  fail
fi
if ! grep -qx "scenario: tracewise ends" "$HOST_LOG" ||
  [ "$(grep -c "send Tracewise 'SP Interface'/'Startup' -> 0" "$HOST_LOG")" -ne 3 ]; then
  echo "run: TracewiseNeo's later runs did not start or read back its setting" >&2
  fail
fi
# ---- TracewiseNeo: the Circle by Points tool (scenarios/tracewise/circles.qxs)
# A run of its own (its tool choices stay out of the companion's reports checked above):
# three circles drawn by gestures, each a closed path whose anchors all lie on the circle
# the clicked points give (worked out here from the points) and include those points, and
# the wave's osculating circle at the point the Curvature Circle tool touched.
# Plays scenarios/tracewise/NAME.qxs with its log in the pipe folder, then wants each
# picture named after NAME: a failed run, a call of a host position not built or a missing
# picture fails the job.
tracewise_run() {
  local name="$1" log="$QX_PIPE_DIR/tracewise-$1.log" picture
  shift
  rm -f "out/tracewise-$name"*.png "out/tracewise-$name.svg"
  if ! qxhost --plugins "$BUILD/plugins" "scenarios/tracewise/$name.qxs" \
    >"$log"; then
    cat "$log"
    echo "run: TracewiseNeo's $name scenario failed" >&2
    fail
  fi
  if ! host_positions_built "TracewiseNeo's $name scenario" "$log"; then
    fail
  fi
  for picture in "$@"; do
    if [ ! -s "$picture" ]; then
      echo "run: TracewiseNeo's $name scenario left no $picture" >&2
      fail
    fi
  done
}
tracewise_run circles out/tracewise-circles.png out/tracewise-circles-view.png \
  out/tracewise-circles-preview.png out/tracewise-curvature-preview.png \
  "out/Tracewise About-01.png" out/TracewiseNeoLegal-01.png \
  out/TracewiseCBPPreferenceDLOG-01.png out/TracewiseCCPreferenceDLOG-01.png
python3 "$CHECK" circles out/tracewise-circles.svg || fail
# TracewiseNeo's Tangent Circle tool (scenarios/tracewise/tangent.qxs), a run of its own on
# a drawing of a ground and an arch: an anchored circle and one of the default radius set
# in the options dialog, each touching both paths (the centre at the radius from each by
# dense sampling, the paths perpendicular to the radius there), and pictures of the tool's
# two dialogs.
tracewise_run tangent out/tracewise-tangent.png out/tracewise-tangent-view.png \
  out/tracewise-tangent-preview.png "$QX_PICTURE_DIR/TracewiseTCPreferenceDLOG-01.png" \
  "$QX_PICTURE_DIR/TracewiseTCRadiusDLOG-01.png"
python3 "$CHECK" tangent out/tracewise-tangent.svg || fail

# ---- TracewiseNeo: the tools' cursors (the circles run above)
# The Circle by Points tool over the editable layer shows the module's own crosshair, found
# by the host through the module's cursor table; no cursor id the module lacks was asked.
if ! grep -q "set cursor 16020 of Tracewise (Crosshair.svg)" "$QX_PIPE_DIR/tracewise-circles.log" ||
  grep -q "set cursor .*: no such cursor" "$QX_PIPE_DIR/tracewise-circles.log"; then
  echo "run: TracewiseNeo's tools did not show their own cursors" >&2
  fail
fi

# TracewiseNeo's Perpendicular Line and Tangent Line tools (scenarios/tracewise/lines.qxs),
# a run of its own on a drawing of two curves, two circles and a straight base, adding
# points set in the tools' options dialog: the common normal of the curves (perpendicular
# to both by dense sampling, an anchor added at each end, the curves' shapes kept), the
# common tangent of the circles (touching both), and 32 randomized lines spread along the
# base (upright, evenly spaced, lengths within the variation), with pictures.
tracewise_run lines out/tracewise-lines.png out/tracewise-lines-view.png \
  out/tracewise-lines-normal.png out/tracewise-lines-tangent.png \
  out/tracewise-lines-multiple.png "$QX_PICTURE_DIR/TracewisePLTLPreferenceDLOG-01.png"
python3 "$CHECK" lines out/tracewise-lines.svg || fail
python3 "$CHECK" lines_pictures out/tracewise-lines.png out/tracewise-lines-normal.png || fail
# ---- TracewiseNeo: the Connect tool (scenarios/tracewise/connect.qxs), a run of its own
# on a drawing of two open lines and an open cup: the lines' facing ends joined into one
# path and the cup's ends joined, which closes it; each join checked in the saved drawing
# against handles a third of the gap long along the paths' own directions.
tracewise_run connect out/tracewise-connect.png out/tracewise-connect-lines.png \
  out/tracewise-connect-view.png out/tracewise-connect-preview.png \
  "$QX_PICTURE_DIR/TracewiseCOPreferenceDLOG-01.png"
python3 "$CHECK" connect_lines out/tracewise-connect-lines.svg out/tracewise-connect.svg || fail

# ---- TracewiseNeo: the Arc by Points tool (scenarios/tracewise/arc.qxs), a run of its own
# on a drawing of one open rail: a half circle by three clicks, then, in direction mode, an
# arc continuing the rail tangentially from its end; both checked in the saved drawing
# against their circles worked out from the clicked points.
tracewise_run arc out/tracewise-arc.png out/tracewise-arc-half.png out/tracewise-arc-view.png \
  out/tracewise-arc-preview.png out/tracewise-arc-tangent.png \
  "$QX_PICTURE_DIR/TracewiseABPPreferenceDLOG-01.png"
python3 "$CHECK" arc_half out/tracewise-arc-half.svg out/tracewise-arc.svg || fail
# ---- TracewiseNeo: the Orient tool (scenarios/tracewise/orient.qxs), a run of its own on a
# tilted group: a reference line along its top edge swung to the horizontal with Alt turns
# a copy, Transform Again turns a copy of that copy by as much again; every anchor checked
# against the group's own turned by the edge's angle worked out here. Then Quick Orient's
# marquee turns each copy's paths back upright about their own centres: each is the
# group's path again, moved to the centre it had.
tracewise_run orient out/tracewise-orient.png out/tracewise-orient-copy.png \
  out/tracewise-orient-view.png out/tracewise-orient-swing.png \
  out/tracewise-orient-marquee.png out/tracewise-orient-squared.png \
  "$QX_PICTURE_DIR/TracewiseORPreferenceDLOG-01.png"
python3 "$CHECK" orient_copy out/tracewise-orient-copy.svg out/tracewise-orient.svg \
  out/tracewise-orient-squared.svg || fail
# ---- TracewiseNeo: the Orient Transform tool (scenarios/tracewise/transform.qxs), a run of
# its own on the tilted group: its top edge mapped onto a second line with Alt, which makes
# a copy; the copy's anchors checked against the similarity worked out here from the two
# lines (start onto start, direction onto direction, length ratio 1), the group unchanged.
tracewise_run transform out/tracewise-transform.png out/tracewise-transform-view.png \
  out/tracewise-transform-preview.png "$QX_PICTURE_DIR/TracewiseOTPreferenceDLOG-01.png"
python3 "$CHECK" transform out/tracewise-transform.svg || fail
# ---- TracewiseNeo: the Vav Arudivad panel (scenarios/tracewise/switch.qxs), a run of its
# own on three rectangles: Cycle Down with Use Existing Bounding Boxes; each rectangle takes
# another's bounds exactly (none keeps its own) and the stacking slot that went with them,
# so the bounds in drawing order are those of the drawing as drawn.
tracewise_run switch out/tracewise-switch.png out/tracewise-switch-panel.png
python3 "$CHECK" switch scenarios/tracewise/tracewise-switch.svg out/tracewise-switch.svg || fail
# ---- TracewiseNeo: the Straighten and Lock Unlock tools (scenarios/tracewise/straighten.qxs),
# a run of its own on a zigzag, a box and a group of two tiles: the zigzag's middle segment
# straightened by a click (horizontal through the midpoint of its anchors), the box locked,
# the group locked with Alt and unlocked again with Alt; checked in the saved drawing, in the
# art tree the run logs after each lock step, and in the view's picture (locked art outlined
# in red).
tracewise_run straighten out/tracewise-straighten.png out/tracewise-straighten-preview.png \
  out/tracewise-straighten-locked.png out/tracewise-straighten-locked-view.png \
  out/tracewise-straighten-unlocked.png out/tracewise-straighten-view.png \
  "$QX_PICTURE_DIR/TracewiseSTPreferenceDLOG-01.png" \
  "$QX_PICTURE_DIR/TracewiseLUPreferenceDLOG-01.png"
python3 "$CHECK" straighten out/tracewise-straighten.svg "$QX_PIPE_DIR/tracewise-straighten.log" \
  out/tracewise-straighten-locked-view.png || fail

# ---- TracewiseNeo: the Gradient Foundry pockets file and the banner row's help button
# (scenarios/tracewise/pockets.qxs, scenarios/tracewise/companion.txt), a run of its own
# beside QXHub with its own companion peer and application-data folder: a pockets file of
# two gradients (pockets 5 and 7, in the writer's own form) is read when the application
# has started and again at the companion's request, and holds the same sixty entries after
# shut-down; the help button of the Vav Arudivad panel sent the panel's topic to the tray and
# its page request to the window.
TRACEWISE_RUN="$(mktemp -d)"
mkdir -p "$TRACEWISE_RUN/plugins" "$TRACEWISE_RUN/pipes" \
  "$TRACEWISE_RUN/appdata/Brivel Graphics/GradientFoundry"
ln -s "$(realpath "$BUILD/plugins/QXHub.aip")" "$TRACEWISE_RUN/plugins/1QXHub.aip"
ln -s "$(realpath "$BUILD/plugins/TracewiseNeo.aip")" "$TRACEWISE_RUN/plugins/2TracewiseNeo.aip"
TRACEWISE_POCKETS="$TRACEWISE_RUN/appdata/Brivel Graphics/GradientFoundry/Pocket"
python3 "$SEED" pockets "$TRACEWISE_POCKETS"
cp "$TRACEWISE_POCKETS" "$TRACEWISE_RUN/placed"
"$BUILD/platform/companion/qxcompanion" --dir "$TRACEWISE_RUN/pipes" \
  --script scenarios/tracewise/companion.txt </dev/null >"$TRACEWISE_RUN/companion.log" &
TRACEWISE_COMPANION=$!
if ! APPDATA="$TRACEWISE_RUN/appdata" QX_PIPE_DIR="$TRACEWISE_RUN/pipes" host_run \
  "$TRACEWISE_RUN/host.log" "TracewiseNeo's pockets scenario" --plugins "$TRACEWISE_RUN/plugins" \
  scenarios/tracewise/pockets.qxs; then
  fail
fi
kill $TRACEWISE_COMPANION 2>/dev/null || true
wait $TRACEWISE_COMPANION 2>/dev/null || true
if ! host_positions_built "TracewiseNeo's pockets run" "$TRACEWISE_RUN/host.log"; then
  fail
fi
# The file was taken three times: read after start-up, read again at the companion's
# request (on the core module's message), written at shut-down.
if [ "$(grep -c "add component 'Pocket' to '.*/GradientFoundry' -> 0" "$TRACEWISE_RUN/host.log")" -lt 3 ] ||
  ! grep -q "^1QXHub: add component 'Pocket' to '.*/GradientFoundry' -> 0" "$TRACEWISE_RUN/host.log"; then
  echo "run: TracewiseNeo did not read its pockets again at the companion's request" >&2
  fail
fi
if ! cmp -s "$TRACEWISE_POCKETS" "$TRACEWISE_RUN/placed"; then
  echo "run: TracewiseNeo's pockets file after shut-down is not the sixty entries it read" >&2
  fail
fi
if ! grep -q '^\[tray\].*twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671' "$TRACEWISE_RUN/companion.log" ||
  ! grep -q '^\[ui\].*"docs_request".*twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671' \
    "$TRACEWISE_RUN/companion.log"; then
  cat "$TRACEWISE_RUN/companion.log" >&2
  echo "run: the Vav Arudivad panel's help button did not send its topic and page request" >&2
  fail
fi
if [ ! -s out/tracewise-pockets-panel.png ]; then
  echo "run: TracewiseNeo's pockets run left no picture of the Vav Arudivad panel" >&2
  fail
fi
rm -rf "$TRACEWISE_RUN"

# ---- TracewiseNeo: the QX Layer Comps panel (scenarios/tracewise/layer-comps.qxs)
# A run of its own on the layered drawing: the comps the saved drawing keeps (their order,
# marks, warnings and layers), the layers the played-back Day left shown, and the pictures
# of Day, Night and the restored state by their pixels.
tracewise_run layer-comps out/tracewise-layer-comps.png out/tracewise-layer-comps-day.png \
  out/tracewise-layer-comps-night.png out/tracewise-layer-comps-restored.png \
  out/tracewise-layer-comps-panel.png out/tracewise-layer-comps-warning.png \
  out/tracewise-layer-comps-reopened.png out/tracewise-layer-comps-new-dialog.png
python3 "$CHECK" layer_comps out || fail
# ---- TracewiseNeo: Create Color Stamp (scenarios/tracewise/colour.qxs), a run of its own on
# scenarios/tracewise/tracewise-colour.svg: the raster alone shows the tips (their picture);
# every square of the grid then holds the mean of the raster's pixels under it (composited
# over white), every circle, stamped with Shift and Alt, the pixel at its centre. The
# raster's pixels are decoded here from the drawing itself.
tracewise_run colour out/tracewise-colour.png "$QX_PICTURE_DIR/ColorStampHelpDLOG-01.png"
python3 "$CHECK" colour scenarios/tracewise/tracewise-colour.svg out/tracewise-colour.svg || fail
# ---- TracewiseNeo: the SnapActs panel (scenarios/tracewise/snapacts.qxs), a run of its own
# on tracewise-snapacts.svg. Checked against values worked out by hand: the stroke weights
# 200 % rounded to 0.25 mm (and the dashes in proportion), the bounding-box angle set to 30
# degrees and reverted, the corner squares moved together onto the artboard centre, the
# triangle's three guides, the sixteen pixel paths on the image's own turned grid (the SVG
# rotation of its corners), the recorded Scale Strokes played back, the panel's heights.
tracewise_run snapacts out/tracewise-snapacts.png out/tracewise-snapacts-strokes.png \
  out/tracewise-snapacts-centered.png out/tracewise-snapacts-guides.png \
  out/tracewise-snapacts-pixels.png out/tracewise-snapacts-panel.png \
  out/tracewise-snapacts-panel-configured.png out/tracewise-snapacts-panel-end.png \
  out/tracewise-snapacts-configure-dialog.png out/tracewise-snapacts-strokes-dialog.png \
  out/tracewise-snapacts-angle-dialog.png out/tracewise-snapacts-justify-dialog.png \
  out/tracewise-snapacts-justified.png
python3 "$CHECK" snapacts out || fail
# ---- TracewiseNeo: the Dirodava Rido Vod tool (scenarios/tracewise/sampling.qxs)
# A line dragged across the sunset's bands, a node inserted with Alt on its segment and moved,
# the move undone and redone: the saved drawing's document record holds the three nodes in
# order (the drawing's (x, y) is (x, -y) there), and the line is drawn in the view before and
# after the drawing is opened again (the annotation's red, which no band holds, along it).
tracewise_run sampling out/tracewise-sampling.png out/tracewise-sampling-view.png \
  out/tracewise-sampling-reopened.png
python3 "$CHECK" sampling out/tracewise-sampling.svg out/tracewise-sampling-view.png \
  out/tracewise-sampling-reopened.png || fail
# ---- TracewiseNeo: the SnapActs quick operations (scenarios/tracewise/quickops.qxs), a run
# of its own on tracewise-quickops.svg, checked against values worked out by hand. Trim Open
# Paths against two posts at x = 100 and x = 300 (the second inside a group): the ends each
# line keeps, and the cut curve against the drawing's own curve (its new points lie on the
# old one). Rectangle At Bounds: the rectangles on the objects' own corners, the glyphs'
# rectangles turned with their word. Distribute to
# Grid: four squares in 2 x 2 cells 144 apart, their common centre kept, four grid lines.
# Shift Art: the mover's corner on the typed ruler point (this drawing's rulers are its own
# coordinates). Align Pattern: moved by less than a tile, then reset onto the Shift-click.
tracewise_run quickops out/tracewise-quickops.png out/tracewise-quickops-trim.png \
  out/tracewise-quickops-trim-shift.png out/tracewise-quickops-trim-dialog.png \
  out/tracewise-quickops-trim-played.png out/tracewise-quickops-rect.png \
  out/tracewise-quickops-rect-dialog.png out/tracewise-quickops-grid.png \
  out/tracewise-quickops-grid-dialog.png out/tracewise-quickops-shift.png \
  out/tracewise-quickops-shift-dialog.png out/tracewise-quickops-panel.png
python3 "$CHECK" quickops out || fail
# ---- TracewiseNeo: the Gradient Foundry panel (scenarios/tracewise/foundry.qxs), a run of
# its own on scenarios/tracewise/tracewise-foundry.svg. The saved drawing's gradients, worked
# out by hand from the three stops red 0 %, yellow 10 %, blue 100 %: Distribute eased by 25
# moves yellow to 100 (1/2)^(ln 0.5 / ln 0.75) % = 18.82 %, Reverse to 81.18 % (blue first),
# Mirror halves and copies them: blue 0, yellow 40.59, red 50, yellow 59.41, blue 100; made
# radial in Global mode, so both shapes still share that one gradient, and the stroke keeps
# its own. The swatch's gradient turned by 30 degrees of hue: orange (30) to yellow (60),
# purple (260) to 290. Colours pass through the document's CMYK model, so they are judged
# by their nearest pure colour and by hue. The scenario counts one undo step per command and
# checks each one's name.
tracewise_run foundry out/tracewise-foundry.png out/tracewise-foundry-panel.png \
  out/tracewise-foundry-mirrored.png out/tracewise-foundry-swatch.png
python3 "$CHECK" foundry out || fail
# ---- TracewiseNeo: the Gradient Foundry's ramp editor (scenarios/tracewise/foundry-ramp.qxs
# on tracewise-foundry.svg, a run of its own). Worked by hand from the left shape's stops red
# 0 %, yellow 10 %, blue 100 %: a click in the strip at 50 % adds a stop, a Shift drag takes it
# to 60 % and ripples yellow by 60 / 50 to 12 %, a drag below the ramp removes it; so the fill
# is red 0, yellow 12 %, blue 100 %. The panel menu's Stack on yellow and blue puts both at
# yellow's 12 % with Shift (saved, then undone) and at their mean, 56 %, without; red is then
# dragged to 10 % with Live Preview on (still one step); the right
# shape keeps the drawing's own gradient. The scenario counts one "Modify Gradient" step per
# gesture and none for plain clicks; the additional pocket rows make the panel 466 + 52 high.
tracewise_run foundry-ramp out/tracewise-foundry-ramp.png out/tracewise-foundry-ramp-added.png \
  out/tracewise-foundry-ramp-drawing.png out/tracewise-foundry-ramp-rows.png \
  out/tracewise-foundry-ramp-pockets.png out/tracewise-foundry-ramp-overwrite.png \
  out/tracewise-foundry-ramp-lines.png
python3 "$CHECK" foundry_ramp_lines out/tracewise-foundry-ramp-lines.svg out/tracewise-foundry-ramp-combined.svg || fail
if ! grep -q "picture of 'Gradient Foundry' (540 x 518) saved to out/tracewise-foundry-ramp-rows.png" \
  "$QX_PIPE_DIR/tracewise-foundry-ramp.log"; then
  echo "run: TracewiseNeo's Gradient Foundry did not grow by the additional pocket rows" >&2
  fail
fi
python3 "$CHECK" foundry_ramp out/tracewise-foundry-ramp.svg out/tracewise-foundry-ramp-left.svg \
  out/tracewise-foundry-ramp-copies.svg out/tracewise-foundry-ramp-scaled.svg || fail
python3 "$CHECK" foundry_ramp_pockets out/tracewise-foundry-ramp-pockets.svg \
  "$APPDATA/Brivel Graphics/GradientFoundry/Pocket" || fail
python3 "$CHECK" foundry_ramp_swatched out/tracewise-foundry-ramp-swatched.svg || fail
# ---- TracewiseNeo: Flat Color to Gradient and Gradient to Flat Color (scenarios/tracewise/
# flat.qxs on tracewise-flat.svg), two runs of their own sharing one application-data folder
# that holds a placed "FCTGLastUsed". The recorded conversions are played back (the panel
# that records them is not built): the flat fill, the compound path and the stroked line
# each become a two-stop gradient whose stops have the CIE lightness of the original moved
# 40 % toward 100 and toward 0 (HSLuv's lightness, worked here from the sRGB definition), the
# visible pixels of the red-to-blue rectangle average to the colour halfway, the untargeted
# rectangle keeps its gradient, the copy comes out the same; both starts read the settings
# file and, the played settings not being the user's change, it is left as it was. Then
# the Rampwright panel's menu adds the rails' gradient to the swatches and turns their fill
# into lines with Shift.
FLAT_RUN="$(mktemp -d)"
FLAT_SETTINGS="$FLAT_RUN/appdata/Brivel Graphics/Tracewise/Rampwright/FCTGLastUsed"
mkdir -p "$(dirname "$FLAT_SETTINGS")"
printf 'mode0: 6\nlightnessChange0: 30\nangleMode: 2\n' >"$FLAT_SETTINGS"
cp "$FLAT_SETTINGS" "$FLAT_RUN/placed"
rm -f out/tracewise-flat*.svg out/tracewise-flat*.png
for flat_scenario in flat flat-restart; do
  if ! APPDATA="$FLAT_RUN/appdata" host_run "$FLAT_RUN/$flat_scenario.log" \
    "TracewiseNeo's $flat_scenario scenario" --plugins "$BUILD/plugins" \
    "scenarios/tracewise/$flat_scenario.qxs"; then
    fail
  fi
  if ! host_positions_built "TracewiseNeo's $flat_scenario run" "$FLAT_RUN/$flat_scenario.log"; then
    fail
  fi
  if ! grep -q "add component 'FCTGLastUsed' to '.*/Rampwright' -> 0" "$FLAT_RUN/$flat_scenario.log"; then
    echo "run: TracewiseNeo's $flat_scenario run did not read FCTGLastUsed" >&2
    fail
  fi
done
if ! cmp -s "$FLAT_SETTINGS" "$FLAT_RUN/placed"; then
  echo "run: TracewiseNeo's FCTGLastUsed was written although the user changed nothing" >&2
  fail
fi
for picture in out/tracewise-flat.png out/tracewise-flat-before.png out/tracewise-flat-lines.png; do
  if [ ! -s "$picture" ]; then
    echo "run: TracewiseNeo's flat scenario left no $picture" >&2
    fail
  fi
done
python3 "$CHECK" flat out || fail
rm -rf "$FLAT_RUN"
# ---- TracewiseNeo: the Flat Color to Gradient dialog (scenarios/tracewise/flat-dialog.qxs
# on tracewise-flat.svg), two runs of their own sharing an empty application-data folder.
# From the Rampwright menu without Shift: the presets dialog puts Lighten and Darken in
# HSLuv, the stops take Lighten and Darken, the angle Relative; the Settings Manager saves
# the settings as "Warm Tile"; OK turns the red tile into a gradient whose stops have the
# CIE lightness of the original moved 40 % toward 100 and toward 0 (worked from the sRGB
# definition), laid from its top left anchor to its bottom right one. The user's change
# writes "FCTGLastUsed" at shut-down (the named file's settings) and the next start reads it.
FLAT_DIALOG_RUN="$(mktemp -d)"
FLAT_DIALOG_FOLDER="$FLAT_DIALOG_RUN/appdata/Brivel Graphics/Rampwright"
mkdir -p "$FLAT_DIALOG_RUN/appdata"
rm -f out/tracewise-flat-dialog*.svg out/tracewise-flat-dialog*.png
for flat_scenario in flat-dialog flat-dialog-restart; do
  if ! APPDATA="$FLAT_DIALOG_RUN/appdata" host_run "$FLAT_DIALOG_RUN/$flat_scenario.log" \
    "TracewiseNeo's $flat_scenario scenario" --plugins "$BUILD/plugins" \
    "scenarios/tracewise/$flat_scenario.qxs"; then
    fail
  fi
  if grep -E "is not built|-> 'UNIM'|message alert" "$FLAT_DIALOG_RUN/$flat_scenario.log" >&2; then
    echo "run: TracewiseNeo's $flat_scenario run called positions not built or alerted (above)" >&2
    fail
  fi
  if [ "$flat_scenario" = flat-dialog ]; then
    cp "$FLAT_DIALOG_FOLDER/FCTGLastUsed" "$FLAT_DIALOG_RUN/written" 2>/dev/null ||
      { echo "run: TracewiseNeo's Flat Color to Gradient dialog wrote no FCTGLastUsed" >&2; fail; }
  fi
done
if ! grep -q "add component 'FCTGLastUsed' to '.*/Rampwright' -> 0" \
  "$FLAT_DIALOG_RUN/flat-dialog-restart.log"; then
  echo "run: TracewiseNeo's second start did not read FCTGLastUsed" >&2
  fail
fi
if ! cmp -s "$FLAT_DIALOG_FOLDER/FCTGWarm Tile" "$FLAT_DIALOG_RUN/written" ||
  ! grep -qx "mode0: 1" "$FLAT_DIALOG_RUN/written" || ! grep -qx "mode1: 2" "$FLAT_DIALOG_RUN/written" ||
  ! grep -qx "angleMode: 1" "$FLAT_DIALOG_RUN/written"; then
  echo "run: TracewiseNeo's named setting 'Warm Tile' and FCTGLastUsed are not the dialog's settings" >&2
  fail
fi
for picture in out/tracewise-flat-dialog.png out/tracewise-flat-dialog-box.png; do
  if [ ! -s "$picture" ]; then
    echo "run: TracewiseNeo's flat-dialog scenario left no $picture" >&2
    fail
  fi
done
python3 "$CHECK" flat_dialog out || fail
python3 "$CHECK" flat_dialog_items out/tracewise-flat-dialog-box.png || fail
rm -rf "$FLAT_DIALOG_RUN"
# ---- TracewiseNeo: the QX Color Select tool (scenarios/tracewise/colorselect.qxs), a run of
# its own on scenarios/tracewise/tracewise-colour.svg: the options dialog and the preview square
# beside the cursor pictured (the square's grey frames and the band's colour over white inside);
# the swatch "R=255 G=0 B=0" and a global colour of that name saved from the red square; one
# square filled with the band's colour over white, one with its raw colour and its alpha as
# fill opacity, one stroked red. The raster's pixels are decoded here from the drawing.
tracewise_run colorselect out/tracewise-colorselect.png out/tracewise-colorselect-hover.png \
  "$QX_PICTURE_DIR/TracewiseCSPreferenceDLOG-01.png"
python3 "$CHECK" colorselect scenarios/tracewise/tracewise-colour.svg \
  out/tracewise-colorselect.svg out/tracewise-colorselect-hover.png || fail
# ---- TracewiseNeo: the Rampwright panel (scenarios/tracewise/rampwright.qxs), a run of its
# own on scenarios/tracewise/tracewise-rampwright.svg. The saved drawing's paints (the
# stored gradient style of each object, read from its appearance record) against what the
# scenario typed and clicked, worked out by hand: this host imports a gradient paint with a
# y-flipping matrix {1, 0, 0, -1}, so the band's typed origin X 40, Y 50 (rulers pointing
# down) is stored as (40, 50) and shows at artwork (40, -50); its length 100 set to 60
# keeping the centre moves that origin 20 along, stored (60, 50) with length 60; the disc is
# fitted (length 0) and the flat rectangle carries the disc's captured paint; Reset leaves
# the turned square's paint with the identity matrix, its apparent origin (300, -60), length
# 80 and direction 0, and the Gradient Origin Setter's click at (320, -40) moves that
# origin there; the shared pair ends on one new gradient, reversed (green 30 % to
# 70 %) and then distributed with Alt at easing value 20 (to 11.61 %), the old gradient and
# the reversed one left in the document; the ring's stroke turned +45, +45, -45 on screen is stored at 315 (the flip).
tracewise_run rampwright out/tracewise-rampwright.png out/tracewise-rampwright-panel.png \
  out/tracewise-rampwright-matrix.png out/tracewise-rampwright-stroke.png
python3 "$CHECK" rampwright out || fail
python3 "$CHECK" rampwright_icons out/tracewise-rampwright-panel.png || fail
# ---- TracewiseNeo: SnapActs' Text-Aware Reflect and Expand-Expand (run by the SnapActs block
# above, scenarios/tracewise/snapacts.qxs). Checked from the saved drawings: the grey square
# and the turned word swap sides across one vertical axis, the square kept in size and
# height; the word's glyphs are turned by +20 degrees instead of -20 and not mirrored, the H
# still before the i along the baseline; after Expand-Expand with Shift no text is left and
# the word's two glyphs are paths.
python3 "$CHECK" reflect_expand out || fail
if [ ! -s out/tracewise-snapacts-reflect.png ]; then
  echo "run: TracewiseNeo's SnapActs scenario left no out/tracewise-snapacts-reflect.png" >&2
  fail
fi

# ---- TracewiseNeo: SnapActs' Scale Justify (run by the SnapActs block above, the end of
# scenarios/tracewise/snapacts.qxs). Three lines of area text at 120 points, 5 apart: the
# saved drawing holds the three lines' glyphs (no area text left), each line on one
# baseline, top to bottom in the text's order; the rendered page shows three bands of ink,
# each 120 pixels wide about one vertical axis, 5 pixels apart (a pixel and a half for the
# edges' antialiasing).
python3 "$CHECK" snapacts_justified out || fail

# ---- TracewiseNeo: the Dirodava Rido Vod panel (scenarios/tracewise/gradient-from-art.qxs)
# A line across the sunset's five bands, sampled, shown in the panel, Node-Only Sampling on and
# off, Smoothness 10, applied to the plain rectangle: the saved rectangle is filled with a
# gradient that starts in the first band's colour, ends in the last one's and passes through
# every band's colour (each within two 8-bit steps, the drawing's own colours); the panel's ramp
# shows the five colours, and with node-only sampling runs from the first band to the last.
tracewise_run gradient-from-art out/tracewise-gradient-from-art.png \
  out/tracewise-gradient-from-art-panel.png out/tracewise-gradient-from-art-nodes.png \
  out/tracewise-gradient-from-art-preferences.png
python3 "$CHECK" gradient_from_art out/tracewise-gradient-from-art.svg \
  out/tracewise-gradient-from-art-panel.png out/tracewise-gradient-from-art-nodes.png || fail

# ---- TracewiseNeo: the Dirodava Rido Vod panel's swatch and palette
# (scenarios/tracewise/swatch-palette.qxs): the sampled gradient saved through the To Gradient
# Swatch dialog as "Sampled Sunset", radial, running from the first band's colour to the
# last's; then, with node-only sampling, Create Color Palette: a white backdrop of
# 20 (n - 1) + 150 n + 40 = 360 by 140 points for the two nodes, a 150 x 100 swatch of each
# node's band 20 and 190 points from its left edge, and each swatch's 8 pt label of its
# colour's name and hex value, white on the dark band, black on the light one. The new swatch
# is selected after the host told of it (the run's call log).
tracewise_run swatch-palette out/tracewise-swatch-palette.png \
  out/tracewise-swatch-palette-dialog.png
# The new swatch is selected in the Swatches panel once the host has told of it.
# (One reader: under pipefail a grep that stops at its first match would fail the pipe.)
if ! awk '/swatch list suite: set swatch color -> 0/ { made = 1 }
  made && /swatch libraries suite: select swatch -> 0/ { found = 1 }
  END { exit !found }' "$QX_PIPE_DIR/tracewise-swatch-palette.log"; then
  echo "run: TracewiseNeo's swatch and palette: the new gradient swatch was not selected" >&2
  fail
fi
python3 "$CHECK" swatch_palette out/tracewise-swatch-palette.svg || fail

# ---- TracewiseNeo: the Gradient Foundry's colour editor and swatch grid (scenarios/
# tracewise/foundry-colors.qxs), a run of its own on tracewise-foundry.svg in its RGB model.
# The shared gradient's middle stop, yellow (255, 255, 0), gets a blue of 128 in RGB; shown
# in HSB it reads hue 60 and saturation 1 - 128/255 and is turned to hue 200, worked here by
# the sector formula of HSB (not the module's routine), in the drawing saved then. After it
# the swatch chips: Leaf (0, 255, 0) on that stop, Plum (255, 0, 255) dropped at the ramp's
# middle as a new stop at 50 %, Leaf dropped on the last stop, which Adjust then turns by 30
# degrees of HSL hue (Python's colorsys): (0, 255, 128). The scenario counts one undo step
# per entry, click and drop and checks each one's name.
tracewise_run foundry-colors out/tracewise-foundry-colors.png \
  out/tracewise-foundry-colors-rgb.png out/tracewise-foundry-colors-hsb.png \
  out/tracewise-foundry-colors-swatches.png out/tracewise-foundry-colors-adjust.png
python3 "$CHECK" foundry_colours out || fail
python3 "$CHECK" foundry_colour_models "$QX_PIPE_DIR/tracewise-foundry-colors.log" || fail
