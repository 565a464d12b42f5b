#!/usr/bin/env bash
# What CI runs (.ci/run), from a fresh clone: installs what is needed, checks
# the formatting, builds everything and runs every test, headless; builds
# every fuzz target and runs each a few seconds on its corpus; then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-asan/) and runs every test there too. The first fault stops the run.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer.sh"

etape() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }

etape "Format"
"$racine/scripts/verifier_format.sh"
"$racine/scripts/verifier_mingw.sh"

# 1. The ordinary build and tests.
# Both builds keep line tables only (-g1) for their stack traces and
# debuggers: file and line of every frame, without the full type and
# variable information that makes most of the objects' size. Warnings and
# sanitizer checks do not depend on it; compiling and linking take less.
etape "Construction"
"$racine/scripts/construire.sh" "$racine/build" -DQV_TESTS=ON -DQV_BENCH=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
etape "Essais"
(cd "$racine/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

# 2. Every fuzz target, built and run briefly from its seed corpus, so that
# none rots: a regression run, not a search (scripts/fuzz.sh 600 searches).
etape "Fuzz"
"$racine/scripts/fuzz.sh" "${QV_FUZZ_SECONDES:-5}"

# 3. The same tests under the sanitizers: any report (memory fault, leak,
# undefined behaviour) fails the run at once, with its stack. Leaks inside
# system libraries are listed in tests/sanitizers/lsan.supp. Built without
# optimisation: it compiles twice as fast, and the checks need none.
etape "Construction sous AddressSanitizer et UndefinedBehaviorSanitizer"
"$racine/scripts/construire.sh" "$racine/build-asan" -DQV_SANITIZE=ON -DQV_TESTS=ON \
  -DQV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
etape "Essais sous les sanitizers"
cd "$racine/build-asan"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:print_stacktrace=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$racine/tests/sanitizers/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
etape "Fini"
