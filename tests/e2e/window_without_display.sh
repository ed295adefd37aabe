#!/usr/bin/env bash
# Without a display SDL falls back to a video driver that shows nothing: the game must not run unseen for
# ever but say how to play without a window and end with a failure status. Asking for that driver by name
# (as the tests do) still opens the window.
# Usage: window_without_display.sh PATH_TO_PENDORI
set -uo pipefail
PENDORI="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "window_without_display: $*" >&2; exit 1; }

timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$PENDORI" --data-dir "$work/d1" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -ne 124 ] || fail "the game ran on without a display until it was killed"
[ $rc -ne 0 ] || fail "the game exited 0 without a display"
grep -q -- '--headless' "$work/err" || fail "the message does not point to --headless: $(cat "$work/err")"

# Asked for by name, the dummy driver is accepted: the probe ends the run once the home screen is up.
timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PENDORI_PROBE=interactive \
  "$PENDORI" --data-dir "$work/d2" >"$work/out2" 2>"$work/err2"
rc=$?
[ $rc -eq 0 ] || fail "the dummy driver asked for by name was refused (status $rc): $(cat "$work/err2")"
grep -q 'probe: interactive' "$work/out2" || fail "the window never reached the home screen: $(cat "$work/out2")"
echo "window_without_display: ok"
