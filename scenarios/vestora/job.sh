# shellcheck shell=bash
# Vestora's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# Vestora answered the companion application's request to show its Offset panel
# (scenarios/companion.txt, scenarios/vestora/vestora.qxs).
if ! grep -q '^\[ui\] {"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":"main-job-1"' \
  "$COMPANION_LOG"; then
  echo "run: the companion application got no answer from Vestora on the ui pipe" >&2
  fail
fi
python3 "$CHECK" effects out/vestora-effects.svg || fail
python3 "$CHECK" architect_splatter out/vestora-architect-splatter.svg || fail
python3 "$CHECK" architect_panel out/vestora-architect-panel.svg || fail
if [ ! -s "$QX_PICTURE_DIR/QXArchitect-set.png" ]; then
  echo "run: no picture $QX_PICTURE_DIR/QXArchitect-set.png" >&2
  fail
fi
python3 "$CHECK" splatter_panel out/vestora-splatter-panel.svg || fail
for picture in "$QX_PICTURE_DIR/QXSplatter-set.png" out/vestora-splatter-panel.png; do
  if [ ! -s "$picture" ]; then
    echo "run: no picture $picture" >&2
    fail
  fi
done
python3 "$CHECK" groups out/vestora-groups.svg || fail
python3 "$CHECK" imported out || fail
# The named settings worked through the panels' dialogs (scenarios/vestora/vestora.qxs):
# each folder holds the one renamed setting, the deleted one is gone, and the panel's
# flyout menu lists the renamed one.
for setting in "QXOffsetSettings|QX Offset|Wide rings" "QXBlockShadowSettings|QX Block Shadow|Steep shadow"; do
  IFS='|' read -r folder panel name <<<"$setting"
  files="$(ls -A "$APPDATA/Brivel Graphics/Vestora/$folder" 2>/dev/null || true)"
  if [ "$files" != "$name" ]; then
    echo "run: $folder holds '${files//$'\n'/', '}', not only '$name'" >&2
    fail
  fi
  if ! grep -q "^host ui: flyout '$panel' [0-9]* '$name'\$" "$HOST_LOG"; then
    echo "run: the flyout menu of $panel does not list '$name'" >&2
    fail
  fi
done
python3 "$CHECK" curvature out/vestora-curvature.svg || fail
for picture in QXCurvatureVisualizer-set CVGradientPickerDLOG-01; do
  if [ ! -s "$QX_PICTURE_DIR/$picture.png" ]; then
    echo "run: no picture $QX_PICTURE_DIR/$picture.png" >&2
    fail
  fi
done
python3 "$CHECK" editor out/vestora-editor.svg out/vestora-editor-synced.svg || fail
for picture in QXParameterEditor-set QXParameterEditor-synced; do
  if [ ! -s "$QX_PICTURE_DIR/$picture.png" ]; then
    echo "run: no picture $QX_PICTURE_DIR/$picture.png" >&2
    fail
  fi
done
python3 "$CHECK" explorer out/vestora-explorer.svg || fail
if [ ! -s "$QX_PICTURE_DIR/LEExplorerCompactDLOG-01.png" ]; then
  echo "run: no picture of the Live Effect Explorer" >&2
  fail
fi
# ---- Vestora: on-canvas editing of the host's own effects (scenarios/vestora/editors.qxs)
# A run of its own over the drawing of six squares: one handle of each effect dragged with
# the Vestora tool, then a sync of the first Drop Shadow onto the second, a blend mode from
# the first's list, the second's offset typed into its dialog and Transform's copies
# stepped up. The saved drawing must hold what the gestures wrote, and the views with the
# annotations and the dialog's picture must exist.
EDITORS_LOG="$QX_PIPE_DIR/editors.log"
rm -f out/vestora-editors*.png out/vestora-editors.svg
if ! qxhost --plugins "$BUILD/plugins" scenarios/vestora/editors.qxs \
  >"$EDITORS_LOG"; then
  cat "$EDITORS_LOG"
  echo "run: the Vestora editors scenario failed" >&2
  fail
fi
if ! host_positions_built "the Vestora editors" "$EDITORS_LOG"; then
  fail
fi
for view in 0 1-shadow 2-blur 3-transform 4-distort 5-offset 6-sync-drag 6-sync 7-blend-list \
  8-offset-dialog 9-stepper; do
  if [ ! -s "out/vestora-editors-$view.png" ]; then
    echo "run: no view out/vestora-editors-$view.png" >&2
    fail
  fi
done
python3 "$CHECK" editors out/vestora-editors.svg || fail
if [ ! -s out/Vestora-favourites.vudf ]; then
  echo "run: Vestora saved no favourites file" >&2
  fail
fi
