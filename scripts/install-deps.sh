#!/usr/bin/env bash
# Installs the Debian packages the build needs; only the ones that are missing. With --web, also
# what the browser build and its tests need (scripts/web.sh): Emscripten, Chromium, Node.js with
# npm, and the source package of SDL2, for which a deb-src entry is added when there is none.
set -euo pipefail
web=false
if [ "${1:-}" = "--web" ]; then web=true; fi

packages=(
  build-essential cmake ninja-build pkg-config git
  clang-14 libc++-14-dev libc++abi-14-dev
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libstb-dev libtinygltf-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-comfortaa
)

if $web; then
  packages+=(emscripten chromium dpkg-dev)
  # A Node.js from elsewhere (with its own npm) is as good as Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# `apt-get source libsdl2` needs the source lists of the system's own Debian release.
need_sources=false
if $web && ! apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q orig; then
  need_sources=true
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | $SUDO tee /etc/apt/sources.list.d/kurlos-debian-src.sources >/dev/null
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_sources; then
  exit 0
fi

$SUDO apt-get update
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
