#!/usr/bin/env bash
# Makes the Windows program on Debian 12: cross-builds Qt's qtbase (once, kept
# in a cache folder), then the program and its tests with MinGW-w64, runs the
# whole test suite under Wine, and packs a portable zip and an installer.
#
#   scripts/windows.sh            everything (as root, or a user with sudo)
#   scripts/windows.sh qt         only the Windows Qt (into the cache)
#   scripts/windows.sh captures   then, once everything is made: pictures of
#                                 the real program under Wine at 1x and 2x
#                                 (build-windows/captures/) and its start-up
#                                 against a bare Qt window
#   scripts/windows.sh demarrage  then: only that start-up measurement
#
# QV_CACHE_WINDOWS moves the cache folder (default ~/.cache/qv-routage-ip/windows);
# QV_BUILD_WINDOWS moves the program's build folder (default build-windows in
# the repository). Qt's build takes 25 to 60 minutes; later runs reuse it.
set -euo pipefail

depot=$(cd "$(dirname "$0")/.." && pwd)
cache=${QV_CACHE_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/qv-routage-ip/windows}
construction=${QV_BUILD_WINDOWS:-$depot/build-windows}
qt_version=6.4.2
qt=$cache/qt-$qt_version-mingw
etape=${1:-tout}
mkdir -p "$cache"

if [ "$(id -u)" -eq 0 ]; then sudo_si_besoin=(); else sudo_si_besoin=(sudo); fi

# --- Packages ---------------------------------------------------------------
paquets=(
  g++-mingw-w64-x86-64-posix wine64 nsis cmake ninja-build dpkg-dev xz-utils
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgtest-dev
  xvfb xauth x11-utils openbox imagemagick zip unzip xdotool binutils fonts-dejavu-extra
  fonts-wine
)
manquants=()
for paquet in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$paquet")
  fi
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  "${sudo_si_besoin[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${manquants[@]}"
fi

# --- Qt for Windows, cross-built from Debian's own qtbase source -------------
# The feature set is what the program and its tests use: Core, Gui, Widgets,
# Test, the Windows platform plugin and styles. Debian's repacked source has
# no src/3rdparty/wintab, hence no tablet events; -DINPUT_opengl=no is what
# `configure -no-opengl` does (FEATURE_opengl=OFF alone leaves the dynamic
# OpenGL of the Windows plugin on). Changing this list rebuilds Qt.
options_qt=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_pkg_config=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON
)
empreinte=$(printf '%s\n' "$qt_version" "${options_qt[@]}" | cat - "$depot/cmake/mingw-w64.cmake" | sha256sum | cut -c1-16)

qt_source() {
  # A private apt configuration under the cache: Debian 12's source entry,
  # its own lists, never the machine's sources.
  local apt=$cache/apt
  mkdir -p "$apt/sources.list.d" "$apt/etat/lists/partial" "$apt/cache/archives/partial" "$cache/source"
  cat > "$apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
SOURCES
  cat > "$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State "$apt/etat";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
CONF
  if [ ! -f "$cache/source/qtbase/CMakeLists.txt" ]; then
    echo "== Source de qtbase (paquet Debian qt6-base)"
    (
      cd "$cache/source"
      export APT_CONFIG=$apt/apt.conf
      apt-get -q update
      rm -rf qt6-base-* qt6-base_*
      apt-get -q source qt6-base
      mv qt6-base-"$qt_version"*/ qtbase.tmp
      grep -q "$qt_version" qtbase.tmp/.cmake.conf
      mv qtbase.tmp qtbase
    )
  fi
}

qt_construire() {
  if [ -f "$qt/.qv-$empreinte" ]; then
    echo "== Qt $qt_version pour Windows : déjà dans $qt"
    return
  fi
  qt_source
  echo "== Construction de Qt $qt_version pour Windows (25 à 60 min)"
  local b=$cache/build-qt
  rm -rf "$b" "$qt"
  cmake -S "$cache/source/qtbase" -B "$b" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$depot/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$qt" "${options_qt[@]}"
  nice -n 5 ninja -C "$b" -j"${QV_JOBS:-2}"
  cmake --install "$b"
  touch "$qt/.qv-$empreinte"
  rm -rf "$b"
}

qt_construire
if [ "$etape" = qt ]; then exit 0; fi


# --- GoogleTest for Windows, from Debian's libgtest-dev sources -------------
gtest=$cache/googletest-mingw
gtest_construire() {
  local version
  version=$(dpkg-query -W -f='${Version}' libgtest-dev)
  if [ -f "$gtest/.qv-$version" ]; then return; fi
  echo "== GoogleTest $version pour Windows"
  rm -rf "$cache/build-googletest" "$gtest"
  cmake -S /usr/src/googletest -B "$cache/build-googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$depot/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" -Dgtest_disable_pthreads=OFF >/dev/null
  nice -n 5 ninja -C "$cache/build-googletest" -j"${QV_JOBS:-2}" >/dev/null
  cmake --install "$cache/build-googletest" >/dev/null
  rm -rf "$cache/build-googletest"
  touch "$gtest/.qv-$version"
}
gtest_construire

# --- Wine: its own prefix under the cache, Windows 10, no offer to download
# its .NET or browser parts, and no menu builder: the shortcuts the installer
# makes stay in the prefix, never in the build machine's own menus
# (~/.local/share/applications/wine, ~/.config/menus) -------------------------
export WINEPREFIX=$cache/wine
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
export QV_WINE=$wine
mingw_bin=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
windows_de() { local c=$1; printf 'Z:%s' "${c//\//\\}"; }
export WINEPATH="$(windows_de "$qt/bin");$(windows_de "${mingw_bin[0]}");$(windows_de "${mingw_bin[1]}")"
if [ ! -f "$WINEPREFIX/.qv-win10" ]; then
  echo "== Préfixe Wine ($WINEPREFIX)"
  "$wine" wineboot -i >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
  "$wine" winecfg -v win10 >/dev/null 2>&1 || true
  "$wine" winecfg -v 2>/dev/null | grep -q win10
  touch "$WINEPREFIX/.qv-win10"
fi
# The menu builder off in the prefix itself too, for whatever runs in it
# without this script's environment.
"$wine" reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f \
  >/dev/null 2>&1
# Wine's own Tahoma (fonts-wine), the face that Windows' dialog font "MS Shell
# Dlg" stands for, in the prefix's font folder: this Wine does not find it in
# its data folder, and message boxes fell back to a serif face. On Windows
# the program gets the system's font.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -u /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"
# One Wine server for the whole run: each program starts in a fraction of a
# second instead of waiting for a new server.
/usr/lib/wine/wineserver -p 2>/dev/null || true
if [ "$etape" = captures ] || [ "$etape" = demarrage ]; then
  export QV_RACINES="$qt;$gtest"
  if [ "$etape" = demarrage ]; then export QV_DEMARRAGE_SEUL=1; fi
  exec "$depot/packaging/windows/captures.sh" "$construction"
fi

# --- The program and its tests, cross-built ---------------------------------
# At -O2, as on Linux: GCC 12's -O3 reports false string overflows in the
# standard library's inlined code.
echo "== Construction du programme pour Windows ($construction)"
mkdir -p "$construction"
# The icon, drawn from data/qv-routage-ip.svg (ImageMagick here reads no SVG).
convert -size 256x256 xc:none \
  -draw "scale 4,4 fill '#2e8b3d' stroke '#14471d' stroke-width 2 roundrectangle 4,4 60,60 10,10" \
  -draw "scale 4,4 fill white stroke none path 'M32 9 l9 10 h-6 v9 h-6 v-9 h-6 z' \
         path 'M32 55 l-9 -10 h6 v-9 h6 v9 h6 z' path 'M9 32 l10 -9 v6 h9 v6 h-9 v6 z' \
         path 'M55 32 l-10 9 v-6 h-9 v-6 h9 v-6 z' fill '#c8c8c8' circle 32,32 36,32" \
  -define icon:auto-resize=256,64,48,32,16 "$construction/qv-routage-ip.ico"
lanceur=()
if command -v ccache >/dev/null; then lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
QV_RACINES_WINDOWS="$qt;$gtest" cmake -S "$depot" -B "$construction" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$depot/cmake/mingw-w64.cmake" -DQV_RACINES_WINDOWS="$qt;$gtest" \
  -DCMAKE_PREFIX_PATH="$qt;$gtest" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQV_WERROR=ON -DQV_TESTS=ON -DQV_BENCH=OFF -DQV_INSTALLABLE=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$depot/scripts/wine.sh" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST "${lanceur[@]}" >/dev/null
nice -n 5 cmake --build "$construction" -j"${QV_JOBS:-2}"

# --- The whole ordinary suite under Wine; the first failure stops it --------
# Wine runs its programs on a display of its own (Xvfb) with a window
# manager (openbox): without one, Wine waits at every window it closes.
# One Wine server, started afresh on that display and kept for the whole run,
# serves every test. A test that hangs is stopped after 120 s.
# The display serves the tries of the zip and of the installer below too.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
. "$depot/scripts/xvfb.sh"
xvfb_demarrer 1280x1024x24
openbox >/dev/null 2>&1 &
openbox_pid=$!
a_la_sortie "kill $openbox_pid 2>/dev/null; /usr/lib/wine/wineserver -k 2>/dev/null"
/usr/lib/wine/wineserver -p
# Wine's own services start with the first program: once here, so that no
# test's time limit pays for them.
"$wine" cmd /c ver >/dev/null
if [ "${QV_SANS_ESSAIS:-0}" != 1 ]; then
  echo "== Essais sous Wine"
  # Qt's messages on standard error rather than in the debugger's log.
  export QT_FORCE_STDERR_LOGGING=1
  # Offscreen, the Windows Qt reads its fonts from one folder and ignores the
  # system's. Given the font the Linux tests get from fontconfig, the tests
  # measure the same texts in the same widths. Of the proportional faces only
  # the condensed ones: this font database files them under "DejaVu Sans"
  # (their style being "Condensed"), where the wide faces would be picked
  # before them. The fixed-width one for the address fields.
  polices=$cache/polices-essais
  rm -rf "$polices"
  mkdir -p "$polices"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed*.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono*.ttf "$polices/"
  export QT_QPA_FONTDIR="Z:$polices"
  debut_essais=$(date +%s)
  (cd "$construction" && ctest --output-on-failure --stop-on-failure --timeout 120 \
    --parallel "${QV_JOBS:-2}" --output-junit essais-wine.xml) | tee "$construction/essais-wine.txt"
  echo "Essais sous Wine : $(($(date +%s) - debut_essais)) s (liste : $construction/essais-wine.xml)"
  unset QT_FORCE_STDERR_LOGGING QT_QPA_FONTDIR
fi

# --- The portable folder, its zip and the installer -------------------------
version=$(sed -n 's/^project(qv_routage_ip VERSION \([0-9.]*\).*/\1/p' "$depot/CMakeLists.txt")
nom=qv-routage-ip-$version-windows-x64
sortie=${QV_SORTIE_WINDOWS:-$depot}
dossier=$construction/paquet/$nom
echo "== Dossier portable $nom"
rm -rf "$construction/paquet"
mkdir -p "$dossier/platforms" "$dossier/styles" "$dossier/translations"
cp "$construction/qv_routage_ip.exe" "$construction/qv_routage_ip.com" "$dossier/"
cp "$qt/plugins/platforms/qwindows.dll" "$dossier/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dossier/styles/"
cp /usr/share/qt6/translations/qtbase_fr.qm "$dossier/translations/"
# Qt finds its plugins beside the program and its catalogue under
# translations/, wherever the folder is put.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$dossier/qt.conf"

# The libraries the program and its plugins load, and no others: each DLL
# they name that Qt or MinGW provides (the system's own are on every PC).
dll_de() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
a_voir=("$dossier"/*.exe "$dossier"/*.com "$dossier"/platforms/*.dll "$dossier"/styles/*.dll)
while [ ${#a_voir[@]} -gt 0 ]; do
  fichier=${a_voir[0]}
  a_voir=("${a_voir[@]:1}")
  while read -r dll; do
    [ -n "$dll" ] && [ ! -e "$dossier/$dll" ] || continue
    for lieu in "$qt/bin" "${mingw_bin[@]}"; do
      if [ -f "$lieu/$dll" ]; then
        cp "$lieu/$dll" "$dossier/"
        a_voir+=("$dossier/$dll")
        break
      fi
    done
  done < <(dll_de "$fichier")
done
x86_64-w64-mingw32-strip --strip-unneeded "$dossier"/*.exe "$dossier"/*.com "$dossier"/*.dll \
  "$dossier"/platforms/*.dll "$dossier"/styles/*.dll

# The face the windows are designed in (the program loads what polices\
# holds): each window has there the size it has on Linux, whatever fonts
# the PC has. Bold is drawn from its own face; italic is slanted by Qt.
mkdir -p "$dossier/polices"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf "$dossier/polices/"
# The example folder, the guide and the licences, in Windows text form.
cp -r "$depot/examples" "$dossier/exemples"
# Settings beside the program: a double-click on qv_routage_ip.exe (which
# Windows starts in its own folder) opens on the examples' series. The
# examples' own settings, their questions= pointing into exemples\, after a
# word for whoever opens the file (UTF-8 with its mark, as Notepad reads it).
{
  printf '\xEF\xBB\xBF'
  printf '; Réglages du dossier du programme : un double clic sur qv_routage_ip.exe\r\n'
  printf '; démarre sur la série d’exemples (exemples\\questions). Chaque classe a son\r\n'
  printf '; propre dossier et ses propres réglages : voir LISEZMOI.txt.\r\n'
  sed 's/\r$//; s/^questions=questions$/questions=exemples\\questions/; s/$/\r/' \
    "$depot/examples/devireda.INI"
} >"$dossier/devireda.INI"
grep -q '^questions=exemples\\questions' "$dossier/devireda.INI" || {
  echo "windows.sh : les réglages du dossier du programme ne nomment pas la série d'exemples" >&2
  exit 1
}
mkdir -p "$dossier/documentation" "$dossier/licences"
cp -r "$depot/docs/." "$dossier/documentation/"
# The guide as a web page, where F1 looks for it (documentation\ beside the
# program), its pictures beside it.
cp "$construction/docs/guide-enseignant.html" "$dossier/documentation/"
# A shipped program names no folder of the build machine.
if strings -el "$dossier/qv_routage_ip.exe" | grep -qF "$construction"; then
  echo "windows.sh : le programme nomme un dossier de sa construction" >&2
  exit 1
fi
cp "$depot/data/copyright" "$dossier/licences/qv-routage-ip.txt"
cp "$cache/source/qtbase/LICENSES/LGPL-3.0-only.txt" "$dossier/licences/Qt-LGPL-3.0.txt"
cp "$cache/source/qtbase/LICENSES/GPL-3.0-only.txt" "$dossier/licences/GPL-3.0.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$dossier/licences/MinGW-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dossier/licences/GCC-runtime.txt"
for licence in /usr/share/doc/fonts-dejavu-extra/copyright /usr/share/doc/fonts-dejavu-core/copyright; do
  if [ -f "$licence" ]; then
    cp "$licence" "$dossier/licences/DejaVu.txt"
    break
  fi
done
[ -f "$dossier/licences/DejaVu.txt" ] || {
  echo "windows.sh : licence des polices DejaVu introuvable" >&2
  exit 1
}
# With a byte-order mark, so that every Notepad reads its accents as UTF-8.
{ printf '\xEF\xBB\xBF'; cat "$depot/packaging/windows/LISEZMOI.txt"; } >"$dossier/LISEZMOI.txt"
sed -i 's/$/\r/' "$dossier/LISEZMOI.txt" "$dossier"/licences/*.txt

rm -f "$sortie/$nom.zip"
(cd "$construction/paquet" && zip -qr9X "$sortie/$nom.zip" "$nom")

# --- The zip, unpacked and opened as most people first do -------------------
echo "== Essai du zip sous Wine"
# The first visible window whose name matches, within $2 seconds (60).
fenetre() {
  local id="" fin_=$((SECONDS + ${2:-60}))
  while [ -z "$id" ] && [ "$SECONDS" -lt "$fin_" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] && echo "$id"
}
# Ends a program the script started, if it still runs.
arreter() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# A Windows path of the prefix (C:\...) or of the machine (Z:\...) as a path here.
unix_de() {
  local c=$1
  case $c in
    [Cc]:*) c=$WINEPREFIX/drive_c${c:2} ;;
    [Zz]:*) c=${c:2} ;;
  esac
  printf '%s' "${c//\\//}"
}
# The guide that --help names (Windows): its path, as a path here.
guide_nomme() {
  unix_de "$(tr -d '\r' | sed -n "s/^Le guide de l'enseignant : \(.*\) (touche F1.*$/\1/p")"
}
deballe=$construction/zip-essai/$nom
rm -rf "$construction/zip-essai"
mkdir -p "$construction/zip-essai"
unzip -q "$sortie/$nom.zip" -d "$construction/zip-essai"
(
  unset WINEPATH # the folder alone: a missing DLL shows here
  cd "$deballe"
  # The folder checks itself: the settings beside the program, the
  # examples' series found.
  "$wine" "$(windows_de "$deballe/qv_routage_ip.com")" --verifier >"$construction/verifier_zip.txt" &&
    grep -q "exemples.questions : trouvé" "$construction/verifier_zip.txt" &&
    grep -q "Bilan : tout est utilisé tel qu'écrit (code de sortie 0)" \
      "$construction/verifier_zip.txt"
) || {
  cat "$construction/verifier_zip.txt"
  echo "windows.sh : le dossier du zip ne se vérifie pas sur la série d'exemples" >&2
  exit 1
}
# F1's guide, with its pictures, where --help says it is.
guide=$(cd "$deballe" && unset WINEPATH && "$wine" "$(windows_de "$deballe/qv_routage_ip.com")" --help | guide_nomme)
[ "$guide" = "$deballe/documentation/guide-enseignant.html" ] && [ -f "$guide" ] &&
  [ -f "$(dirname "$guide")/captures/routeur.png" ] || {
  echo "windows.sh : pas de guide là où --help le nomme dans le zip (« $guide »)" >&2
  exit 1
}
# A double-click: Windows starts the program in its own folder. The main
# window opens (not the box « DEvireda.ini non trouvé sur ... »).
(cd "$deballe" && unset WINEPATH && exec "$wine" "$(windows_de "$deballe/qv_routage_ip.exe")" \
  >/dev/null 2>&1) &
programme=$!
if ! fenetre Vozodivoz 60 >/dev/null; then
  import -window root "$construction/zip-essai.png" 2>/dev/null || true
  arreter "$programme"
  echo "windows.sh : un double clic dans le zip n'ouvre pas la fenêtre principale" \
    "(écran : $construction/zip-essai.png)" >&2
  exit 1
fi
arreter "$programme"
echo "Zip : vérifié, guide trouvé, double clic sur la série d'exemples : correct"
echo "== Programme d'installation"
# The installer's lists of files, from the portable folder: each file
# installed is named, and removed by name at uninstall, so that nothing else
# of the folder chosen is ever touched.
listes=$construction/paquet/listes
mkdir -p "$listes"
(
  cd "$dossier"
  find . -type d | sort | while read -r d; do
    printf 'SetOutPath "$INSTDIR%s"\n' "$(echo "${d#.}" | tr / '\\')"
    find "$d" -maxdepth 1 -type f | sort | while read -r f; do
      printf 'File "%s"\n' "$dossier/${f#./}"
    done
  done >"$listes/installer.nsh"
  {
    find . -type f | sort | while read -r f; do
      printf 'Delete "$INSTDIR\\%s"\n' "$(echo "${f#./}" | tr / '\\')"
    done
    find . -mindepth 1 -type d | sort -r | while read -r d; do
      printf 'RMDir "$INSTDIR\\%s"\n' "$(echo "${d#./}" | tr / '\\')"
    done
  } >"$listes/desinstaller.nsh"
)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DDOSSIER="$dossier" -DLISTES="$listes" \
  -DICONE="$construction/qv-routage-ip.ico" -DSORTIE="$sortie/qv-routage-ip-$version-setup.exe" \
  -DTAILLE_KO="$(du -sk "$dossier" | cut -f1)" "$depot/packaging/windows/installateur.nsi"
ls -l "$sortie/$nom.zip" "$sortie/qv-routage-ip-$version-setup.exe"

# --- The installer, tried under Wine as a school's IT staff would use it -----
echo "== Essai du programme d'installation sous Wine"
installe="$WINEPREFIX/drive_c/Program Files/QV routage IP"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
raccourci="$menu/QV routage IP.lnk"
raccourci_resultats="$menu/QV routage IP — résultats.lnk"
# What is in the build machine's own menus before: Wine's menu builder is
# off, so nothing may come there.
menus_de_la_machine() {
  { find "$HOME/.local/share/applications/wine" "$HOME/.config/menus" -type f 2>/dev/null || true; } |
    sort | xargs -r md5sum
}
menus_avant=$(menus_de_la_machine)
# The prefix is this script's own: Qt's shared key of its file dialogs left
# by an earlier run goes, so that the check below sees only this run's.
"$wine" reg delete 'HKCU\Software\QtProject' /f >/dev/null 2>&1 || true
# Twice: the second goes over the first as a new version goes over an old
# one (the one in place uninstalled first), and must leave a whole program.
for _ in 1 2; do
  (unset WINEPATH; "$wine" "$(windows_de "$sortie/qv-routage-ip-$version-setup.exe")" /S)
done
[ -f "$installe/qv_routage_ip.exe" ] && [ -f "$raccourci" ] && [ -f "$raccourci_resultats" ] || {
  echo "windows.sh : l'installation silencieuse n'a rien installé" >&2
  exit 1
}
# The shortcut starts the program in the installed examples folder. Each
# path in a shortcut follows its length in one UTF-16 unit, which `strings`
# may read as a character of the line.
strings -el "$raccourci" | grep -q '^.\?C:\\Program Files\\QV routage IP\\exemples$' || {
  echo "windows.sh : le raccourci ne démarre pas dans le dossier des exemples" >&2
  exit 1
}
strings -el "$raccourci_resultats" | grep -q -- '--resultats' || {
  echo "windows.sh : le raccourci des résultats n'ouvre pas la fenêtre des résultats" >&2
  exit 1
}
# The installed program, run from there with nothing but what it installed,
# checks the examples: exit 0, all lines used.
(
  unset WINEPATH
  cd "$installe/exemples"
  "$wine" 'C:\Program Files\QV routage IP\qv_routage_ip.com' --verifier >"$construction/verifier_installe.txt"
) || {
  cat "$construction/verifier_installe.txt"
  echo "windows.sh : --verifier du programme installé a échoué" >&2
  exit 1
}
grep -q "Bilan : tout est utilisé tel qu'écrit (code de sortie 0)" "$construction/verifier_installe.txt"
# F1's guide, with its pictures, beside the installed program, where its
# --help names it.
guide=$(unset WINEPATH && "$wine" 'C:\Program Files\QV routage IP\qv_routage_ip.com' --help | guide_nomme)
[ "$guide" = "$installe/documentation/guide-enseignant.html" ] && [ -f "$guide" ] &&
  [ -f "$(dirname "$guide")/captures/routeur.png" ] || {
  echo "windows.sh : pas de guide à côté du programme installé (« $guide »)" >&2
  exit 1
}
# The results shortcut as the teacher uses it, in the examples (no
# resultats= there): the folder chooser opens, and is closed.
(
  unset WINEPATH
  cd "$installe/exemples"
  exec "$wine" 'C:\Program Files\QV routage IP\qv_routage_ip.exe' --resultats >/dev/null 2>&1
) &
programme=$!
# (Wine's folder chooser keeps its own title, « Select Folder ».)
choix=$(fenetre "^(Dossier des r|Select Folder)" 60) || {
  arreter "$programme"
  echo "windows.sh : le raccourci des résultats n'a pas ouvert le choix du dossier" >&2
  exit 1
}
xdotool windowactivate --sync "$choix" key Escape 2>/dev/null || xdotool key Escape
for _ in $(seq 40); do kill -0 "$programme" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$programme" 2>/dev/null; then
  arreter "$programme"
  echo "windows.sh : le programme des résultats ne s'est pas fermé avec le choix du dossier" >&2
  exit 1
fi
wait "$programme" || true
"$wine" "C:\\Program Files\\QV routage IP\\desinstaller.exe" /S
for _ in $(seq 30); do [ -e "$installe" ] || break; sleep 1; done
# No file, no shortcut, no key of the program: its uninstall entry, a key
# of its own in either hive, Qt's key of its file dialogs (in the account
# that used the results shortcut's chooser).
cles_laissees=()
for cle in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QV routage IP' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QV routage IP' \
  'HKLM\Software\QV routage IP' 'HKCU\Software\QV routage IP' \
  'HKLM\Software\QV_routage_IP' 'HKCU\Software\QV_routage_IP' 'HKCU\Software\QtProject'; do
  if "$wine" reg query "$cle" >/dev/null 2>&1; then cles_laissees+=("$cle"); fi
done
if [ -e "$installe" ] || [ -e "$raccourci" ] || [ -e "$raccourci_resultats" ] ||
  [ ${#cles_laissees[@]} -gt 0 ]; then
  echo "windows.sh : la désinstallation silencieuse a laissé des traces" >&2
  find "$installe" "$raccourci" "$raccourci_resultats" 2>/dev/null >&2 || true
  printf '  %s\n' "${cles_laissees[@]}" >&2
  exit 1
fi
if [ "$(menus_de_la_machine)" != "$menus_avant" ]; then
  echo "windows.sh : des entrées de menu de Wine sont arrivées dans ~/.local/share/applications/wine" \
    "ou ~/.config/menus" >&2
  exit 1
fi
echo "Installation, guide, résultats, vérification des exemples et désinstallation silencieuses : correctes"
/usr/lib/wine/wineserver -k || true
echo "== Fini : $sortie/$nom.zip et $sortie/qv-routage-ip-$version-setup.exe"
