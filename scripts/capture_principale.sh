#!/usr/bin/env bash
# Takes the README's picture of the main window, docs/principale.png: the
# program started under Xvfb (display :${QV_AFFICHAGE:-98}) in a temporary
# folder with the bundled example files, its window captured as shown.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$racine/build/qv_routage_ip"
[ -x "$programme" ] || "$racine/scripts/construire.sh"
affichage=":${QV_AFFICHAGE:-98}"
dossier="$(mktemp -d)"
xvfb_pid=""
programme_pid=""
nettoyer() {
  [ -n "$programme_pid" ] && kill "$programme_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dossier"
}
trap nettoyer EXIT

# The whole examples folder: its settings name the exercise folder beside it.
cp -r "$racine/examples/." "$dossier/"
Xvfb "$affichage" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
(cd "$dossier" && DISPLAY="$affichage" XDG_RUNTIME_DIR="$dossier" QT_QPA_PLATFORM=xcb \
  exec "$programme") >/dev/null 2>&1 &
programme_pid=$!

fenetre=""
for _ in $(seq 50); do
  fenetre=$(DISPLAY="$affichage" xwininfo -root -tree | awk '/"Vozodivoz azi di zuderuz IV/ { print $1; exit }')
  [ -n "$fenetre" ] && break
  sleep 0.1
done
[ -n "$fenetre" ] || { echo "la fenêtre principale n'est pas apparue" >&2; exit 1; }
sleep 0.5
mkdir -p "$racine/docs"
DISPLAY="$affichage" import -window "$fenetre" "$racine/docs/principale.png"
echo "docs/principale.png"
