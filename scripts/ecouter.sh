#!/usr/bin/env bash
# What a blind student hears: runs the program with the Orca screen reader,
# in French, on a private X display with a window manager, plays keys and
# prints what Orca said after each one.
#
#   scripts/ecouter.sh                  the default list (scripts/ecouter.py)
#   scripts/ecouter.sh Tab Right alt    these keys, as xdotool names them
#   scripts/ecouter.sh --verifier       the default list, and exit 1 if Orca
#                                       left out what it must say
#   scripts/ecouter.sh --exercice [--verifier]
#                                       a whole exercise instead (Host 1 to
#                                       Host 4, a mistake at each router),
#                                       the series cut to that one exercise
#                                       so that its end is heard too
#
# Everything is private to this run: Xvfb (scripts/xvfb.sh), openbox, a
# session bus with the accessibility bus, speech-dispatcher with espeak-ng
# writing its sound to libao's null driver (no sound device needed), Orca
# with its own settings folder and its debug log (kept in the log folder
# printed at the end when QV_ECOUTER_GARDER=1). Needs the tools of
# `scripts/installer.sh outils`; exits 77 (skipped) when Orca is not installed.
# PROGRAMME names another build of the program; QV_ECOUTER_PARAMETRES adds
# a line to [parametres] (QV_ECOUTER_PARAMETRES=explications=1).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="${PROGRAMME:-$racine/build/qv_routage_ip}"

for outil in orca speech-dispatcher espeak-ng openbox xdotool xset Xvfb dbus-run-session; do
  if ! command -v "$outil" >/dev/null; then
    echo "ecouter.sh : $outil manque (scripts/installer.sh outils l'installe)" >&2
    exit 77
  fi
done
[ -x "$programme" ] || "$racine/scripts/construire.sh" --cible qv_routage_ip >/dev/null

travail="$(mktemp -d)"
. "$racine/scripts/xvfb.sh"
if [ "${QV_ECOUTER_GARDER:-0}" = 1 ]; then
  a_la_sortie "echo \"Journaux : $travail\" >&2"
else
  a_la_sortie "rm -rf '$travail'"
fi
xvfb_demarrer 1280x1024x24
# No key repeats: on a busy machine a key held a little too long would act
# twice.
xset r off

# French for the program and for Orca; made in a private folder when the
# system has no such locale (no root needed).
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  mkdir -p "$travail/locales"
  localedef -i fr_FR -f UTF-8 "$travail/locales/fr_FR.UTF-8" 2>/dev/null || true
  export LOCPATH="$travail/locales"
fi
francais=(LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8)

# A home of its own: Orca's settings, libao's driver, speech-dispatcher's
# configuration and sockets.
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run" XDG_CONFIG_HOME="$travail/maison/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$travail/orca"
chmod 700 "$XDG_RUNTIME_DIR"
echo "default_driver=null" >"$HOME/.libao"
cp -r /etc/speech-dispatcher "$travail/speechd"
cat >>"$travail/speechd/speechd.conf" <<'FIN'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
FIN
export SPEECHD_ADDRESS="unix_socket:$travail/speechd.sock"

cp -r "$racine/examples/." "$travail/"
# QV_ECOUTER_PARAMETRES="explications=1": one more line in [parametres] of
# the copied settings, to hear a mode the examples leave off.
if [ -n "${QV_ECOUTER_PARAMETRES:-}" ]; then
  sed -i "/^\[parametres\]/a ${QV_ECOUTER_PARAMETRES}\r" "$travail/devireda.INI"
fi
for argument in "$@"; do
  if [ "$argument" = --exercice ]; then
    { head -n 1 "$racine/examples/questions/routexos.qv"; printf 'FIN\r\n'; } \
      >"$travail/questions/routexos.qv"
  fi
done
journal="$travail/orca.log"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export GTK_MODULES=gail:atk-bridge
set +e
# The session's own chatter goes to its log; what the listening says
# reaches the terminal.
exec 3>&2
env "${francais[@]}" dbus-run-session -- bash -c '
  set -u
  travail="$1" programme="$2" journal="$3" aide="$4"; shift 4
  pids=()
  openbox --sm-disable >"$travail/openbox.log" 2>&1 &
  pids+=($!)
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$travail/atspi.log" 2>&1 &
  pids+=($!)
  speech-dispatcher --run-single --config-dir "$travail/speechd" \
    --communication-method unix_socket --socket-path "$travail/speechd.sock" \
    --timeout 0 --log-dir "$travail" >"$travail/speechd.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$travail/speechd.sock" ] && break; sleep 0.1; done
  /usr/bin/python3 "$aide" orca "$journal" --user-prefs="$travail/orca" >"$travail/orca.out" 2>&1 &
  pids+=($!)
  # The program comes once Orca listens (it says so), as when a student
  # starts it with the screen reader running.
  for _ in $(seq 300); do grep -q "SPEECH OUTPUT" "$journal" 2>/dev/null && break; sleep 0.1; done
  (cd "$travail" && exec "$programme" >"$travail/programme.log" 2>&1) &
  prog=$!
  /usr/bin/python3 "$aide" jouer "$journal" "$@" 2>&3
  statut=$?
  kill "$prog" 2>/dev/null
  wait "$prog" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  exit "$statut"
' _ "$travail" "$programme" "$journal" "$racine/scripts/ecouter.py" "$@" 2>"$travail/session.log"
statut=$?
set -e
exit "$statut"
