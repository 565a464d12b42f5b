#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests run it (CMake's emulator
# for the Windows build): `scripts/wine.sh prog.exe args...`.
#
# Wine keeps the variables whose names begin with QT_ out of a Windows
# program's environment, and hands WINEQT_X to it as QT_X: each QT_ variable
# is passed on that way. Wine starts the program itself, with no cmd.exe in
# between (a second process whose start and end Wine must manage, and which
# failed now and then under load with "ShellExecuteEx failed"). The exit
# status is the program's. WINEPREFIX, WINEPATH and WINEDLLOVERRIDES come
# from the caller (scripts/windows.sh sets them).
set -euo pipefail
wine=${QV_WINE:-/usr/lib/wine/wine64}
for nom in $(compgen -e); do
  case $nom in QT_*) export "WINE$nom=${!nom}" ;; esac
done
exec "$wine" "$@"
