#!/usr/bin/env bash
# Installs what the program needs, builds the program alone (the tests are
# built by scripts/tester.sh), and starts it in examples/, where it finds
# the bundled settings file.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh" programme
# A first configuration leaves the tests and benchmarks out, so it needs
# none of their packages; a build folder configured before keeps its choice.
options=()
[ -f "$racine/build/CMakeCache.txt" ] || options=(-DQV_TESTS=OFF -DQV_BENCH=OFF)
"$racine/scripts/construire.sh" --cible qv_routage_ip "${options[@]}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'écran graphique (DISPLAY n'est pas défini) : lancez ce script depuis une session graphique." >&2
  exit 1
fi
cd "$racine/examples"
exec "$racine/build/qv_routage_ip"
