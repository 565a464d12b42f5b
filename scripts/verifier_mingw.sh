#!/usr/bin/env bash
# Compiles the model and platform libraries for Windows with the MinGW-w64
# cross compiler (they use no Qt): what does not build there fails here, on
# Linux, long before anyone makes the Windows program. Compile only, quick.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
compilateur=x86_64-w64-mingw32-g++-posix
command -v "$compilateur" >/dev/null || {
  echo "verifier_mingw : $compilateur absent (scripts/installer.sh l'installe)" >&2
  exit 1
}
cd "$racine"
# The Linux form of each platform file stays out, as in the Windows build.
find model platform -name '*.cpp' ! -name '*_posix.cpp' -print0 | sort -z |
  xargs -0 -n 4 -P "$(nproc)" "$compilateur" -std=c++20 -Wall -Wextra -Wpedantic -Wshadow \
    -Wnon-virtual-dtor -Werror -fsyntax-only -I"$racine"
echo "Modèle et plateforme : compilés pour Windows (MinGW-w64)"
