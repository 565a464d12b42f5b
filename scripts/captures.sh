#!/usr/bin/env bash
# The pictures of the teacher's guide, docs/captures/principale.png, hote.png,
# routeur.png and corrige.png: an exercise from Host 1 to Host 4 played by
# the test player on a private X display (default :17), each window
# captured as it is drawn. Builds first when needed.
# Usage: scripts/captures.sh [display]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
affichage="${1:-:17}"
sortie="$racine/docs/captures"
essai="$racine/build/tests/test_joueur"
essai_corrige="$racine/build/tests/test_corrige"
[ -x "$essai" ] && [ -x "$essai_corrige" ] || "$racine/scripts/construire.sh" >/dev/null
mkdir -p "$sortie"
travail="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$travail"' EXIT

Xvfb "$affichage" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$affichage" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$travail" QV_CAPTURES="$sortie" \
  "$essai" captures_du_guide >"$travail/sortie.txt" 2>&1 || { cat "$travail/sortie.txt"; exit 1; }
DISPLAY="$affichage" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$travail" QV_CAPTURES="$sortie" \
  "$essai_corrige" capture_du_guide >"$travail/sortie.txt" 2>&1 || { cat "$travail/sortie.txt"; exit 1; }
ls "$sortie"/*.png
