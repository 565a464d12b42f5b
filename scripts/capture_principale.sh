#!/usr/bin/env bash
# Takes the README's picture of the main window, docs/principale.png: the
# program started on a private X display in a temporary folder with the
# bundled example files, its window captured as shown. Builds it first.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$racine/build/qv_routage_ip"
"$racine/scripts/construire.sh" --cible qv_routage_ip >/dev/null
dossier="$(mktemp -d)"
programme_pid=""
. "$racine/scripts/xvfb.sh"
a_la_sortie '[ -z "$programme_pid" ] || kill "$programme_pid" 2>/dev/null'
a_la_sortie 'rm -rf "$dossier"'

# The whole examples folder: its settings name the exercise folder beside it.
cp -r "$racine/examples/." "$dossier/"
xvfb_demarrer 1024x768x24
(cd "$dossier" && XDG_RUNTIME_DIR="$dossier" QT_QPA_PLATFORM=xcb exec "$programme") \
  >/dev/null 2>&1 &
programme_pid=$!

fenetre=""
for _ in $(seq 50); do
  fenetre=$(xwininfo -root -tree | awk '/"Vozodivoz azi di zuderuz IV/ { print $1; exit }')
  [ -n "$fenetre" ] && break
  sleep 0.1
done
[ -n "$fenetre" ] || { echo "la fenêtre principale n'est pas apparue" >&2; exit 1; }
sleep 0.5
mkdir -p "$racine/docs"
import -window "$fenetre" "$racine/docs/principale.png"
echo "docs/principale.png"
