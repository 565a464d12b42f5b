#!/usr/bin/env bash
# The real Windows program under Wine, as a person sees it (the Windows
# platform plugin, on Xvfb with openbox), run by `scripts/windows.sh
# captures` (which sets Wine up) once the portable folder is made:
#   packaging/windows/captures.sh BUILD-FOLDER [runs, default $QV_ESSAIS or 7]
# 1. Two students' sessions in a class folder whose names have accents and
#    blanks (« Classe 2e année », results in « résultats élèves »): each name
#    typed in « Votre nom », an exercise begun, « Quitter » answered « Oui »,
#    so that each leaves its « abandonné » line; then `--resultats --texte`
#    reads the folder back (exit 0).
# 2. Pictures at 1x and 2x (Wine's DPI setting): the main window, a host
#    window, a router window, the close confirmation, and the teacher's
#    « Résultats de la classe » on that folder.
# 3. Start-up against a bare Qt window built the same way, both started the
#    same way, runs interleaved.
# QV_DEMARRAGE_SEUL=1 (scripts/windows.sh demarrage): only 3.
set -euo pipefail
depot=$(cd "$(dirname "$0")/../.." && pwd)
construction=$1
essais=${2:-${QV_ESSAIS:-7}}
sortie=$construction/captures
wine=${QV_WINE:-/usr/lib/wine/wine64}
dossier=$(ls -d "$construction"/paquet/qv-routage-ip-*-windows-x64 | head -1)
mkdir -p "$sortie"
# Wine reads the command line and file names in the locale's encoding.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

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
# A new Wine server, whose desktop is this display.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
xvfb_demarrer 1600x1200x24
openbox >/dev/null 2>&1 &
wm=$!
/usr/lib/wine/wineserver -p
a_la_sortie '/usr/lib/wine/wineserver -k 2>/dev/null'
sleep 1
unset WINEPATH  # the portable folder alone: a missing DLL shows here

en_windows() { local c=$1; printf 'Z:%s' "${c//\//\\}"; }
dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$wine" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
# Starts a program of the folder in `ou` (default: the examples), with its
# arguments; prints its process id.
lancer() {
  local ou=$dossier/exemples
  if [ "$1" = --dans ]; then
    ou=$2
    shift 2
  fi
  (cd "$ou" && exec "$wine" "$dossier/$1" "${@:2}" >/dev/null 2>&1) &
  echo $!
}
# The first window of that name. Once `head` has it, xdotool may end on a
# broken pipe, which is no failure; but a search may also end at once with
# nothing, when a window it looks at is destroyed meanwhile (the program
# just closed): it is then made again, for a minute at most.
attendre() {
  local id="" fin_=$((SECONDS + 60))
  while [ -z "$id" ] && [ "$SECONDS" -lt "$fin_" ]; do
    id=$(xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
  done
  [ -n "$id" ] || { echo "captures.sh : pas de fenêtre « $1 »" >&2; return 1; }
  echo "$id"
}
fin() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
capture() {
  sleep 1.5
  import -window root "$sortie/$1.png"
  echo "  $sortie/$1.png"
}

if [ "${QV_DEMARRAGE_SEUL:-0}" != 1 ]; then
# --- 1. Two students write their results; the teacher reads them back -------
classe="$sortie/Classe 2e année"
resultats="$classe/résultats élèves"
rm -rf "$classe"
mkdir -p "$resultats"
cp -r "$depot/examples/questions" "$classe/"
# The settings are Windows-1252 text, as a teacher's Notepad writes them.
{
  head -n 1 "$depot/examples/devireda.INI"
  printf 'resultats=résultats élèves\r\nnom=demander\r\n' | iconv -f UTF-8 -t CP1252
  tail -n +2 "$depot/examples/devireda.INI"
} >"$classe/devireda.INI"
dpi 96
echo "== Deux élèves sous Wine, résultats dans $resultats"
# (xdotool types a small accented letter into Wine, not a capital one.)
for eleve in "Zoé N'Diaye" "Léo Martin"; do
  pid=$(lancer --dans "$classe" qv_routage_ip.exe)
  nom=$(attendre "^QV routage IP$")
  xdotool windowactivate --sync "$nom" type --delay 60 "$eleve"
  xdotool key Return
  principale=$(attendre Vozodivoz)
  sleep 1
  # « Nouvel exercice » (Alt, then Return): the source host's window opens.
  xdotool windowactivate --sync "$principale" key alt
  sleep 0.3
  xdotool key Return
  sleep 2
  xdotool key Escape
  sleep 1
  # « Quitter » during the exercise, then « Oui » (Alt+O).
  xdotool windowactivate --sync "$principale" key alt+F4
  sleep 1.5
  xdotool key alt+o
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  fin "$pid"
done
ls -l "$resultats"
statut=0
"$wine" "$dossier/qv_routage_ip.com" --resultats "$(en_windows "$resultats")" --texte \
  >"$sortie/resultats-texte.txt" 2>&1 || statut=$?
cat "$sortie/resultats-texte.txt"
echo "  --resultats --texte : code de sortie $statut"

# --- 2. Pictures ------------------------------------------------------------
for echelle in 1 2; do
  dpi $((96 * echelle))
  echo "== Captures à ${echelle}x"
  pid=$(lancer qv_routage_ip.exe)
  principale=$(attendre Vozodivoz)
  capture "principale-${echelle}x"
  # The diagram has the keyboard and marks Host 1: Return opens it.
  xdotool windowactivate --sync "$principale" key Return
  sleep 2
  capture "hote-${echelle}x"
  xdotool key Escape
  sleep 1
  # Right marks Routeur 1.
  xdotool windowactivate --sync "$principale" key Right Return
  sleep 2
  capture "routeur-${echelle}x"
  xdotool key Escape
  sleep 1
  xdotool windowactivate --sync "$principale" key alt+F4
  capture "fermeture-${echelle}x"
  fin "$pid"
  pid=$(lancer qv_routage_ip.exe --resultats "$(en_windows "$resultats")")
  attendre "sultats de la classe" >/dev/null
  sleep 3 # its tables are filled once the folder is read
  capture "resultats-${echelle}x"
  fin "$pid"
done
dpi 96
fi # QV_DEMARRAGE_SEUL

# --- 3. Start-up --------------------------------------------------------------
echo "== Démarrage sous Wine jusqu'à la fenêtre visible, $essais essais alternés"
dpi 96
# From the launch to the window on screen (mapped, with its name). Asked
# every 10 ms: `xdotool search --sync` asks every half second, which made
# each figure a multiple of it.
mesurer() {
  local debut fin_ pid limite=$((SECONDS + 60))
  debut=$(date +%s%N)
  pid=$(lancer "$1")
  until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$limite" ] || { echo "captures.sh : pas de fenêtre « $2 »" >&2; return 1; }
    sleep 0.01
  done
  fin_=$(date +%s%N)
  fin "$pid"
  echo $(((fin_ - debut) / 1000000))
}
mediane() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mesurer fenetre_nue.exe 'Fenetre nue' >/dev/null # the file cache, once
: >"$sortie/programme.txt"
: >"$sortie/nue.txt"
for _ in $(seq "$essais"); do
  mesurer qv_routage_ip.exe Vozodivoz >>"$sortie/programme.txt"
  mesurer fenetre_nue.exe 'Fenetre nue' >>"$sortie/nue.txt"
done
tp=$(mediane <"$sortie/programme.txt")
tn=$(mediane <"$sortie/nue.txt")
# Wine's start-up drifts over a run: each start of the program is also
# compared with the bare window's that follows it.
tr=$(paste "$sortie/programme.txt" "$sortie/nue.txt" | awk '{ print $1 / $2 }' | mediane)
awk -v p="$tp" -v n="$tn" -v r="$tr" 'BEGIN {
  printf "  programme        %6.0f ms\n  fenêtre Qt nue   %6.0f ms\n  rapport          %6.2f\n", p, n, p / n
  printf "  rapport par paire (médiane) %6.2f\n", r
}'
