#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program in examples/,
# where it finds the bundled settings file.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"
"$racine/scripts/construire.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran graphique (DISPLAY n'est pas défini) : lancez ce script depuis une session graphique." >&2
  exit 1
fi
cd "$racine/examples"
exec "$racine/build/qv_routage_ip"
