#!/usr/bin/env bash
# Runs a GoogleTest program for CTest (qx_add_test sets it as the program's launcher). A test
# that skips itself checked nothing, yet GoogleTest exits 0 for it and CTest would list it as
# skipped in a run that succeeds: here its "[  SKIPPED ]" lines are renamed, so CTest does not
# read them as a skip, and the run fails.
log=$(mktemp "${TMPDIR:-/tmp}/qx-test-XXXXXX")
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
rc=$?
if grep -q '^\[  SKIPPED \]' "$log"; then
  sed 's/^\[  SKIPPED \]/[ SKIP=FAIL ]/' "$log"
  echo "A skipped test fails: it checked nothing."
  exit 1
fi
cat "$log"
exit "$rc"
