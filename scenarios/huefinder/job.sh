# shellcheck shell=bash
# Huefinder's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Huefinder beside QXHub, in a host of its own with a companion peer of its own
# (scenarios/huefinder/huefinder.qxs, scenarios/huefinder/companion.txt): its menus, its
# Swap Channels filter and live effect registered (the host's log, the effect applied from
# the Effect menu), the About box's picture and its "Learn" (the topic on the tray pipe),
# "Huefinder Select Effects" recorded while the host records and its selection saved, an
# unload and reload with every item still answering, and its answer to
# "activate_ui_element" on the ui pipe (the message for another product unanswered).
HUEFINDER_RUN="$(private_run Huefinder QXHub)"
mkdir -p "$HUEFINDER_RUN/pipes"
rm -f out/huefinder-about.png out/huefinder-selected.svg
"$BUILD/platform/companion/qxcompanion" --dir "$HUEFINDER_RUN/pipes" \
  --script scenarios/huefinder/companion.txt </dev/null >"$HUEFINDER_RUN/companion.log" &
HUEFINDER_COMPANION=$!
if ! QX_PIPE_DIR="$HUEFINDER_RUN/pipes" host_run "$HUEFINDER_RUN/host.log" \
  "Huefinder's scenario" --plugins "$HUEFINDER_RUN/plugins" scenarios/huefinder/huefinder.qxs; then
  fail
fi
kill $HUEFINDER_COMPANION 2>/dev/null || true
wait $HUEFINDER_COMPANION 2>/dev/null || true
if ! host_positions_built "Huefinder's run" "$HUEFINDER_RUN/host.log"; then
  fail
fi
for line in "Huefinder: filter suite: AddFilter -> 0" \
  "effects: 'Huefinder Swap Channels' applied to 1 art" \
  "effects: cyan 1 Huefinder Swap Channels" \
  "host: action recorded: Huefinder Select Effects"; do
  if ! grep -qxF "$line" "$HUEFINDER_RUN/host.log"; then
    echo "run: Huefinder's run lacks the host's line: $line" >&2
    fail
  fi
done
if [ "$(grep -c "^host app: menu item 'Huefinder Select Effects' chosen" "$HUEFINDER_RUN/host.log")" -ne 2 ]; then
  echo "run: Huefinder's Select Effects did not answer before and after the reload" >&2
  fail
fi
if [ "$(grep -c '^\[tray\] {"body":"hfnd2:95338717-6138-4d1d-900d-7c417fc2027d","header":{"recipient":"tray"}}$' \
  "$HUEFINDER_RUN/companion.log")" -ne 2 ]; then
  echo "run: Huefinder's About box and Learn item did not send its topic to the tray" >&2
  fail
fi
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-huefinder"' \
  "$HUEFINDER_RUN/companion.log" || grep -q '"message_id":"main-job-other"' "$HUEFINDER_RUN/companion.log"; then
  echo "run: the companion application got no answer from Huefinder on the ui pipe, or one for another product" >&2
  fail
fi
python3 "$CHECK" about out || fail
rm -rf "$HUEFINDER_RUN"
# ---- Huefinder's Output Preview (scenarios/huefinder/output-preview.qxs), in a host of its
# own beside QXHub: the items disabled on an RGB drawing and enabled on it as CMYK, each
# item's dialog shown and closed with Done (its picture saved), and the drawing saved
# after the runs byte for byte as before them.
HUEPREVIEW_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-preview-*.svg out/huefinder-preview-plain.png out/huefinder-output-preview.png \
  out/huefinder-quick-separations.png out/huefinder-overprint-view.png out/huefinder-ink-coverage-view.png
if ! host_run "$HUEPREVIEW_RUN/host.log" "Huefinder's Output Preview scenario" --plugins \
  "$HUEPREVIEW_RUN/plugins" scenarios/huefinder/output-preview.qxs; then
  fail
fi
if ! host_positions_built "Huefinder's Output Preview" "$HUEPREVIEW_RUN/host.log"; then
  fail
fi
for item in "Quick Separations" "Overprint Preview" "Ink Coverage"; do
  if ! grep -qxF "host app: menu item 'Huefinder $item' chosen ('$item')" "$HUEPREVIEW_RUN/host.log"; then
    echo "run: Huefinder's $item item was not chosen" >&2
    fail
  fi
done
for after in out/huefinder-preview-after-separations.svg out/huefinder-preview-after.svg; do
  if ! cmp -s out/huefinder-preview-before.svg "$after"; then
    echo "run: the drawing after Huefinder's Output Preview ($after) differs from before it" >&2
    fail
  fi
done
python3 "$CHECK" output_preview out/huefinder-output-preview.png || fail
python3 "$CHECK" preview_plain || fail
rm -rf "$HUEPREVIEW_RUN"

# ---- Huefinder's Swap Channels at work (scenarios/huefinder/swap-channels.qxs) on a CMYK
# drawing with vector and raster art: its dialog pictured from the filter command, cyan and
# magenta swapped on a path and on an image with alpha by a saved step played without the
# dialog, magenta a copy of cyan on another path (an overlay of process magenta under an
# inverted mask of the path in grey), and the live effect applied through its dialog. The
# saved colours and pixels are checked against the drawing as it was opened.
HUEFINDER_SWAP_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-swap-before.svg out/huefinder-swap.svg out/huefinder-swap.png \
  out/huefinder-swap-dialog.png
if ! host_run "$HUEFINDER_SWAP_RUN/host.log" "Huefinder's Swap Channels scenario" --plugins \
  "$HUEFINDER_SWAP_RUN/plugins" scenarios/huefinder/swap-channels.qxs; then
  fail
elif ! host_positions_built "Huefinder's Swap Channels run" "$HUEFINDER_SWAP_RUN/host.log"; then
  fail
elif ! grep -qxF "effects: plain 1 Huefinder Swap Channels" "$HUEFINDER_SWAP_RUN/host.log"; then
  echo "run: Huefinder's Swap Channels live effect is not on the art" >&2
  fail
elif ! python3 "$CHECK" swap_channels out; then
  fail
fi
rm -rf "$HUEFINDER_SWAP_RUN"
# ---- Huefinder's Swap Channels sending an image's black into a spot colour (scenarios/
# huefinder/swap-inks.qxs): the CMYK photograph with alpha becomes an N-channel image of
# cyan, magenta, yellow and the spot "Signal" in its place, its channels byte for byte the
# photograph's with black's ink now the spot's.
HUEFINDER_INKS_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-inks-before.svg out/huefinder-inks.svg out/huefinder-inks.png
if ! host_run "$HUEFINDER_INKS_RUN/host.log" "Huefinder's Swap Channels inks scenario" --plugins \
  "$HUEFINDER_INKS_RUN/plugins" scenarios/huefinder/swap-inks.qxs; then
  fail
elif ! host_positions_built "Huefinder's Swap Channels inks run" "$HUEFINDER_INKS_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" inks out; then
  fail
fi
rm -rf "$HUEFINDER_INKS_RUN"

# ---- Huefinder's Swap Channels on a gradient and a pattern, and its recorded selection
# replayed (scenarios/huefinder/swap-replay.qxs): cyan and magenta exchanged by a saved step
# give the path a new gradient whose cyan stop turned magenta (the yellow stop as it was) and
# the patterned path a new pattern beside the old one; the dialog's channel list shows each
# process ink's swatch in its printing colour; "Huefinder Select Effects", recorded
# and played with another path selected, selects the path with the effect alone.
HUEFINDER_REPLAY_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-replay-before.svg out/huefinder-replay.svg out/huefinder-replay.png \
  out/huefinder-replay-before.png out/huefinder-replay-dialog.png
if ! host_run "$HUEFINDER_REPLAY_RUN/host.log" "Huefinder's swap replay scenario" --plugins \
  "$HUEFINDER_REPLAY_RUN/plugins" scenarios/huefinder/swap-replay.qxs; then
  fail
elif ! host_positions_built "Huefinder's swap replay" "$HUEFINDER_REPLAY_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" replay_dialog out; then
  fail
fi
rm -rf "$HUEFINDER_REPLAY_RUN"
# ---- Huefinder's Separations panel (scenarios/huefinder/separations.qxs), in a host of its
# own beside QXHub: the Output Preview drawing (CMYK, two spot colours, the seal's overprinting)
# generated into a separations document from the panel, each plate shown alone from its eye
# and rendered, the colour bars' "CM" patch re-inked as the plates show, the plates released
# as black, and a second separations document whose top layer the user unlocks.
HUESEP_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-separations-*.svg out/huefinder-separations-*.png out/huefinder-plate-*.png
if ! host_run "$HUESEP_RUN/host.log" "Huefinder's Separations scenario" --plugins \
  "$HUESEP_RUN/plugins" scenarios/huefinder/separations.qxs; then
  fail
fi
if ! host_positions_built "Huefinder's Separations panel" "$HUESEP_RUN/host.log"; then
  fail
fi
python3 "$CHECK" plate || fail
# ---- Huefinder's Output Preview dialog worked through its items
# (scenarios/huefinder/preview-dialog.qxs), in a host of its own beside QXHub: Ink Coverage
# for Composite and Black, the table copied without units; Quick Separations with Black and
# Harbour hidden and Cyan soloed; Overprint at 50 % dim and 90 % zoom. The drawing saves as
# before after each run; the copied table holds every ink with areas in proportion to its
# percentages; under the cyan solo no pixel holds magenta, yellow, black or a spot.
HUEDIALOG_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-dialog-*.svg out/huefinder-coverage*.png out/huefinder-coverage.txt \
  out/huefinder-separations-dialog.png out/huefinder-separations-solo.png \
  out/huefinder-overprint-dialog.png out/huefinder-overprint-dim.png
if ! host_run "$HUEDIALOG_RUN/host.log" "Huefinder's Output Preview dialog scenario" --plugins \
  "$HUEDIALOG_RUN/plugins" scenarios/huefinder/preview-dialog.qxs; then
  fail
fi
if ! host_positions_built "Huefinder's Output Preview dialog" "$HUEDIALOG_RUN/host.log"; then
  fail
fi
for after in coverage separations overprint; do
  if ! cmp -s out/huefinder-dialog-before.svg "out/huefinder-dialog-after-$after.svg"; then
    echo "run: the drawing after Huefinder's $after preview dialog differs from before it" >&2
    fail
  fi
done
python3 "$CHECK" coverage || fail
rm -rf "$HUEDIALOG_RUN"

# ---- Huefinder's Swap Channels replayed on text (scenarios/huefinder/swap-text.qxs): the
# word "Swap" of the replay drawing, opened as CMYK, under a saved step exchanging cyan and
# magenta. Checked from the saved stories, character by character: selected as an object
# only, every character keeps its inks; with characters 0-1 being edited, those two take
# cyan and magenta exchanged and the others stay; with the frame fully selected, every
# character is exchanged from where the step before left it.
HUEFINDER_TEXT_RUN="$(private_run Huefinder QXHub)"
rm -f out/huefinder-text-before.svg out/huefinder-text-object.svg out/huefinder-text-focus.svg \
  out/huefinder-text-whole.svg out/huefinder-text.png
if ! host_run "$HUEFINDER_TEXT_RUN/host.log" "Huefinder's swap text scenario" --plugins \
  "$HUEFINDER_TEXT_RUN/plugins" scenarios/huefinder/swap-text.qxs; then
  fail
elif ! host_positions_built "Huefinder's swap text run" "$HUEFINDER_TEXT_RUN/host.log"; then
  fail
elif ! python3 "$CHECK" swap_text out; then
  fail
fi
rm -rf "$HUEFINDER_TEXT_RUN"
