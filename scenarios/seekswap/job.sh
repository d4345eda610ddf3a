# shellcheck shell=bash
# Seekswap's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Seekswap (scenarios/seekswap/): the recorded select action played back in a host of
# its own beside the core module, then a restart that reads its searches back. The
# searches of an earlier session are there first: the panel's, one last-used search of
# another kind and a history of three, each with a line no search writes.
SEEKSWAP_RUN="$(private_run Seekswap QXHub)"
mkdir -p "$SEEKSWAP_RUN/pipes"
SQ="$APPDATA/Brivel Graphics/Seekswap/LastUsed"
rm -rf "$SQ"
mkdir -p "$SQ"
printf '%s\n' 'art_kind: path' 'comment: from the last session' 'path_type_open: 0' >"$SQ/SQPanel"
printf '%s\n' 'art_kind: group' 'any_clipped: 0' >"$SQ/SQLastUsed07"
printf '%s\n' 'art_kind: group' 'group_clipping: 1' 'note: x' >"$SQ/SQHistory000"
printf '%s\n' 'art_kind: text' 'text_type_type: 2' >"$SQ/SQHistory001"
printf '%s\n' 'art_kind: any' 'any_effects_type: 4' >"$SQ/SQHistory002"
for run in "select|scenarios/seekswap/seekswap.qxs" "restart|scenarios/seekswap/restart.qxs"; do
  IFS='|' read -r name scenario <<<"$run"
  if ! QX_PIPE_DIR="$SEEKSWAP_RUN/pipes" host_run "$SEEKSWAP_RUN/$name.log" \
    "Seekswap's scenario $scenario" --plugins "$SEEKSWAP_RUN/plugins" "$scenario"; then
    fail
  fi
  if ! host_positions_built "Seekswap's run $name" "$SEEKSWAP_RUN/$name.log"; then
    fail
  fi
  # Each run read the searches and wrote them back as the searches' own text.
  if ! python3 "$CHECK" searches "$SQ"
  then
    fail
  fi
done
python3 "$CHECK" select_paths out/seekswap-select-paths.svg out/seekswap-select.svg || fail
if [ ! -s out/seekswap-select.png ]; then
  echo "run: Seekswap's playback made no picture out/seekswap-select.png" >&2
  fail
fi
rm -rf "$SEEKSWAP_RUN"
# ---- Seekswap's search panel (scenarios/seekswap/panel.qxs, panel-plain.qxs), in a host of
# its own beside the core module with an application-data folder of its own: the panel
# shown from its menu item, a search of kind Path built through its popups (a Fill row whose
# Color sub-row took a colour through the swatch's colour picker, a Shape row of stars with
# at least 5 points), saved through Save Search, listed in the flyout and loaded back after
# a change; the preferences dialog's picture; then the host started again without banners,
# where the fill's paint becomes a gradient chosen through the gradient picker. Checked: no host position that
# is not built; the saved file holds that search and equals the panel's search at
# shut-down; the pictures' sizes follow the panel's height max(R, 70) + 331 or 168, less
# 16 without banners.
SEEKSWAP_PANEL_RUN="$(private_run Seekswap QXHub)"
mkdir -p "$SEEKSWAP_PANEL_RUN/pipes" "$SEEKSWAP_PANEL_RUN/appdata"
for scenario in scenarios/seekswap/panel.qxs scenarios/seekswap/panel-plain.qxs; do
  log="$SEEKSWAP_PANEL_RUN/$(basename "$scenario" .qxs).log"
  if ! APPDATA="$SEEKSWAP_PANEL_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_PANEL_RUN/pipes" host_run \
    "$log" "Seekswap's panel scenario $scenario" --plugins "$SEEKSWAP_PANEL_RUN/plugins" \
    --preferences "$SEEKSWAP_PANEL_RUN/preferences.txt" "$scenario"; then
    fail
  fi
  if ! host_positions_built "Seekswap's panel run $scenario" "$log"; then
    fail
  fi
  # The panel's search as the first run left it (the second run changes it).
  if [ "$scenario" = scenarios/seekswap/panel.qxs ]; then
    cp "$SEEKSWAP_PANEL_RUN/appdata/Brivel Graphics/Seekswap/LastUsed/SQPanel" \
      "$SEEKSWAP_PANEL_RUN/first-panel-search" 2>/dev/null || true
  fi
done
python3 "$CHECK" panel "$SEEKSWAP_PANEL_RUN/appdata/Brivel Graphics/Seekswap" \
  "$SEEKSWAP_PANEL_RUN/first-panel-search" || fail
rm -rf "$SEEKSWAP_PANEL_RUN"
# ---- Seekswap's Find (scenarios/seekswap/find.qxs), in a host of its own beside the core
# module with an application-data folder of its own: kind Path with the stars' yellow as
# fill colour and the Shape "Star" of 5 points; Locate, Shift-Locate, Select, Shift-Hide, each report read from the status
# line by the scenario. Checked: no host position that is not built; Select took the three
# yellow stars (not the one in the locked layer, nor any other art); Shift-Hide hid every
# other object and left the stars shown; the view and drawing pictures exist.
SEEKSWAP_FIND_RUN="$(private_run Seekswap QXHub)"
mkdir -p "$SEEKSWAP_FIND_RUN/pipes" "$SEEKSWAP_FIND_RUN/appdata"
if ! APPDATA="$SEEKSWAP_FIND_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_FIND_RUN/pipes" host_run \
  "$SEEKSWAP_FIND_RUN/find.log" "Seekswap's find scenario" --plugins \
  "$SEEKSWAP_FIND_RUN/plugins" scenarios/seekswap/find.qxs; then
  fail
fi
if ! host_positions_built "Seekswap's find run" "$SEEKSWAP_FIND_RUN/find.log"; then
  fail
fi
python3 "$CHECK" find_select out/seekswap-find-select.svg out/seekswap-find.svg || fail
for picture in out/seekswap-find-locate1.png out/seekswap-find-locate2.png \
  out/seekswap-find-panel.png out/seekswap-find.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Seekswap's find made no picture $picture" >&2
    fail
  fi
done
rm -rf "$SEEKSWAP_FIND_RUN"

# ---- Seekswap's Replace (scenarios/seekswap/replace.qxs), in a host of its own beside the
# core module with an application-data folder of its own: the symbol Leaf picked as
# replacement and Replace All of the three yellow stars scaled and turned to match; the moon
# picked up as replacement art, Find Next and Replace on the sun; the drawing saved, closed
# and reopened; before them Alt-Select of the paths and kind Text with Name "contains";
# "All Anchor Points" on an open path of a second drawing, after a Shift-click on its
# Stroke row's eyedropper added the Color sub-row (the panel's picture). Checked: no host
# position that is not built; no star left and three Leaf instances, each centred on a star,
# as large as the star's larger side (the leaf is 20 high) and upright as the stars are;
# the sun gone and a 40-point copy of the moon at its centre; the replacement art stored in
# the saved drawing; three copies of the square on the path's anchors, the path kept;
# Alt-Select took as many paths as a Twister seeded 5489 keeps; the Name row took label1.
SEEKSWAP_REPLACE_RUN="$(private_run Seekswap QXHub)"
mkdir -p "$SEEKSWAP_REPLACE_RUN/pipes" "$SEEKSWAP_REPLACE_RUN/appdata"
if ! APPDATA="$SEEKSWAP_REPLACE_RUN/appdata" QX_PIPE_DIR="$SEEKSWAP_REPLACE_RUN/pipes" host_run \
  "$SEEKSWAP_REPLACE_RUN/replace.log" "Seekswap's replace scenario" --plugins \
  "$SEEKSWAP_REPLACE_RUN/plugins" scenarios/seekswap/replace.qxs; then
  fail
fi
if ! host_positions_built "Seekswap's replace run" "$SEEKSWAP_REPLACE_RUN/replace.log"; then
  fail
fi
python3 "$CHECK" replaced out/seekswap-replaced.svg out/seekswap-anchors.svg out/seekswap-random-select.svg \
  out/seekswap-text-name.svg || fail
for picture in out/seekswap-replaced.png out/seekswap-replace-symbol-panel.png \
  out/seekswap-replace-reopened-panel.png out/seekswap-stroke-eyedropper-panel.png; do
  if [ ! -s "$picture" ]; then
    echo "run: Seekswap's replace made no picture $picture" >&2
    fail
  fi
done
rm -rf "$SEEKSWAP_REPLACE_RUN"
