#!/usr/bin/env bash
# What a screen reader reads of the program: starts it on a private X
# display (default :18) with the examples, on a private session bus with
# the accessibility bus, then prints the accessible tree of every window
# (scripts/arbre_accessible.py): first the main window alone, then with
# every station opened from the diagram by its accessible press action,
# then during an exercise started by the menu's action.
# Usage: scripts/arbre_accessible.sh [display] [scale]   (e.g. :18 2)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
affichage="${1:-:18}"
echelle="${2:-1}"
programme="$racine/build/qv_routage_ip"
[ -x "$programme" ] || "$racine/scripts/construire.sh" >/dev/null
travail="$(mktemp -d)"
cp -r "$racine/examples/." "$travail/"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$travail"' EXIT
Xvfb "$affichage" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1

export DISPLAY="$affichage" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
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
