#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests run it (CMake's emulator
# for the Windows build): `scripts/wine.sh prog.exe args...`.
#
# Wine leaves the variables whose names begin with QT_ out of a Windows
# program's environment; they are set again through a batch file, with the
# program's arguments quoted for cmd. The exit status is the program's.
# WINEPREFIX, WINEPATH and WINEDLLOVERRIDES come from the caller
# (scripts/windows.sh sets them).
set -euo pipefail
wine=${QV_WINE:-/usr/lib/wine/wine64}
programme=$1
shift

# A Unix path as Wine's drive Z: names it.
en_windows() {
  local chemin=$1
  case $chemin in /*) chemin="Z:$chemin" ;; esac
  printf '%s' "${chemin//\//\\}"
}
# An argument between quotes for a batch file ('%' doubled, so that cmd
# reads it as it is).
pour_cmd() {
  local texte=${1//%/%%}
  printf '"%s"' "$texte"
}

lot=$(mktemp --suffix=.bat)
trap 'rm -f "$lot"' EXIT
{
  printf '@echo off\r\n'
  while IFS='=' read -r nom valeur; do
    printf 'set "%s=%s"\r\n' "$nom" "${valeur//%/%%}"
  done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
  printf '%s' "$(pour_cmd "$(en_windows "$programme")")"
  for argument in "$@"; do printf ' %s' "$(pour_cmd "$argument")"; done
  printf '\r\nexit /b %%ERRORLEVEL%%\r\n'
} >"$lot"
"$wine" cmd /c "$(en_windows "$lot")"
