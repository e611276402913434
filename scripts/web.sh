#!/usr/bin/env bash
# The game in a browser (WebGL 2, touch), built with Debian's Emscripten into build-web/.
#   bash scripts/web.sh               installs what is missing, builds, serves it on localhost
#   bash scripts/web.sh --build-only  installs what is missing and builds
#   bash scripts/web.sh --test        builds and runs the browser tests (web/tests) in Chromium
# Nothing is downloaded at build time but Debian's own packages (SDL2's source package among them,
# built here for the web) and the tests' pinned npm package.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
case "${1:-}" in
  "") ;;
  --build-only) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: bash scripts/web.sh [--build-only | --test]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh --web
# Debian's em++ finds its own JavaScript modules only through this.
export NODE_PATH=/usr/share/nodejs
jobs="${KURLOS_JOBS:-$(nproc)}"  # KURLOS_JOBS: a cap on a shared machine
out="$PWD/build-web"
mkdir -p "$out"

# 1. SDL2 for the web, from Debian's source package of the desktop's version, once. Only what the
#    game uses: video (WebGL), events (touch, mouse), audio (Web Audio), timers.
sdl_version="$(dpkg-query -W -f='${source:Version}' libsdl2-dev)"
sdl_prefix="$out/_sdl2/install"
if [ "$(cat "$sdl_prefix/.version" 2>/dev/null)" != "$sdl_version" ]; then
  echo "web: building SDL2 $sdl_version for the web"
  rm -rf "$out/_sdl2"
  mkdir -p "$out/_sdl2"
  (cd "$out/_sdl2" && apt-get source -qq "libsdl2=$sdl_version" >/dev/null 2>&1) || {
    echo "web: could not fetch Debian's libsdl2 source package (is a deb-src line configured?)" >&2
    exit 1
  }
  sdl_src="$(find "$out/_sdl2" -maxdepth 1 -mindepth 1 -type d -name 'libsdl2-*' | head -n1)"
  emcmake cmake -S "$sdl_src" -B "$out/_sdl2/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sdl_prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF \
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_DISKAUDIO=OFF -DSDL_OPENGL=OFF >"$out/_sdl2/configure.log" 2>&1 ||
    { tail -n 30 "$out/_sdl2/configure.log" >&2; exit 1; }
  cmake --build "$out/_sdl2/build" --parallel "$jobs" >"$out/_sdl2/build.log" 2>&1 ||
    { tail -n 30 "$out/_sdl2/build.log" >&2; exit 1; }
  cmake --install "$out/_sdl2/build" >/dev/null
  echo "$sdl_version" >"$sdl_prefix/.version"
fi

# 2. The generated content (models, textures, fonts): the generator runs on this machine. A desktop
#    build that has already made it can lend it (KURLOS_WEB_GENERATED=<its generated/>), as
#    scripts/test.sh does.
generated="${KURLOS_WEB_GENERATED:-}"
if [ -z "$generated" ]; then
  cmake -S . -B "$out/_host" -G Ninja -DKURLOS_BUILD_TESTS=OFF -DKURLOS_BUILD_BENCH=OFF -DKURLOS_PCH=OFF >/dev/null
  cmake --build "$out/_host" --parallel "$jobs" --target kurlos_content
  generated="$out/_host/generated"
fi

# 3. The game, without tests or benchmarks.
emcmake cmake -S . -B "$out" -G Ninja -DKURLOS_BUILD_TESTS=OFF -DKURLOS_BUILD_BENCH=OFF \
  -DKURLOS_WEB_SDL2_PREFIX="$sdl_prefix" -DKURLOS_WEB_GENERATED_DIR="$(realpath "$generated")" >/dev/null
cmake --build "$out" --parallel "$jobs" --target kurlos
echo "web: built $out/app/kurlos.html"

case "$mode" in
  build) ;;
  test)
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
    KURLOS_WEB_ROOT="$out/app" node --test --test-concurrency=1 web/tests/
    ;;
  serve)
    echo "web: open http://localhost:${KURLOS_WEB_PORT:-8080}/kurlos.html (Ctrl-C stops)"
    exec node web/serve.mjs "$out/app" "${KURLOS_WEB_PORT:-8080}"
    ;;
esac
