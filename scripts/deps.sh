#!/usr/bin/env bash
# Installs the Debian packages that Colony builds, runs and tests with, when any
# of them is missing; `deps.sh bench` also those that scripts/bench.sh compares
# with. Runs as root or through sudo.
set -euo pipefail
packages=(build-essential cmake pkg-config git libsdl2-dev libadplug-dev libpng-dev zlib1g-dev libgif-dev xclip
          clang-format libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick python3 sox
          clang libclang-rt-14-dev dpkg-dev lintian emscripten node-acorn chromium
          appstream shared-mime-info desktop-file-utils libglib2.0-bin
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64)
[ "${1:-}" = bench ] && packages+=(golly)
# npm for the web page's test; a Node.js from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
