#!/usr/bin/env bash
# Installs, from Debian's packages, what is missing to build the program and
# run it (`installer.sh programme`), or also to run its tests, check its
# formatting, fuzz it and take its pictures (`installer.sh`, what CI needs).
# Quick when all is there already.
set -euo pipefail

paquets=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev fonts-dejavu-core
  qt6-translations-l10n python3-markdown
)
if [ "${1:-}" != programme ]; then
  paquets+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format-14
    g++-mingw-w64-x86-64-posix
    xvfb xauth x11-utils imagemagick fonts-dejavu-extra
    at-spi2-core python3-pyatspi dbus
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 locales
    openbox xdotool x11-xserver-utils
  )
fi

manquants=()
for paquet in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$paquet")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_si_besoin=()
else
  sudo_si_besoin=(sudo)
fi

echo "Installation de : ${manquants[*]}"
"${sudo_si_besoin[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
