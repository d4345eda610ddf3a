#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every fuzz target briefly on its corpus
# (QX_FUZZ_SECONDS each, default 20; 0 skips that step), then every test through CTest.
# Debug information is kept to line tables (-g1), enough for the sanitizers' reports, and
# written compressed (-gz), and the test programs are linked at a fixed address (-no-pie,
# which drops the sanitizers' relocation tables): a build folder a small disk holds.
#
#   scripts/test.sh --release   every test through CTest in the Release build that
#                               scripts/run.sh makes (QX_RUN_BUILD_DIR, default
#                               build/release), without sanitizers or fuzzing
#
# Exits with CTest's status (or 1 when the build fails); CTest's summary is the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
JOBS=${QX_JOBS:-$(nproc)}
if [ "${1:-}" = --release ]; then
  BUILD=${QX_RUN_BUILD_DIR:-build/release}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=ON >/dev/null
  cmake --build "$BUILD" -j"$JOBS" || { echo "test: the release build failed"; exit 1; }
  cd "$BUILD"
  exec ctest --output-on-failure -j"$JOBS" --timeout 600
fi
BUILD=${QX_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1 -gz" \
  -DCMAKE_EXE_LINKER_FLAGS="-gz -no-pie" -DCMAKE_SHARED_LINKER_FLAGS="-gz" -DCMAKE_MODULE_LINKER_FLAGS="-gz" \
  -DQX_SANITIZE=ON -DQX_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS" || { echo "test: the build failed"; scripts/resources.sh "$BUILD"; exit 1; }
FUZZ_SECONDS=${QX_FUZZ_SECONDS:-20}
if [ "$FUZZ_SECONDS" != 0 ]; then
  QX_JOBS=$JOBS QX_FUZZ_JOBS=${QX_FUZZ_JOBS:-$JOBS} scripts/fuzz.sh --all "$FUZZ_SECONDS"
fi
scripts/resources.sh "$BUILD"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD"
exec ctest --output-on-failure -j"$JOBS" --timeout 600
