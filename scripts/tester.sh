#!/usr/bin/env bash
# What CI runs (.ci/run), from a fresh clone: installs what is needed, checks
# the formatting and that the model compiles for Windows, then builds three
# things side by side:
#   build-asan/       every test and benchmark with clang, under
#                     AddressSanitizer and UndefinedBehaviorSanitizer: the
#                     whole suite runs there, and any report (memory fault,
#                     leak, undefined behaviour) fails it;
#   build-programme/  the program as it is shipped (GCC, -O2), its warnings
#                     as errors, then its options run with no display;
#   build-fuzz/       every fuzz target (scripts/fuzz.sh), each run a few
#                     seconds from its seed corpus, so that none rots.
# The first fault stops the run. The ordinary build of a developer, build/,
# is left alone.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"

etape() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }
journaux="$(mktemp -d)"
# A fault stops the run: what still runs in the background stops with it.
trap 'jobs -p | xargs -r kill 2>/dev/null; rm -rf "$journaux"' EXIT

# Runs "$@" in the background, its output kept in $journaux/$1.txt; $!
# is its process.
en_fond() {
  local nom=$1
  shift
  "$@" >"$journaux/$nom.txt" 2>&1 &
}
# Waits for the background job $2 named $1; shows its output, and stops the
# run if it failed.
attendre() {
  local statut=0
  wait "$2" || statut=$?
  cat "$journaux/$1.txt"
  if [ "$statut" -ne 0 ]; then
    echo "== échec : $1 (code $statut)" >&2
    exit "$statut"
  fi
}

etape "Format"
"$racine/scripts/verifier_format.sh"
"$racine/scripts/verifier_mingw.sh"

# Both builds keep line tables only (-g1): file and line of every frame of a
# report or a debugger, without the type and variable information that
# makes most of the objects' size and of the compiler's work. Both are unity
# builds (QV_UNITE): each target's files compiled in a few batches, which
# takes about a third of the time.
etape "Construction : essais sous les sanitizers, programme livré, cibles de fuzz"
# The program as shipped, and the fuzz targets, while the tests build: the
# three share the two processors, filling each other's waits (precompiled
# headers, links).
en_fond programme "$racine/scripts/construire.sh" --cible qv_routage_ip \
  "$racine/build-programme" -DQV_TESTS=OFF -DQV_BENCH=OFF -DQV_UNITE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
programme=$!
en_fond fuzz "$racine/scripts/fuzz.sh" --construire
fuzz=$!
# Clang builds the tests about twice as fast as GCC at -O0, and its
# sanitizers are those of the fuzz targets. Without optimisation: the checks
# need none.
CXX=clang++-14 "$racine/scripts/construire.sh" "$racine/build-asan" -DQV_SANITIZE=ON \
  -DQV_TESTS=ON -DQV_BENCH=ON -DQV_UNITE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
attendre programme "$programme"
attendre fuzz "$fuzz"

etape "Essais sous AddressSanitizer et UndefinedBehaviorSanitizer"
# The fuzz targets' short runs, one processor, beside the suite.
en_fond fuzz "$racine/scripts/fuzz.sh" "${QV_FUZZ_SECONDES:-5}"
fuzz=$!
(
  cd "$racine/build-asan"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$racine/tests/sanitizers/lsan.supp:print_suppressions=0"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
)

etape "Le programme livré, sans écran"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  sh "$racine/tests/options_sans_affichage.sh" "$racine/build-programme/qv_routage_ip" \
  "$racine/examples"

etape "Fuzz"
attendre fuzz "$fuzz"
etape "Fini"
