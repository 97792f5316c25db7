#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing; a second run costs nothing. Run by anyone else than root it
# stops with the names of the missing packages.
set -euo pipefail

KLV_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  zlib1g-dev libspandsp-dev libsdl2-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  googletest libgtest-dev libgmock-dev
  qt6-base-dev libqt6gui6 fonts-dejavu-core
  xvfb xauth xfonts-base libxtst6
  glslang-tools
)
# The menu fonts of the default data set: DejaVu rasterised by FreeType.
KLV_PACKAGES+=(libfreetype-dev)
# LAN play: AES and HMAC-SHA-256 from libcrypto.
KLV_PACKAGES+=(libssl-dev)
# The OpenGL backend: the core-profile header, and Mesa's software renderer
# for machines without a graphics card.
KLV_PACKAGES+=(libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0)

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
  # Going on would only end in a failing build or test run.
  echo "missing Debian packages: ${missing[*]}" >&2
  echo "install them (apt-get install ${missing[*]}) or run this script as root" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
