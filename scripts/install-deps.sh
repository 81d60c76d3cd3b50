#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Nine Tiles need.
# Runs apt-get as root, or through sudo; does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build clang libclang-rt-14-dev clang-format python3
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libstb-dev
    nlohmann-json3-dev
    fonts-noto-color-emoji fonts-dejavu-core
    libpng-dev libvorbis-dev libfreetype-dev pulseaudio pulseaudio-utils pkg-config python3-fonttools
    xvfb xauth valgrind appstream desktop-file-utils
    libx11-dev libxdamage-dev libxfixes-dev libxtst-dev x11-utils mesa-utils libgl1-mesa-dri time
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
