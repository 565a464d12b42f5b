#!/usr/bin/env bash
# Pictures of both router windows, waiting and with each layer shown, on a
# private X display, at 100 % and at 200 % (QT_SCALE_FACTOR=2, the windows
# drawn at that scale, not enlarged pictures), in build/captures/routeurs/
# (or $1): NAME_100.png and NAME_200.png. Builds the router tests first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build/captures/routeurs}")"
mkdir -p "$dossier"
"$racine/scripts/construire.sh" --cible essais_fenetres -DQV_TESTS=ON >/dev/null

. "$racine/scripts/xvfb.sh"
xvfb_demarrer 2560x1600x24
for echelle in 1 2; do
  prises="$(mktemp -d)"
  a_la_sortie "rm -rf '$prises'"
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$echelle" QV_CAPTURES="$prises" \
    "$racine/build/tests/essais_fenetres" test_routeurs chaque_couche_tient_dans_sa_fenetre >/dev/null
  for image in "$prises"/*.png; do
    nom="$(basename "$image" .png)"
    mv "$image" "$dossier/${nom}_${echelle}00.png"
  done
done
ls "$dossier"
