#!/bin/sh
# The program's options, run as a teacher runs them in a terminal with no
# display at all (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset by the
# test): each gives its exit status and its text, and nothing of Qt's.
# Usage: options_sans_affichage.sh PROGRAMME DOSSIER_EXEMPLES
programme=$1
separateur=/
classe=$(mktemp -d)
# The examples as a class folder that other accounts may open (the check
# reads the permissions on the way to it; mktemp's folder is private).
chmod 755 "$classe"
cp -R "$2" "$classe/exemples"
chmod -R go+rX "$classe/exemples"
exemples=$classe/exemples
lancer() { "$programme" "$@"; }
case $programme in
  *.exe)
    # The Windows build: its console twin under Wine, given Windows paths.
    wine_sh="$(dirname "$0")/../scripts/wine.sh"
    programme=${programme%.exe}.com
    lancer() { "$wine_sh" "$programme" "$@"; }
    exemples="Z:$(printf '%s' "$exemples" | tr / '\\')"
    separateur='\'
    ;;
esac
echecs=0
sortie=$(mktemp)
erreurs=$(mktemp)
trap 'rm -f "$sortie" "$erreurs"; rm -rf "$classe"' EXIT
# A class folder whose name has an accent and a blank, as the program is
# given it (a Windows path for the Windows build).
mkdir "$classe/2e année"
classe_donnee="$classe${separateur}2e année"
[ "$separateur" = / ] || classe_donnee="Z:$(printf '%s' "$classe_donnee" | tr / '\\')"

# Arguments (one word each, separated by '|'), exit status, a text of the
# standard output, a text of the error output ('-': that output is empty).
cas() {
  arguments=$1 statut_attendu=$2 dans_sortie=$3 dans_erreurs=$4
  ancien_ifs=$IFS
  IFS='|'
  # shellcheck disable=SC2086
  set -- $arguments
  IFS=$ancien_ifs
  lancer "$@" >"$sortie" 2>"$erreurs"
  statut=$?
  message=""
  [ "$statut" -eq "$statut_attendu" ] || message="code de sortie $statut au lieu de $statut_attendu"
  if [ "$dans_sortie" = - ]; then
    [ -s "$sortie" ] && message="$message; sortie non vide"
  elif ! grep -qF -- "$dans_sortie" "$sortie"; then
    message="$message; « $dans_sortie » manque à la sortie"
  fi
  if [ "$dans_erreurs" = - ]; then
    [ -s "$erreurs" ] && message="$message; erreurs non vides"
  elif ! grep -qF -- "$dans_erreurs" "$erreurs"; then
    message="$message; « $dans_erreurs » manque aux erreurs"
  fi
  if [ -n "$message" ]; then
    echo "ÉCHEC $arguments : $message"
    sed 's/^/  sortie : /' "$sortie"
    sed 's/^/  erreurs : /' "$erreurs"
    echecs=$((echecs + 1))
  else
    echo "ok   $arguments"
  fi
}

cas "--bogus" 3 - "qv_routage_ip : option inconnue « --bogus »"
cas "-v" 3 - "Usage : qv_routage_ip"
cas "--verif" 3 - "option inconnue « --verif »"
cas "--texte" 3 - "--texte ne va qu'avec --resultats"
cas "--version" 0 "qv_routage_ip " -
cas "--help" 0 "--resultats [DOSSIER]" -
# Where to read more: the manual page on Linux, the guide beside the
# program on Windows.
if [ "$separateur" = / ]; then
  cas "--help" 0 "Le manuel : man qv_routage_ip." -
else
  cas "--help" 0 "documentation\\guide-enseignant.html (touche F1 dans la fenêtre principale)." -
fi
cas "--verifier|$exemples" 0 "Bilan : tout est utilisé tel qu'écrit (code de sortie 0)" -
cas "--verifier=$exemples" 0 "Vérification du dossier $exemples" -
cas "--verifier=$exemples${separateur}nulle-part" 2 "Le dossier $exemples${separateur}nulle-part n'existe pas" -
# Start-up's own line on the terminal goes into the report, in its place.
cas "--verifier|$exemples${separateur}questions" 2 "Pas de fichier devireda.INI dans ce dossier" -
cas "--verifier|$exemples${separateur}questions" 2 "Au terminal : devireda.INI illisible" -
# Several folders: one report each, then the total and the gravest status.
cas "--verifier|$exemples|$exemples${separateur}questions" 2 \
  "Total : 2 dossiers vérifiés ; 1 où tout est utilisé tel qu'écrit, 0 avec des points à revoir, 1 où le programme ne démarrera pas (code de sortie 2)." -
cas "--resultats|$classe_donnee|--texte" 2 "0 fichier(s), 0 exercice(s) lu(s)" -
cas "--resultats=$classe_donnee|--texte" 2 "Résultats de la classe : $classe_donnee" -
# No folder given: the one that resultats= names in the settings of the
# working directory, then a word when there is neither.
printf '[parametres]\r\nresultats=2e année\r\n' >"$classe/devireda.INI"
ancien=$(pwd)
cd "$classe" || exit 1
cas "--resultats|--texte" 2 "2e année" -
rm "$classe/devireda.INI"
cas "--resultats|--texte" 2 - "clé resultats"
cd "$ancien" || exit 1

[ "$echecs" -eq 0 ]
