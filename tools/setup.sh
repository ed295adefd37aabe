#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play Pendori, then configures and builds.
# Usage: tools/setup.sh [BUILD_DIR] [extra cmake arguments...]
# PENDORI_TARGETS (space-separated) builds only those targets and what they need; default: everything.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
shift || true

PACKAGES=(build-essential cmake pkg-config git clang clang-format libclang-rt-14-dev
  libsdl2-dev libharfbuzz-dev libfribidi-dev libfreetype-dev libpng-dev libssl-dev openssl
  libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-color-emoji xvfb xauth python3 desktop-file-utils appstream binutils
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql-15 curl
  libnotify-dev dbus dbus-daemon python3-dbusmock)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with a nodejs package of its own (so Debian's npm package would conflict): ask for the command.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

JOBS="${PENDORI_JOBS:-$(nproc)}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="${PENDORI_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for t in ${PENDORI_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD" -j"$JOBS" "${targets[@]}"
