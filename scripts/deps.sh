#!/usr/bin/env bash
# Installs every package the build, the tests, the benchmarks and scripts/format.sh need
# (Debian 12).
# Safe to run again: it does nothing and prints nothing when all is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 clang-format
  libboost-dev libboost-regex-dev libboost-random-dev
  nlohmann-json3-dev libtinyxml2-dev libuv1-dev libfmt-dev libssl-dev libexpected-dev
  libjpeg-dev liblodepng-dev libtiff-dev zlib1g-dev libdeflate-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-dejavu-extra
  fonts-wine
  fonts-urw-base35 fonts-noto-core
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libvips-dev libmypaint-dev libpng-dev
  clang libclang-rt-14-dev
  lib2geom-dev libpolyclipping-dev
  libsvgpp-dev libxml2-dev librsvg2-dev librsvg2-bin
  g++-mingw-w64-x86-64-posix
  liblcms2-dev libgs-common
  libgsl-dev libnanoflann-dev libnoise-dev libopencv-imgproc-dev
  libmagick++-6.q16-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
