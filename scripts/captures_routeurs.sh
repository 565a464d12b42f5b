#!/usr/bin/env bash
# Pictures of both router windows, waiting and with each layer shown, on a
# virtual X display (default :15), at 100% and enlarged to 200%, in
# build/captures/routeurs/ (or $1).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build/captures/routeurs}")"
ecran="${QV_ECRAN:-:15}"
mkdir -p "$dossier"
"$racine/scripts/construire.sh" >/dev/null

Xvfb "$ecran" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

DISPLAY="$ecran" QT_QPA_PLATFORM=xcb QV_CAPTURES="$dossier" \
  "$racine/build/tests/test_routeurs" chaque_couche_tient_dans_sa_fenetre >/dev/null

for image in "$dossier"/*.png; do
  case "$image" in *_200.png) continue ;; esac
  convert "$image" -scale 200% "${image%.png}_200.png"
done
ls "$dossier"
