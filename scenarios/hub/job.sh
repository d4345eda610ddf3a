# shellcheck shell=bash
# QXHub's part of the main job, sourced by scripts/main-job.sh in a shell of its own:
# its runs of the host (qxhost, the job's wrapper that keeps each run's log in out/logs/)
# and its checks. A check that fails says why on stderr and calls fail; the Python
# checks are in check.py ("$CHECK" NAME ARG...).
# Every host position the modules call is built: no call answered 'UNIM', none got the
# empty value of an unbuilt position.
if ! host_positions_built "the modules" "$HOST_LOG"; then
  fail
fi

# Every message of the companion application names its recipient: the core module reads
# none of them as damaged.
if grep -E "QXHubPlugin: Error handling envoy message" "$HOST_LOG" >&2; then
  echo "run: the core module could not read a message of the companion application (above)" >&2
  fail
fi

# What the modules did, as the companion application saw it: the four tool choices of
# scenarios/main.qxs (Pen, Pen, Direct Selection, Pen) reach it as three tool reports,
# the repeat left out: Pen, Direct Selection, Pen.
mapfile -t reports < <(grep '^\[tray\] {"body":"_ai:' "$COMPANION_LOG" || true)
if [ "${#reports[@]}" -ne 3 ] || [ "${reports[0]}" != "${reports[2]}" ] ||
  [ "${reports[0]}" = "${reports[1]}" ]; then
  echo "run: the companion application got ${#reports[@]} tool report(s), not Pen, Direct Selection, Pen" >&2
  fail
fi
