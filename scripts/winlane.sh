#!/usr/bin/env bash
# The Windows compile lane: compiles every source of the dialog manager, the plug-in base,
# the core plug-in and the products with mingw-w64 against the real Windows headers
# (compile only, nothing is linked or run). Warnings are errors. Fails on the first file
# that does not compile and prints how many compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${QX_WINLANE_BUILD_DIR:-build/winlane}
JOBS=${QX_JOBS:-$(nproc)}
cmake -S cmake/winlane -B "$BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MingwToolchain.cmake" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-Werror >/dev/null
KEEP=()
[ "${QX_WINLANE_ALL:-0}" = 1 ] && KEEP=(-- -k 0)
cmake --build "$BUILD" -j"$JOBS" "${KEEP[@]}"
total=$(grep -c '"file":' "$BUILD/compile_commands.json")
echo "winlane: $total of $total sources compile for Windows"
