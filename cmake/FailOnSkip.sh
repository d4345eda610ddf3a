#!/usr/bin/env bash
# Runs a GoogleTest program for CTest (qx_add_test sets it as the program's launcher). A test
# that skips itself checked nothing, yet GoogleTest exits 0 for it and CTest would list it as
# skipped in a run that succeeds: here its "[  SKIPPED ]" lines are renamed, so CTest does not
# read them as a skip, and the run fails.
#
# Each run gets an application-data folder of its own inside the one CTest names, so tests
# run side by side never read or write each other's settings, libraries or textures.
log=$(mktemp "${TMPDIR:-/tmp}/qx-test-XXXXXX")
own=
if [ -n "${APPDATA:-}" ]; then
  mkdir -p "$APPDATA"
  own=$(mktemp -d "$APPDATA/run-XXXXXX")
  export APPDATA="$own"
fi
finish() { rm -f "$log"; [ -z "$own" ] || rm -rf "$own"; }
"$@" >"$log" 2>&1 &
pid=$!
# A run that CTest stops (its time is up) stops the program too, and shows what it printed.
trap 'kill -TERM "$pid" 2>/dev/null; wait "$pid"; cat "$log"; finish; exit 143' TERM INT
wait "$pid"
rc=$?
trap - TERM INT
if grep -q '^\[  SKIPPED \]' "$log"; then
  sed 's/^\[  SKIPPED \]/[ SKIP=FAIL ]/' "$log"
  echo "A skipped test fails: it checked nothing."
  finish
  exit 1
fi
cat "$log"
finish
exit "$rc"
