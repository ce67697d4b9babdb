#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its data tools need; does nothing when all
# are present. Used by both README commands.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libopenal-dev libcjson-dev libwebp-dev libcurl4-openssl-dev liblodepng-dev
  libjpeg62-turbo-dev libegl-dev libgles-dev libgl1-mesa-dri
  libwebkit2gtk-4.1-dev
  xvfb imagemagick xdotool
  python3 python3-cairo python3-pil
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "[deps] installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
