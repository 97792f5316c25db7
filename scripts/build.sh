#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KLV_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KLV_BUILD_DIR:-$root/build}"

bash "$root/scripts/deps.sh"

# The compiler cache is shared by every clone: paths below the checkout (and
# the build folder, when it sits next to it) are hashed relative to it, and
# the working folder is left out of the hash, so a fresh clone in another
# folder (CI's) reuses what the developer's builds compiled. The test
# framework's precompiled header needs the two sloppiness settings.
cache_counts() {
  ccache --print-stats 2>/dev/null |
    awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
         $1 == "cache_miss" { m += $2 }
         END { print h + 0, m + 0 }'
}
if command -v ccache > /dev/null; then
  base="$root"
  mkdir -p "$build"
  build_abs="$(cd "$build" && pwd)"
  while [ "$base" != "/" ] && [[ "$build_abs/" != "$base/"* ]]; do
    base="$(dirname "$base")"
  done
  [ "$base" = "/" ] && base="$root"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$base}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
  read -r hits_before misses_before < <(cache_counts)
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" "$@"

if command -v ccache > /dev/null; then
  # Other builds sharing the cache at the same time count in too.
  read -r hits_after misses_after < <(cache_counts)
  hits=$((hits_after - hits_before))
  total=$((hits + misses_after - misses_before))
  if [ "$total" -gt 0 ]; then
    echo "compiler cache: $hits of $total compiles were hits ($((100 * hits / total))%)"
  else
    echo "compiler cache: nothing was compiled"
  fi
fi
