#!/usr/bin/env bash
# Pictures of both router windows, waiting and with each layer shown, on a
# private X display, at 100% and enlarged to 200%, in
# build/captures/routeurs/ (or $1). Builds the router tests first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build/captures/routeurs}")"
mkdir -p "$dossier"
"$racine/scripts/construire.sh" --cible test_routeurs -DQV_TESTS=ON >/dev/null

. "$racine/scripts/xvfb.sh"
xvfb_demarrer 1280x1024x24
QT_QPA_PLATFORM=xcb QV_CAPTURES="$dossier" \
  "$racine/build/tests/test_routeurs" chaque_couche_tient_dans_sa_fenetre >/dev/null

for image in "$dossier"/*.png; do
  case "$image" in *_200.png) continue ;; esac
  convert "$image" -scale 200% "${image%.png}_200.png"
done
ls "$dossier"
