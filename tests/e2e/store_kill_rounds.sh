#!/usr/bin/env bash
# A short run of the kill loop (bench/kill_loop.py runs thousands of rounds): the game is killed with SIGKILL
# at random moments of play; every next start must find what was reported saved, a win's coins together with
# its level, no temporary file of a save and no damaged store.
# Usage: store_kill_rounds.sh PATH_TO_PENDORI
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
python3 "$HERE/../../bench/kill_loop.py" "$1" --rounds 40 --seconds 40 --seed 7
