#!/usr/bin/env bash
# Pictures of the four host windows (idle, emitting with the cells filled,
# after the reception), of the server's configuration tab and of each page
# of the TCP/IP dialog, at 100 % and at 200 %, on a private X display, in
# build/captures/hotes/ (or $1). The pictures are taken by a test of
# tests/ui/test_hotes.cpp, skipped unless QV_CAPTURES names a folder.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="$(realpath -m "${1:-$racine/build/captures/hotes}")"
mkdir -p "$sortie"
"$racine/scripts/construire.sh" --cible essais_fenetres -DQV_TESTS=ON >/dev/null

. "$racine/scripts/xvfb.sh"
xvfb_demarrer 2560x1600x24
for echelle in 1 2; do
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$echelle" QV_CAPTURES="$sortie" \
    "$racine/build/tests/essais_fenetres" test_hotes captures_des_fenetres >/dev/null
done
echo "captures dans $sortie"
