# A private X display for the scripts that take pictures or measure start-up.
# Sourced, not run:
#
#   . "$racine/scripts/xvfb.sh"
#   a_la_sortie 'rm -rf "$dossier"'   # more clean-up, run at exit in order
#   xvfb_demarrer 1280x1024x24        # exports DISPLAY
#
# Xvfb picks a free display itself (-displayfd) and says its number once it
# accepts clients, so two scripts never fight over one display and nothing
# waits a guessed second. At exit, whatever the reason, the server is stopped
# and the clean-up commands run.

# The display, the window manager and the tools the scripts use with it.
"$(dirname "${BASH_SOURCE[0]}")/installer.sh" outils

_xvfb_pid=""
_a_la_sortie=()

a_la_sortie() { _a_la_sortie+=("$1"); }

_xvfb_sortie() {
  local commande
  for commande in "${_a_la_sortie[@]}"; do eval "$commande" || true; done
  if [ -n "$_xvfb_pid" ]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
  fi
}
trap _xvfb_sortie EXIT

# xvfb_demarrer [WxHxD]: starts Xvfb with one screen of that size (default
# 1280x1024x24), waits until it answers, and exports DISPLAY.
xvfb_demarrer() {
  local ecran="${1:-1280x1024x24}" numero="" fichier
  fichier="$(mktemp)"
  a_la_sortie "rm -f '$fichier'"
  Xvfb -displayfd 9 -screen 0 "$ecran" -nolisten tcp 9>"$fichier" >/dev/null 2>&1 &
  _xvfb_pid=$!
  for _ in $(seq 200); do
    numero="$(tr -dc '0-9' <"$fichier")"
    [ -n "$numero" ] && break
    if ! kill -0 "$_xvfb_pid" 2>/dev/null; then
      echo "Xvfb n'a pas démarré" >&2
      return 1
    fi
    sleep 0.05
  done
  if [ -z "$numero" ]; then
    echo "Xvfb n'a donné aucun numéro d'affichage en 10 s" >&2
    return 1
  fi
  export DISPLAY=":$numero"
  # The number comes when the server listens; one round trip proves it serves.
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb ne répond pas sur $DISPLAY" >&2
  return 1
}
