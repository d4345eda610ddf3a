#!/usr/bin/env bash
# Installs what is missing, makes a release build, and runs the main job: the headless
# host loading every built module and playing the bundled scenario. Tests are configured
# too, because the product modules that exist so far include the test product module.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${QX_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"${QX_JOBS:-$(nproc)}"

exec scripts/main-job.sh "$BUILD" "$@"
