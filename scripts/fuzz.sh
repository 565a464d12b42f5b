#!/usr/bin/env bash
# Fuzzes the model with libFuzzer (clang 14, with AddressSanitizer and
# UndefinedBehaviorSanitizer, integer checks included).
#
#   scripts/fuzz.sh 60                 each target for 60 seconds
#   scripts/fuzz.sh -runs=1000000      each target for a million inputs
#   scripts/fuzz.sh 600 exercices      one target only
#   scripts/fuzz.sh --liste            the targets' names
#   scripts/fuzz.sh --construire       builds every target, runs none
#
# The targets are the fuzz_<name> executables that fuzz/CMakeLists.txt
# defines (fuzz/fuzz_<name>.cpp); every one of them unless named: today
# `ini` the settings reader, `parametres` the start-up step from a settings
# file (and an exercise file) to the topology, `exercices` the exercise file
# reader, `eleve` a student's gestures on the model from the settings to the
# end of the exercises. Each replays its seed corpus fuzz/corpus/<name>/
# (kept in the repository), then grows a working corpus in
# build-fuzz/corpus/<name>/ (not kept). A fault stops the script: the input
# that shows it is written to build-fuzz/artefacts/ and can be replayed with
# `build-fuzz/fuzz_<name> <file>`. Once understood, it becomes a small case
# of the model's tests (tests/model/). CI runs each target a few seconds
# (scripts/tester.sh), so that none stops building.
# Needs clang-14, libclang-rt-14-dev, cmake and ninja (scripts/installer.sh).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$racine/build-fuzz"

if [[ $# -lt 1 ]]; then
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
borne="$1"
shift
if [[ "$borne" =~ ^[0-9]+$ ]]; then
  limite=(-max_total_time="$borne")
elif [[ "$borne" =~ ^-runs=[0-9]+$ ]]; then
  limite=("$borne")
elif [[ "$borne" != --liste && "$borne" != --construire ]]; then
  echo "fuzz.sh: borne inconnue « $borne » (un nombre de secondes, ou -runs=N)" >&2
  exit 2
fi

CXX="${CXX:-clang++-14}" cmake -S "$racine/fuzz" -B "$dossier" -G Ninja >/dev/null
# Every executable the fuzz project defines, as its build files list them.
mapfile -t toutes < <(ninja -C "$dossier" -t targets all |
  sed -n 's/^fuzz_\([A-Za-z0-9_]*\): CXX_EXECUTABLE_LINKER.*/\1/p' | sort)
if [[ "$borne" == --liste ]]; then
  printf '%s\n' "${toutes[@]}"
  exit 0
fi
cibles=("$@")
[[ ${#cibles[@]} -gt 0 ]] || cibles=("${toutes[@]}")
cmake --build "$dossier" --parallel "$(nproc)" $(printf -- '--target fuzz_%s ' "${cibles[@]}")
[[ "$borne" != --construire ]] || exit 0

# A smaller quarantine and shorter allocation stacks make every input several
# times faster (each reading allocates a 64 KiB buffer); reports stay exact.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=5}"

mkdir -p "$dossier/artefacts"
for cible in "${cibles[@]}"; do
  mkdir -p "$dossier/corpus/$cible"
  corpus=("$dossier/corpus/$cible")
  [[ -d "$racine/fuzz/corpus/$cible" ]] && corpus+=("$racine/fuzz/corpus/$cible")
  # Inputs up to a few KiB: the settings are read line by line, so a
  # kilobyte holds every shape of line and of section; the exercise file
  # and the others get more room.
  case "$cible" in
    ini) longueur=1024 ;;
    parametres) longueur=2048 ;;
    eleve) longueur=512 ;;
    *) longueur=4096 ;;
  esac
  echo "== fuzz_$cible (${limite[*]})"
  # -timeout: an input that takes five seconds is a hang; -rss_limit_mb: a
  # reading that swells the memory is a fault too.
  "$dossier/fuzz_$cible" "${limite[@]}" -max_len="$longueur" -timeout=5 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$dossier/artefacts/$cible-" "${corpus[@]}"
done
