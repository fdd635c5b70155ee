#!/bin/bash
# Builds a tree of 100,000 files in 1,000 folders in a temporary folder, then times WalkBench
# against `find DIR -printf '%s %m %p\n'` (which reads the same facts of every entry) on it,
# alternating the two, and compares the medians. Fails when the walk takes more than 1.5 times
# as long as find.
# usage: run.sh PATH/TO/WalkBench [ROUNDS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"
bench=${1:?usage: run.sh PATH/TO/WalkBench [ROUNDS]}
rounds=${2:-7}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# 10 folders of 99 subfolders each: 1,000 folders below the root, 100 files in each.
python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
folders = []
for a in range(10):
    top = os.path.join(root, f"d{a:02}")
    os.mkdir(top)
    folders.append(top)
    for b in range(99):
        sub = os.path.join(top, f"s{b:02}")
        os.mkdir(sub)
        folders.append(sub)
for folder in folders:
    for f in range(100):
        with open(os.path.join(folder, f"file{f:03}.bin"), "wb") as out:
            out.write(b"x" * f)
print(f"tree: {len(folders)} folders, {len(folders) * 100} files")
PY

"$bench" "$tree"  # warms the caches and shows the counts
find "$tree" -printf '%s %m %p\n' >/dev/null
walk=() finds=()
for ((i = 0; i < rounds; i++)); do
    finds+=("$(seconds find "$tree" -printf '%s %m %p\n')")
    walk+=("$(seconds "$bench" "$tree")")
done
walk_median=$(printf '%s\n' "${walk[@]}" | median)
find_median=$(printf '%s\n' "${finds[@]}" | median)
ratio=$(awk -v w="$walk_median" -v f="$find_median" 'BEGIN { printf "%.2f", w / f }')
echo "rounds: $rounds"
echo "WalkBench (PathRunner + PathListItems): median ${walk_median} us  (${walk[*]})"
echo "find -printf '%s %m %p\\n':            median ${find_median} us  (${finds[*]})"
echo "ratio: $ratio (limit 1.50)"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.5) }'
