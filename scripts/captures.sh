#!/usr/bin/env bash
# The pictures of the teacher's guide, docs/captures/principale.png, hote.png,
# routeur.png and corrige.png: an exercise from Host 1 to Host 4 played by
# the test player on a private X display, each window captured as it is
# drawn. Builds the tests that take them first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="$racine/docs/captures"
essais="$racine/build/tests/essais_fenetres"
"$racine/scripts/construire.sh" --cible essais_fenetres -DQV_TESTS=ON >/dev/null
mkdir -p "$sortie"
travail="$(mktemp -d)"
. "$racine/scripts/xvfb.sh"
a_la_sortie 'rm -rf "$travail"'
xvfb_demarrer 1280x1024x24
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$travail" QV_CAPTURES="$sortie" \
  "$essais" test_joueur captures_du_guide >"$travail/sortie.txt" 2>&1 || { cat "$travail/sortie.txt"; exit 1; }
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$travail" QV_CAPTURES="$sortie" \
  "$essais" test_corrige capture_du_guide >"$travail/sortie.txt" 2>&1 || { cat "$travail/sortie.txt"; exit 1; }
ls "$sortie"/*.png
