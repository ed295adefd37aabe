#!/usr/bin/env bash
# Stages the Vazirmatn fonts (SIL OFL 1.1) from the npm registry into a build's assets tree, so the font
# binaries never enter the repository. The download is pinned by version and checked against its integrity
# hash; once fetched it is kept in a cache outside the work tree and reused by every build directory.
# Usage: tools/fetch_fonts.sh DEST_DIR [CACHE_DIR]
#   DEST_DIR   where Vazirmatn-Regular.ttf, Vazirmatn-Bold.ttf and OFL.txt go (e.g. build/assets/fonts)
#   CACHE_DIR  where the package tarball is kept (default: ${XDG_CACHE_HOME:-~/.cache}/pendori/npm)
# Without npm or a reachable registry (and no cached tarball) it stages nothing and still succeeds, so the
# game builds and plays with the system's fallback font (Noto Sans Arabic); the game's log says so at start,
# and the next build tries again.
set -euo pipefail

VERSION=33.0.3
INTEGRITY="sha512-fbjNc0CMjazZpIegWzz9OHGzI1APFboT+x7ZecXlUCtDe/nkyx7gtCTZnWS/+eeXG7fbfXymCPKJI8EsnM3iqw=="
FILES=(fonts/ttf/Vazirmatn-Regular.ttf fonts/ttf/Vazirmatn-Bold.ttf OFL.txt)

if (($# < 1)); then
  echo "usage: $0 DEST_DIR [CACHE_DIR]" >&2
  exit 2
fi
DEST="$1"
CACHE="${2:-${XDG_CACHE_HOME:-$HOME/.cache}/pendori/npm}"

have_all=1
for f in "${FILES[@]}"; do [ -s "$DEST/$(basename "$f")" ] || have_all=0; done
if ((have_all)); then exit 0; fi

mkdir -p "$CACHE" "$DEST"
tarball="$CACHE/vazirmatn-$VERSION.tgz"

check() {
  local sum
  sum="sha512-$(openssl dgst -sha512 -binary "$1" | base64 -w0)"
  [ "$sum" = "$INTEGRITY" ]
}

fallback() {
  echo "fetch_fonts: $1; the game will use the system's fallback font (Noto Sans Arabic) until a build can fetch Vazirmatn" >&2
  exit 0
}

if [ ! -s "$tarball" ] || ! check "$tarball"; then
  rm -f "$tarball"
  # Only a download needs npm (and the network); a cached tarball is enough to build offline.
  command -v npm >/dev/null || fallback "npm is missing (tools/setup.sh installs it)"
  echo "fetch_fonts: downloading vazirmatn@$VERSION"
  # Bounded, so a registry out of reach costs a build seconds, not minutes.
  if ! (cd "$CACHE" && timeout 90 npm pack --silent --fetch-retries=1 --fetch-timeout=30000 \
    "vazirmatn@$VERSION" >/dev/null 2>"$CACHE/npm-error.log"); then
    rm -f "$tarball"
    fallback "the npm registry is out of reach ($(tail -1 "$CACHE/npm-error.log" 2>/dev/null))"
  fi
  if ! check "$tarball"; then
    echo "fetch_fonts: vazirmatn-$VERSION.tgz does not match its pinned integrity hash" >&2
    rm -f "$tarball"
    exit 1
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work" "${FILES[@]/#/package/}"
for f in "${FILES[@]}"; do
  # Copy then rename so a reader never sees half a font.
  cp "$work/package/$f" "$DEST/.$(basename "$f").tmp"
  mv "$DEST/.$(basename "$f").tmp" "$DEST/$(basename "$f")"
done
echo "fetch_fonts: staged Vazirmatn $VERSION in $DEST"
