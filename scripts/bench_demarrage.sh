#!/usr/bin/env bash
# Start-up of the program against a bare Qt Widgets window, each started as
# a new process several times under an X server, the two interleaved: median
# time from launch to the first paint of the main window, processor time and
# peak memory (VmHWM) by then, and the peak memory once the program has built
# its other windows in idle time. Then the opening of each kind of station
# window against showing a bare window created beforehand (bench_ouverture_qt).
# Uses $DISPLAY when set, otherwise starts Xvfb on a free display.
#   scripts/bench_demarrage.sh [number of runs, default 15]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
essais="${1:-15}"
banc="$racine/build/bench/bench_demarrage_qt"
ouverture="$racine/build/bench/bench_ouverture_qt"
"$racine/scripts/construire.sh" --cible bench_demarrage_qt --cible bench_ouverture_qt \
  -DQV_BENCH=ON >/dev/null

dossier="$(mktemp -d)"
. "$racine/scripts/xvfb.sh"
a_la_sortie 'rm -rf "$dossier"'
[ -n "${DISPLAY:-}" ] || xvfb_demarrer
unset QT_QPA_PLATFORM
printf '[parametres]\r\nclasse_reseau1=C\r\nclasse_reseau2=B\r\nclasse_reseau3=A\r\n' \
  >"$dossier/devireda.INI"
export XDG_RUNTIME_DIR="$dossier"  # the program's lock, kept out of the user's

# One run: prints "milliseconds kB processor-ms kB-once-complete".
mesurer() {
  local debut sortie peinture memoire cpu complet
  debut=$(date +%s%N)
  sortie=$("$banc" "$@")
  peinture=$(sed -n 's/^peinture_ns=//p' <<<"$sortie")
  memoire=$(sed -n 's/^vmhwm_ko=//p' <<<"$sortie")
  cpu=$(sed -n 's/^cpu_ms=//p' <<<"$sortie")
  complet=$(sed -n 's/^vmhwm_complet_ko=//p' <<<"$sortie")
  awk -v a="$debut" -v b="$peinture" -v m="$memoire" -v c="$cpu" -v t="$complet" \
    'BEGIN { printf "%.1f %d %.1f %d\n", (b - a) / 1e6, m, c, t }'
}

mediane() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$banc" nu >/dev/null  # warm the file cache once
: >"$dossier/programme.txt"
: >"$dossier/nu.txt"
for _ in $(seq "$essais"); do
  mesurer programme "$dossier" >>"$dossier/programme.txt"
  mesurer nu >>"$dossier/nu.txt"
done

colonne() { cut -d' ' -f"$1" "$dossier/$2.txt" | mediane; }
tp=$(colonne 1 programme)
tn=$(colonne 1 nu)
mp=$(colonne 2 programme)
mn=$(colonne 2 nu)
cp=$(colonne 3 programme)
cn=$(colonne 3 nu)
kp=$(colonne 4 programme)
echo "Démarrage jusqu'à la première peinture, médiane de $essais essais :"
awk -v tp="$tp" -v tn="$tn" -v mp="$mp" -v mn="$mn" -v cp="$cp" -v cn="$cn" -v kp="$kp" 'BEGIN {
  printf "                          temps         VmHWM      processeur\n"
  printf "  programme               %7.1f ms   %7d kB   %7.1f ms\n", tp, mp, cp
  printf "  fenêtre Qt nue          %7.1f ms   %7d kB   %7.1f ms\n", tn, mn, cn
  printf "  rapport                 %7.2f      %7.2f      %7.2f\n", tp / tn, mp / mn, cp / cn
  printf "Les neuf fenêtres créées (au repos, après la première peinture) :\n"
  printf "  programme VmHWM %d kB, rapport à la fenêtre nue %.2f\n", kp, kp / mn
}'

echo
"$ouverture" "$dossier" "$essais"
