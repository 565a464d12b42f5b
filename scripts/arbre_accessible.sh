#!/usr/bin/env bash
# What a screen reader reads of the program: starts it on a private X
# display (scripts/xvfb.sh) with the examples, on a private session bus with
# the accessibility bus, then prints the accessible tree of every window
# (scripts/arbre_accessible.py): first the main window alone, then with
# every station opened from the diagram by its accessible press action,
# then during an exercise started by the menu's action.
# Usage: scripts/arbre_accessible.sh [scale]   (e.g. 2: QT_SCALE_FACTOR=2)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
echelle="${1:-1}"
programme="$racine/build/qv_routage_ip"
[ -x "$programme" ] || "$racine/scripts/construire.sh" --cible qv_routage_ip >/dev/null
travail="$(mktemp -d)"
cp -r "$racine/examples/." "$travail/"

. "$racine/scripts/xvfb.sh"
a_la_sortie 'rm -rf "$travail"'
xvfb_demarrer 2560x1600x24

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_SCALE_FACTOR="$echelle" XDG_RUNTIME_DIR="$travail" NO_AT_BRIDGE=0
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  lanceur=$!
  sleep 1
  cd "$1"
  "$2" >/dev/null 2>&1 &
  prog=$!
  sleep 2
  echo "=== Fenêtre principale ==="
  /usr/bin/python3 "$3"
  echo "=== Chaque station ouverte depuis le schéma ==="
  /usr/bin/python3 "$3" --ouvrir
  echo "=== Pendant un exercice ==="
  /usr/bin/python3 "$3" --exercice
  kill "$prog" "$lanceur" 2>/dev/null || true
' _ "$travail" "$programme" "$racine/scripts/arbre_accessible.py"
