#!/usr/bin/env bash
# Sets up, builds and runs every test: installs missing Debian packages, configures, builds, runs
# CTest with widgets offscreen. Other arguments go to CTest.
#   --sanitize  the same in build-sanitize/, built with AddressSanitizer and
#               UndefinedBehaviorSanitizer: any report fails its test.
#   --clang     the same in build-clang/, built with clang: the tree builds with both compilers.
#   --tsan      only the Qt-free test programs (label "tsan"), in build-tsan/, built with
#               ThreadSanitizer: any data race or lock-order inversion fails its test.
#   --fuzz      builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs each,
#               from its seeds, for FUZZ_SECONDS seconds (default 60); prints the executions.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
setup=()
target=all
labels=(-LE slow)
case "$mode" in
    --fuzz)
        shift
        exec "$here/scripts/fuzz.sh" "$@"
        ;;
    --sanitize)
        shift
        folder=build-sanitize
        options=(-DQV_SANITIZE=ON)
        export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0}"
        export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/scripts/leak-suppressions.txt:print_suppressions=0}"
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
        ;;
    --tsan)
        shift
        folder=build-tsan
        options=(-DQV_TSAN=ON)
        target=QvThreadSanitizerTests
        labels=(-L tsan -LE slow)
        export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
        ;;
    --clang)
        shift
        folder=build-clang
        options=()
        setup=(clang)
        export CC=clang CXX=clang++
        ;;
    *)
        folder=build
        options=()
        ;;
esac
"$here/scripts/setup.sh" "${setup[@]}"
QV_TARGET="$target" "$here/scripts/build.sh" "$folder" "${options[@]}"
cd "$here/$folder"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "${QV_JOBS:-$(nproc)}" "${labels[@]}" "$@"
