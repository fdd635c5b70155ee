#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every C++ file of the tree that the compile
# database of a build folder holds (default build/, made by scripts/build.sh), in parallel
# (QV_JOBS jobs, default one per core); fails on any finding. The checks are chosen for
# clang-tidy 14 (CLANG_TIDY names another). Usage: scripts/check-tidy.sh [folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$here/${1:-build}"
if [ ! -f "$folder/compile_commands.json" ]; then
    echo "check-tidy: no compile database in $folder: build first (scripts/build.sh)" >&2
    exit 2
fi
# Our own files only: not the generated ones of the build folders, not the outside headers.
folders="$(git -C "$here" ls-files '*.cpp' '*.h' | cut -d/ -f1 | sort -u | paste -sd'|')"
python3 - "$folder/compile_commands.json" "^$here/($folders)/" <<'PY' |
import json, re, sys
ours = re.compile(sys.argv[2])
for file in sorted({entry["file"] for entry in json.load(open(sys.argv[1]))}):
    if ours.match(file):
        print(file)
PY
    xargs -d '\n' -P "${QV_JOBS:-$(nproc)}" -n 4 \
        "${CLANG_TIDY:-clang-tidy-14}" -p "$folder" --quiet --header-filter="^$here/($folders)/" \
        2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
echo "clang-tidy found nothing."
