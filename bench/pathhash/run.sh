#!/usr/bin/env bash
# Makes a 1 GiB file of random bytes, reads it once into the page cache, then times PathMD5
# (PathHashBench), md5sum and openssl md5 on it in turns and prints each one's best throughput.
# Usage: bench/pathhash/run.sh [path of PathHashBench] (default: build/bin/PathHashBench)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bench="${1:-$here/build/bin/PathHashBench}"
rounds="${ROUNDS:-3}"
[ -x "$bench" ] || { echo "build PathHashBench first (missing: $bench)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/random-1GiB.bin"
head -c $((1 << 30)) /dev/urandom > "$file"
cat "$file" > /dev/null
bytes=$(stat -c %s "$file")

# Seconds one command takes, its digest checked against md5sum's.
expected="$(md5sum "$file" | cut -c1-32)"
seconds() {
    local start end digest
    start=$(date +%s.%N)
    digest="$("$@" | grep -oE '[0-9a-f]{32}' | head -1)"
    end=$(date +%s.%N)
    [ "$digest" = "$expected" ] || { echo "wrong digest from $1: $digest" >&2; exit 1; }
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

declare -A best=([PathMD5]=0 [md5sum]=0 [openssl]=0)
for ((round = 1; round <= rounds; round++)); do
    for tool in PathMD5 md5sum openssl; do
        case $tool in
            PathMD5) s=$(seconds "$bench" "$file") ;;
            md5sum) s=$(seconds md5sum "$file") ;;
            openssl) s=$(seconds openssl md5 "$file") ;;
        esac
        best[$tool]=$(awk -v n="$bytes" -v s="$s" -v b="${best[$tool]}" \
            'BEGIN { r = n / s / 1e6; print (r > b ? r : b) }')
    done
done

printf 'PathMD5      %8.1f MB/s\n' "${best[PathMD5]}"
printf 'md5sum       %8.1f MB/s\n' "${best[md5sum]}"
printf 'openssl md5  %8.1f MB/s\n' "${best[openssl]}"
awk -v p="${best[PathMD5]}" -v m="${best[md5sum]}" -v o="${best[openssl]}" -v r="$rounds" \
    'BEGIN { printf "PathMD5 / openssl md5 = %.3f, PathMD5 / md5sum = %.3f (best of %d rounds, 1 MB = 10^6 bytes)\n", p / o, p / m, r }'
