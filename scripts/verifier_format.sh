#!/usr/bin/env bash
# Checks that every C++ source follows the repository's .clang-format
# (clang-format 14: another version formats differently). Lists the files
# that do not and fails; `clang-format-14 -i FILE` formats one.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t sources < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over every file; its reports name the faulty files.
rapport="$(clang-format-14 --dry-run -Werror "${sources[@]}" 2>&1)" && statut=0 || statut=$?
if [ "$statut" -ne 0 ]; then
  echo "Fichiers à formater (clang-format-14 -i) :" >&2
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$rapport" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "Format vérifié : ${#sources[@]} fichiers."
