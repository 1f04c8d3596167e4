#!/bin/bash
# Installs what the game needs from Debian's packages (only what is
# missing), then configures and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    cmake g++ make pkg-config python3
    liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev
    liballegro-audio5-dev liballegro-acodec5-dev libx11-dev
    fonts-texgyre
    libgtest-dev
    xvfb xdotool xclip imagemagick tesseract-ocr
    clang libclang-rt-dev
    desktop-file-utils dpkg-dev file
    openbox appstream shared-mime-info libxml2-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
