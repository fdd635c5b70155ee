#!/bin/bash
# Times the creation runs against md5sum, page cache warm, in one go:
#  (a) Create over 1 GiB in 16 files of random bytes, against `md5sum` over the same files;
#  (b) Create Tree over 20,000 files of 4 KiB in 100 folders, against
#      `find DIR -type f -print0 | sort -z | xargs -0 md5sum`;
#  (d) Create Tree over 200,000 files of 1 KiB in 20,000 folders (100 folders of 200 folders of
#      10 files), against the same pipeline: the walk, the looks at each file and the rows weigh
#      as much as the hashing there.
# They write the layout "MD5summer", whose lines are md5sum's, so that both sides produce the
# same list. For comparison (c) times (b) again in the program's own layout with the
# file-information table, which reads every file's creation time once more; it has no limit.
# Each run and its reference take turns; medians are compared, each side's peak memory beside.
# Fails when (a) takes more than 0.3 times as long as md5sum, (b) more than 0.5 times as long as
# its pipeline or (d) more than 0.8 times: the runs hash on every core (at most eight), the
# tools on one.
# usage: run.sh PATH/TO/CreateBench [ROUNDS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"
bench=${1:?usage: run.sh PATH/TO/CreateBench [ROUNDS]}
rounds=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/big" "$work/tree" "$work/many" "$work/out"

for i in $(seq -w 1 16); do
    head -c $((64 << 20)) /dev/urandom >"$work/big/part$i.bin"
done
python3 - "$work/tree" <<'PY'
import os, sys
root = sys.argv[1]
for f in range(100):
    folder = os.path.join(root, f"folder{f:03}")
    os.mkdir(folder)
    for n in range(200):
        with open(os.path.join(folder, f"file{n:03}.dat"), "wb") as out:
            out.write(os.urandom(4096))
PY
python3 - "$work/many" <<'PY'
import os, sys
root = sys.argv[1]
for a in range(100):
    for b in range(200):
        folder = os.path.join(root, f"top{a:03}", f"folder{b:03}")
        os.makedirs(folder)
        for n in range(10):
            with open(os.path.join(folder, f"file{n:02}.dat"), "wb") as out:
                out.write(os.urandom(1024))
PY
echo "data: 16 files of 64 MiB; 20,000 files of 4 KiB in 100 folders;" \
    "200,000 files of 1 KiB in 20,000 folders"

tree_pipeline='find "$1" -type f -print0 | sort -z | xargs -0 md5sum'
tree_md5sum() { bash -c "$tree_pipeline" - "$1"; }

# Warm the page cache, and check that the runs list what md5sum lists.
cat "$work"/big/* >/dev/null
"$bench" create "$work/big" "$work/out/big.md5"
"$bench" tree "$work/tree" "$work/out/tree.md5"
"$bench" tree "$work/tree" "$work/out/own.md5" Sumvale info
"$bench" tree "$work/many" "$work/out/many.md5"
(cd "$work/big" && md5sum -c --quiet "$work/out/big.md5")
(cd "$work/tree" && md5sum -c --quiet "$work/out/tree.md5")
(cd "$work/many" && md5sum -c --quiet "$work/out/many.md5")
tree_md5sum "$work/tree" >/dev/null
tree_md5sum "$work/many" >/dev/null

create=() sums=() tree=() pipes=() own=() many=() many_pipes=()
for ((i = 0; i < rounds; i++)); do
    sums+=("$(seconds md5sum "$work"/big/*)")
    create+=("$(seconds "$bench" create "$work/big" "$work/out/big.md5")")
    pipes+=("$(seconds tree_md5sum "$work/tree")")
    tree+=("$(seconds "$bench" tree "$work/tree" "$work/out/tree.md5")")
    own+=("$(seconds "$bench" tree "$work/tree" "$work/out/own.md5" Sumvale info)")
    many_pipes+=("$(seconds tree_md5sum "$work/many")")
    many+=("$(seconds "$bench" tree "$work/many" "$work/out/many.md5")")
done
# name, limit ("-" for none), the run's and the reference's peak memory ("run MB/reference MB"),
# then the run's times, "--", the reference's times.
report() {
    local name=$1 limit=$2 peaks=$3 ours theirs ratio
    shift 3
    ours=$(printf '%s\n' "${@:1:$rounds}" | median)
    theirs=$(printf '%s\n' "${@:$((rounds + 2))}" | median)
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
    printf '%s: run %d us, reference %d us (medians), ratio %s (limit %s), peak memory %s MB\n' \
        "$name" "$ours" "$theirs" "$ratio" "$limit" "$peaks"
    [ "$limit" = - ] || awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }'
}
peak_create="$(peak_mb "$bench" create "$work/big" "$work/out/big.md5")"
peak_create+="/$(peak_mb md5sum "$work"/big/*)"
peak_pipe=$(peak_mb bash -c "$tree_pipeline" - "$work/tree")
peak_tree="$(peak_mb "$bench" tree "$work/tree" "$work/out/tree.md5")/$peak_pipe"
peak_own="$(peak_mb "$bench" tree "$work/tree" "$work/out/own.md5" Sumvale info)/$peak_pipe"
peak_many="$(peak_mb "$bench" tree "$work/many" "$work/out/many.md5")"
peak_many+="/$(peak_mb bash -c "$tree_pipeline" - "$work/many")"
echo "rounds: $rounds"
status=0
report "(a) Create, 1 GiB in 16 files, vs md5sum" 0.3 "$peak_create" "${create[@]}" -- \
    "${sums[@]}" || status=1
report "(b) Create Tree, 20,000 files, vs find|sort|xargs md5sum" 0.5 "$peak_tree" "${tree[@]}" \
    -- "${pipes[@]}" || status=1
report "(c) as (b), own layout with file information" - "$peak_own" "${own[@]}" -- "${pipes[@]}"
report "(d) Create Tree, 200,000 files in 20,000 folders, vs find|sort|xargs md5sum" 0.8 \
    "$peak_many" "${many[@]}" -- "${many_pipes[@]}" || status=1
exit $status
