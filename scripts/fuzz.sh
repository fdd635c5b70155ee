#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for FUZZ_SECONDS seconds (default
# 60), starting from its seeds in fuzz/corpus/<Name>/; what it finds beyond them is kept in
# build-fuzz/corpus/<Name>/. Prints the executions of each and fails on the first finding (the
# input that broke it is left as build-fuzz/crash-*). Run as: scripts/test.sh --fuzz
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
"$here/scripts/setup.sh" fuzz
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR="${QV_WERROR:-ON}" -DQV_FUZZ=ON
cmake --build "$here/build-fuzz" -j "$(nproc)" --target fuzz
cd "$here/build-fuzz"
summary=()
for program in fuzz/*Fuzz; do
    name="$(basename "$program" Fuzz)"
    mkdir -p "corpus/$name"
    log="fuzz-$name.log"
    echo "Fuzzing $name for $seconds s"
    if ! "./$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$PWD/" "corpus/$name" \
        "$here/fuzz/corpus/$name" > "$log" 2>&1; then
        tail -40 "$log"
        echo "$name: a finding, see $PWD/$log"
        exit 1
    fi
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')"
    summary+=("$(printf '%-14s %12s executions in %s s' "$name" "$runs" "$seconds")")
done
printf '%s\n' "${summary[@]}"
