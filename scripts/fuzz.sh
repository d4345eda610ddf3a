#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, built with clang in build/fuzz (or
# QX_FUZZ_BUILD_DIR) with AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh TARGET [SECONDS]   one target (default 60 seconds)
#   scripts/fuzz.sh --all SECONDS      every target, QX_FUZZ_JOBS (default 4) at a time, but
#                                      those tests/fuzz/open-findings.txt names
#   scripts/fuzz.sh --list             the target names
#
# Each target starts from its seed corpus tests/fuzz/corpus/<target>/; inputs it finds
# new go to <build>/corpus/<target>/ (the seeds are not changed), inputs that fail to
# <build>/artifacts/<target>/. Prints the number of inputs each target ran; exits non-zero
# when a target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${QX_FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${QX_FUZZ_JOBS:-4}

targets() { sed -n 's/^qx_add_fuzz(\([A-Za-z0-9_]*\) .*/\1/p' tests/fuzz/CMakeLists.txt; }
# open_finding TARGET: the reason when the target has a finding not mended yet.
open_finding() { sed -n "s/^$1 //p" tests/fuzz/open-findings.txt; }

usage() {
  echo "usage: scripts/fuzz.sh TARGET [SECONDS] | --all SECONDS | --list" >&2
  exit 2
}

build() {
  scripts/deps.sh
  mkdir -p "$BUILD"
  local log="$BUILD/build.log"
  if [ ! -f "$BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
      -DQX_BUILD_TESTS=OFF -DQX_BUILD_FUZZ=ON >"$log" 2>&1 || build_failed configuring "$log"
  fi
  cmake --build "$BUILD" -j"${QX_JOBS:-4}" --target "$@" >"$log" 2>&1 || build_failed building "$log"
}

# build_failed WHAT LOG: says what failed, with the build's errors and its last lines.
build_failed() {
  echo "fuzz: $1 $BUILD failed; the errors and the last lines of $2:"
  grep -E 'error:|FAILED:|Killed|No space' "$2" | head -n 20 | sed 's/^/fuzz:   /' || true
  tail -n 20 "$2" | sed 's/^/fuzz:   /'
  scripts/resources.sh "$BUILD"
  exit 1
}

# run TARGET SECONDS: one session; its log goes to <build>/logs/TARGET.log.
run() {
  local target=$1 seconds=$2
  local work="$ROOT/$BUILD/corpus/$target" artifacts="$ROOT/$BUILD/artifacts/$target/"
  local log="$ROOT/$BUILD/logs/$target.log"
  local appdata="$ROOT/$BUILD/appdata/$target"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")" "$appdata"
  local status=0
  # The program runs in its own folder: a target may leave files in the current one. A
  # target that loads a module gets an application-data folder of its own, so runs side by
  # side never share the files a module keeps there, nor write the user's own. The time
  # limit of one input catches a hang: a module's start-up (Mottlex writes and reads its
  # 9 MB noise texture) takes 10 to 25 seconds in this instrumented build on a busy machine.
  (cd "$work/.." && APPDATA="$appdata" ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
     UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
     "$ROOT/$BUILD/fuzz/bin/$target" -max_total_time="$seconds" -timeout=120 \
     -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts" \
     "$work" "$ROOT/tests/fuzz/corpus/$target") >"$log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf 'fuzz: %-18s %10s inputs, no finding\n' "$target" "${runs:-?}"
  else
    printf 'fuzz: %-18s FAILED (exit %d), see %s\n' "$target" "$status" "$log"
    grep -m1 -E 'ERROR|runtime error|SUMMARY' "$log" | sed 's/^/fuzz:   /' || true
  fi
  return "$status"
}

[ $# -ge 1 ] || usage
case "$1" in
  --list)
    targets
    ;;
  --all)
    [ $# -eq 2 ] || usage
    seconds=$2
    mapfile -t all < <(targets)
    build qx_fuzz
    failed=0
    names=()
    skipped=0
    # Each run leaves its status in a file of its own: a run reaped early by `wait -n` can
    # no longer be waited for by its pid.
    statuses=$(mktemp -d)
    for target in "${all[@]}"; do
      reason=$(open_finding "$target")
      if [ -n "$reason" ]; then
        echo "fuzz: $target left out, open finding: $reason (tests/fuzz/findings/$target/)"
        skipped=$((skipped + 1))
        continue
      fi
      while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
      { run "$target" "$seconds" && status=0 || status=$?; echo "$status" >"$statuses/$target"; } &
      names+=("$target")
    done
    wait
    for target in "${names[@]}"; do
      [ "$(cat "$statuses/$target" 2>/dev/null)" = 0 ] || failed=$((failed + 1))
    done
    rm -rf "$statuses"
    if [ "$failed" -ne 0 ]; then
      echo "fuzz: $failed of ${#all[@]} targets failed"
      exit 1
    fi
    echo "fuzz: $((${#all[@]} - skipped)) targets ran ${seconds}s each without a finding" \
      "($skipped left out for an open finding)"
    ;;
  -*)
    usage
    ;;
  *)
    target=$1
    seconds=${2:-60}
    targets | grep -qx "$target" || { echo "fuzz: no target $target (see --list)" >&2; exit 2; }
    build "$target"
    run "$target" "$seconds"
    ;;
esac
