# shellcheck shell=bash
# Guidlet's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# Guidlet beside QXHub and Vestora, in a host of its own with a companion peer of its own
# (scenarios/guidlet/guidlet.qxs, scenarios/guidlet/companion.txt): the pictures of its
# panel for the Offset and Block Shadow tools' announcements, the keys drawn in blue on the
# light theme and in yellow on the dark one, the AZERTY panel a button's row (27 units)
# shorter, the preferences dialog and the About box; and its answer, with "command" as an
# array, to the companion application's request to show the panel.
GUIDLET_RUN="$(private_run Guidlet QXHub Vestora)"
mkdir -p "$GUIDLET_RUN/pipes"
"$BUILD/platform/companion/qxcompanion" --dir "$GUIDLET_RUN/pipes" \
  --script scenarios/guidlet/companion.txt </dev/null >"$GUIDLET_RUN/companion.log" &
GUIDLET_COMPANION=$!
if ! QX_PIPE_DIR="$GUIDLET_RUN/pipes" host_run "$GUIDLET_RUN/host.log" "Guidlet's scenario" \
  --plugins "$GUIDLET_RUN/plugins" scenarios/guidlet/guidlet.qxs; then
  fail
fi
kill $GUIDLET_COMPANION 2>/dev/null || true
wait $GUIDLET_COMPANION 2>/dev/null || true
if ! host_positions_built "Guidlet's run" "$GUIDLET_RUN/host.log"; then
  fail
fi
python3 "$CHECK" pictures out || fail
if ! grep -q '^\[ui\] {"body":{"command":\[{"name":"activate_ui_element_result","success":true}\],"message_id":"main-job-guidlet"' \
  "$GUIDLET_RUN/companion.log"; then
  echo "run: the companion application got no answer from Guidlet on the ui pipe" >&2
  fail
fi
rm -rf "$GUIDLET_RUN"
