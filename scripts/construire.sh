#!/usr/bin/env bash
# Configures and builds the program and its tests in build/ (or $1).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="${1:-$racine/build}"
shift || true
cmake -S "$racine" -B "$dossier" -G Ninja -DQV_WERROR=ON "$@" >/dev/null
cmake --build "$dossier" --parallel "$(nproc)"
