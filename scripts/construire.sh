#!/usr/bin/env bash
# Configures and builds in build/ (or the folder given): everything, or only
# the targets named with --cible (and what they need).
#   scripts/construire.sh [--cible NAME]... [folder] [cmake options]...
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cibles=()
while [ $# -ge 2 ] && [ "$1" = --cible ]; do
  cibles+=(--target "$2")
  shift 2
done
dossier="$racine/build"
if [ $# -ge 1 ] && [ "${1#-}" = "$1" ]; then
  dossier="$1"
  shift
fi
cmake -S "$racine" -B "$dossier" -G Ninja -DQV_WERROR=ON "$@" >/dev/null
cmake --build "$dossier" --parallel "$(nproc)" "${cibles[@]}"
