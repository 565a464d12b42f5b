#!/usr/bin/env bash
# Installs, from Debian's packages, what is missing:
#   installer.sh programme   to build the program and run it;
#   installer.sh             also to build and run its tests, check its
#                            formatting and fuzz it (what CI needs);
#   installer.sh outils      also to look at the windows and hear them: a
#                            private X display, a window manager, pictures,
#                            the accessibility bus, Orca and its speech
#                            (scripts/xvfb.sh asks for these itself).
# Quick when all is there already.
set -euo pipefail

paquets=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev fonts-dejavu-core
  qt6-translations-l10n python3-markdown
)
if [ "${1:-}" != programme ]; then
  # The window tests take their measures in the condensed font.
  paquets+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format-14
    g++-mingw-w64-x86-64-posix fonts-dejavu-extra
  )
fi
if [ "${1:-}" = outils ]; then
  paquets+=(
    xvfb xauth x11-utils imagemagick openbox xdotool x11-xserver-utils
    at-spi2-core python3-pyatspi dbus
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 locales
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
DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${manquants[@]}"
