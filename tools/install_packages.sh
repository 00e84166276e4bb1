#!/usr/bin/env bash
# Installs the Debian packages that are missing: `install_packages.sh game`, or `tests` for those of the tests too.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkgconf
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
    libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri
    libbox2d-dev libglm-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
    # The asset build.
    python3 python3-numpy python3-pil librsvg2-bin
    fonts-comic-neue fonts-leckerli-one fonts-dejavu-core fonts-lohit-deva fonts-wqy-microhei
    festival festvox-us-slt-hts sox lame abcmidi fluidsynth timgm6mb-soundfont
)
if [ "${1:-game}" = tests ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless clang-format git xvfb xdotool)
fi

missing=()
for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
