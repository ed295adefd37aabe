#!/usr/bin/env bash
# On a machine without a sound card the sound library's own complaints stay off standard error: the game says
# in one line of its own that it is silent, and plays on.
# Usage: audio_without_sound_card.sh PATH_TO_PENDORI
set -uo pipefail
PENDORI="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "audio_without_sound_card: $*" >&2; exit 1; }

if grep -qs '^ *[0-9]' /proc/asound/cards; then
  echo "audio_without_sound_card: this machine has a sound card; only the absence of the library's noise is checked"
  has_card=1
else
  has_card=0
fi
# Long enough on the home screen for the background opening to have finished and been reported.
timeout 60 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa PENDORI_PROBE=idle=1 \
  "$PENDORI" --data-dir "$work/data" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 0 ] || fail "the game did not run (status $rc): $(cat "$work/err")"
! grep -q 'ALSA lib' "$work/err" || fail "the sound library's noise reached standard error: $(cat "$work/err")"
if ((has_card == 0)); then
  [ "$(grep -c 'silent' "$work/err")" -eq 1 ] || fail "expected one line saying the game is silent: $(cat "$work/err")"
fi
echo "audio_without_sound_card: ok"
