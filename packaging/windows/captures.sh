#!/usr/bin/env bash
# The real Windows program under Wine, as a person sees it (the Windows
# platform plugin, on Xvfb with openbox): pictures of the main window, a
# router window and the close confirmation at 1x and 2x (Wine's DPI
# setting), then start-up against a bare Qt window built the same way, both
# started the same way, runs interleaved. Run by `scripts/windows.sh
# captures` (which sets Wine up) once the portable folder is made:
#   packaging/windows/captures.sh BUILD-FOLDER [runs, default 7]
set -euo pipefail
depot=$(cd "$(dirname "$0")/../.." && pwd)
construction=$1
essais=${2:-7}
sortie=$construction/captures
wine=${QV_WINE:-/usr/lib/wine/wine64}
dossier=$(ls -d "$construction"/paquet/qv-routage-ip-*-windows-x64 | head -1)
mkdir -p "$sortie"

# The bare window, built with the same Qt and compiler.
nue=$construction/fenetre_nue
QV_RACINES_WINDOWS="$QV_RACINES" cmake -S "$depot/packaging/windows/fenetre_nue" -B "$nue" \
  -G Ninja -DCMAKE_TOOLCHAIN_FILE="$depot/cmake/mingw-w64.cmake" \
  -DCMAKE_PREFIX_PATH="$QV_RACINES" -DQV_RACINES_WINDOWS="$QV_RACINES" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$nue" >/dev/null
cp "$nue/fenetre_nue.exe" "$dossier/"
x86_64-w64-mingw32-strip --strip-unneeded "$dossier/fenetre_nue.exe"

. "$depot/scripts/xvfb.sh"
a_la_sortie 'rm -f "$dossier/fenetre_nue.exe"'
a_la_sortie '[ -z "${wm:-}" ] || kill "$wm" 2>/dev/null'
xvfb_demarrer 1600x1200x24
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
unset WINEPATH  # the portable folder alone: a missing DLL shows here

dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$wine" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
# Starts a program of the folder in the examples; prints its process id.
lancer() {
  (cd "$dossier/exemples" && exec "$wine" "$dossier/$1" >/dev/null 2>&1) &
  echo $!
}
attendre() { xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
capture() {
  sleep 1.5
  import -window root "$sortie/$1.png"
  echo "  $sortie/$1.png"
}

for echelle in 1 2; do
  dpi $((96 * echelle))
  echo "== Captures à ${echelle}x"
  pid=$(lancer qv_routage_ip.exe)
  principale=$(attendre Vozodivoz)
  capture "principale-${echelle}x"
  # A router: the diagram takes the keyboard with Tab; the arrows mark a
  # station, Enter opens it.
  xdotool windowactivate --sync "$principale" key Tab ${QV_TOUCHES_ROUTEUR:-End Left Left} Return
  sleep 2
  capture "routeur-${echelle}x"
  xdotool key Escape
  sleep 1
  xdotool windowactivate --sync "$principale" key alt+F4
  capture "fermeture-${echelle}x"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
dpi 96

echo "== Démarrage sous Wine jusqu'à la fenêtre visible, $essais essais alternés"
mesurer() {
  local debut fin pid
  debut=$(date +%s%N)
  pid=$(lancer "$1")
  attendre "$2" >/dev/null
  fin=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(((fin - debut) / 1000000))
}
mediane() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mesurer fenetre_nue.exe 'Fenetre nue' >/dev/null  # the file cache, once
: >"$sortie/programme.txt"
: >"$sortie/nue.txt"
for _ in $(seq "$essais"); do
  mesurer qv_routage_ip.exe Vozodivoz >>"$sortie/programme.txt"
  mesurer fenetre_nue.exe 'Fenetre nue' >>"$sortie/nue.txt"
done
tp=$(mediane <"$sortie/programme.txt")
tn=$(mediane <"$sortie/nue.txt")
awk -v p="$tp" -v n="$tn" 'BEGIN {
  printf "  programme        %6.0f ms\n  fenêtre Qt nue   %6.0f ms\n  rapport          %6.2f\n", p, n, p / n
}'
