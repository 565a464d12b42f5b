#!/usr/bin/env bash
# Start-up of the program against a bare Qt Widgets window, each started as
# a new process several times under an X server: median time from launch
# to the first paint of the main window, and median peak memory (VmHWM).
# Uses $DISPLAY when set, otherwise starts Xvfb on a free display.
#   scripts/bench_demarrage.sh [number of runs, default 15]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
essais="${1:-15}"
banc="$racine/build/bench/bench_demarrage_qt"
[ -x "$banc" ] || "$racine/scripts/construire.sh"

dossier="$(mktemp -d)"
. "$racine/scripts/xvfb.sh"
a_la_sortie 'rm -rf "$dossier"'
[ -n "${DISPLAY:-}" ] || xvfb_demarrer
unset QT_QPA_PLATFORM
printf '[parametres]\r\nclasse_reseau1=C\r\nclasse_reseau2=B\r\nclasse_reseau3=A\r\n' \
  >"$dossier/devireda.INI"
export XDG_RUNTIME_DIR="$dossier"  # the program's lock, kept out of the user's

# One run: prints "milliseconds kB".
mesurer() {
  local debut sortie peinture memoire
  debut=$(date +%s%N)
  sortie=$("$banc" "$@")
  peinture=$(sed -n 's/^peinture_ns=//p' <<<"$sortie")
  memoire=$(sed -n 's/^vmhwm_ko=//p' <<<"$sortie")
  awk -v a="$debut" -v b="$peinture" -v m="$memoire" 'BEGIN { printf "%.1f %d\n", (b - a) / 1e6, m }'
}

mediane() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$banc" nu >/dev/null  # warm the file cache once
: >"$dossier/programme.txt"
: >"$dossier/nu.txt"
for _ in $(seq "$essais"); do
  mesurer programme "$dossier" >>"$dossier/programme.txt"
  mesurer nu >>"$dossier/nu.txt"
done

tp=$(cut -d' ' -f1 "$dossier/programme.txt" | mediane)
tn=$(cut -d' ' -f1 "$dossier/nu.txt" | mediane)
mp=$(cut -d' ' -f2 "$dossier/programme.txt" | mediane)
mn=$(cut -d' ' -f2 "$dossier/nu.txt" | mediane)
echo "Démarrage jusqu'à la première peinture, médiane de $essais essais :"
awk -v tp="$tp" -v tn="$tn" -v mp="$mp" -v mn="$mn" 'BEGIN {
  printf "  programme (9 fenêtres)  %7.1f ms   VmHWM %7d kB\n", tp, mp
  printf "  fenêtre Qt nue          %7.1f ms   VmHWM %7d kB\n", tn, mn
  printf "  rapport                 %7.2f        %7.2f\n", tp / tn, mp / mn
}'
