#!/usr/bin/env bash
# Runs a GoogleTest program for CTest (qx_add_test sets it as the program's launcher). A test
# that skips itself checked nothing, yet GoogleTest exits 0 for it and CTest would list it as
# skipped in a run that succeeds: here its "[  SKIPPED ]" lines are renamed, so CTest does not
# read them as a skip, and the run fails.
log=$(mktemp "${TMPDIR:-/tmp}/qx-test-XXXXXX")
"$@" >"$log" 2>&1 &
pid=$!
# A run that CTest stops (its time is up) stops the program too, and shows what it printed.
trap 'kill -TERM "$pid" 2>/dev/null; wait "$pid"; cat "$log"; rm -f "$log"; exit 143' TERM INT
wait "$pid"
rc=$?
trap - TERM INT
if grep -q '^\[  SKIPPED \]' "$log"; then
  sed 's/^\[  SKIPPED \]/[ SKIP=FAIL ]/' "$log"
  echo "A skipped test fails: it checked nothing."
  rm -f "$log"
  exit 1
fi
cat "$log"
rm -f "$log"
exit "$rc"
