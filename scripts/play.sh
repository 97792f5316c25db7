#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KLV_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh" --target KLVGAME
cd "$build/bin"
exec ./KLVGAME "$@"
