# shellcheck shell=bash
# Tweakdock's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# ---- Tweakdock (scenarios/tweakdock/): its panel, dialogs, flyout menu and recorded
# actions change the host's own preferences and views, in a host of its own beside the
# core module (whose pipe folder has no companion peer: the core module stays
# unconnected); the host started again with the preferences the first run left
# (qxhost --preferences) finds Tweakdock reading its section back (restart.qxs); then
# Tweakdock and Vestora without the core module warn once between them.
TWEAKDOCK_RUN="$(mktemp -d)"
mkdir -p "$TWEAKDOCK_RUN/with-core" "$TWEAKDOCK_RUN/without-core" "$TWEAKDOCK_RUN/pipes"
for module in Tweakdock QXHub; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/with-core/$module.aip"
done
for module in Tweakdock Vestora; do
  ln -s "$(realpath "$BUILD/plugins/$module.aip")" "$TWEAKDOCK_RUN/without-core/$module.aip"
done
for run in "with-core|scenarios/tweakdock/tweakdock.qxs" "with-core|scenarios/tweakdock/restart.qxs" \
  "without-core|scenarios/tweakdock/without-core.qxs"; do
  IFS='|' read -r modules scenario <<<"$run"
  log="$TWEAKDOCK_RUN/$(basename "$scenario" .qxs).log"
  if ! QX_PIPE_DIR="$TWEAKDOCK_RUN/pipes" host_run "$log" "Tweakdock's scenario $scenario" \
    --plugins "$TWEAKDOCK_RUN/$modules" --preferences "$TWEAKDOCK_RUN/$modules-preferences.txt" \
    "$scenario"; then
    fail
  fi
  if ! host_positions_built "Tweakdock's run $modules" "$log"; then
    fail
  fi
done
# The panel's pictures: all rows with the banner (187 high), and without the keyboard row
# (58 less) once the preferences dialog hid it, also after the restart (the row's switch
# read back from the "Tweakdock" section).
for picture in "tweakdock|tweakdock-panel|240 x 187" "tweakdock|tweakdock-locked|240 x 187" \
  "tweakdock|tweakdock-no-keyboard|240 x 129" "restart|tweakdock-restarted|240 x 129"; do
  IFS='|' read -r run name size <<<"$picture"
  if [ ! -s "out/$name.png" ] || ! grep -q "picture of 'Tweakdock' ($size) saved to out/$name.png" \
    "$TWEAKDOCK_RUN/$run.log"; then
    echo "run: Tweakdock's picture out/$name.png is missing or not $size" >&2
    fail
  fi
done
for picture in tweakdock-view tweakdock-disabled tweakdock-preferences \
  tweakdock-preferences-no-keyboard; do
  if [ ! -s "out/$picture.png" ]; then
    echo "run: Tweakdock saved no picture out/$picture.png" >&2
    fail
  fi
done
# Without the core module: one warning timer between the two products, fired once.
warnings=$(grep -cE "^host app: timer '(QX WK UnifiedPluginWarningTimer|QXHubWarningTimer)'" \
  "$TWEAKDOCK_RUN/without-core.log" || true)
fired=$(grep -c "^host: send Tweakdock 'AI Timer'/'AI Go' -> 0" "$TWEAKDOCK_RUN/without-core.log" || true)
if [ "$warnings" -ne 1 ] || [ "$fired" -ne 1 ]; then
  echo "run: without the core module $warnings warning timer(s), fired $fired time(s), not one" >&2
  fail
fi
rm -rf "$TWEAKDOCK_RUN"
