#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing,
# and only when run as root; a second run costs nothing.
set -euo pipefail

KLV_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  zlib1g-dev libspandsp-dev libsdl2-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  googletest libgtest-dev libgmock-dev
  glslang-tools
)

missing=()
for p in "${KLV_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages (run as root to install them): ${missing[*]}" >&2
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
