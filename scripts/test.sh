#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KLV_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"

# Tests run headless.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
