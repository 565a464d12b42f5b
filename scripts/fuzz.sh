#!/usr/bin/env bash
# Fuzzes the readers of the teacher's files with libFuzzer (clang 14, with
# AddressSanitizer and UndefinedBehaviorSanitizer, integer checks included).
#
#   scripts/fuzz.sh 60                 each target for 60 seconds
#   scripts/fuzz.sh -runs=1000000      each target for a million inputs
#   scripts/fuzz.sh 600 exercices      one target only (ini, parametres, exercices, eleve)
#
# Targets (fuzz/fuzz_*.cpp): `ini` the settings reader, `parametres` the
# start-up step from a settings file (and an exercise file) to the topology,
# `exercices` the exercise file reader, `eleve` a student's gestures on the
# model from the settings to the end of the exercises. Each starts from its seed corpus in
# fuzz/corpus/<target>/ (kept in the repository) and grows a working corpus
# in build-fuzz/corpus/<target>/ (not kept). A fault stops the script: the
# input that shows it is written to build-fuzz/artefacts/ and can be replayed
# with `build-fuzz/fuzz_<target> <file>`. Once understood, it becomes a case
# of tests/modele/test_regressions_fuzz.cpp.
# Needs clang-14, libclang-rt-14-dev, cmake and ninja.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$racine/build-fuzz"

if [[ $# -lt 1 ]]; then
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
borne="$1"
shift
if [[ "$borne" =~ ^[0-9]+$ ]]; then
  limite=(-max_total_time="$borne")
elif [[ "$borne" =~ ^-runs=[0-9]+$ ]]; then
  limite=("$borne")
else
  echo "fuzz.sh: borne inconnue « $borne » (un nombre de secondes, ou -runs=N)" >&2
  exit 2
fi
cibles=("$@")
[[ ${#cibles[@]} -gt 0 ]] || cibles=(ini parametres exercices eleve)

CXX="${CXX:-clang++-14}" cmake -S "$racine/fuzz" -B "$dossier" -G Ninja >/dev/null
cmake --build "$dossier" --parallel "$(nproc)"

# A smaller quarantine and shorter allocation stacks make every input several
# times faster (each reading allocates a 64 KiB buffer); reports stay exact.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=5}"

mkdir -p "$dossier/artefacts"
for cible in "${cibles[@]}"; do
  mkdir -p "$dossier/corpus/$cible"
  # Inputs up to a few KiB: the settings are read line by line, so a
  # kilobyte holds every shape of line and of section; the exercise file
  # gets more room for long lists.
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
    -print_final_stats=1 -artifact_prefix="$dossier/artefacts/$cible-" \
    "$dossier/corpus/$cible" "$racine/fuzz/corpus/$cible"
done
