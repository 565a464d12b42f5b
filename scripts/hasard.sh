#!/usr/bin/env bash
# Plays the random student on the real windows, offscreen:
#   scripts/hasard.sh <gestures> [seed]
# Without a seed, seeds 1, 2, 3 ... share the gestures. Builds first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage : $0 <gestes> [graine]" >&2
  exit 2
fi
"$racine/scripts/construire.sh" >/dev/null
QT_QPA_PLATFORM=offscreen "$racine/build/tests/random_student" "$@"
