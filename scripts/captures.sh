#!/usr/bin/env bash
# The pictures of the teacher's guide, docs/captures/principale.png, hote.png
# and routeur.png: an exercise from Host 1 to Host 4 played by the test
# player on a private X display, each window captured as it is drawn.
# Builds the player's test first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="$racine/docs/captures"
essai="$racine/build/tests/test_joueur"
"$racine/scripts/construire.sh" --cible test_joueur -DQV_TESTS=ON >/dev/null
mkdir -p "$sortie"
travail="$(mktemp -d)"
. "$racine/scripts/xvfb.sh"
a_la_sortie 'rm -rf "$travail"'
xvfb_demarrer 1280x1024x24
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$travail" QV_CAPTURES="$sortie" \
  "$essai" captures_du_guide >"$travail/sortie.txt" 2>&1 || { cat "$travail/sortie.txt"; exit 1; }
ls "$sortie"/*.png
