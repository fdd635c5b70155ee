#!/usr/bin/env bash
# Configures and builds everything into build/ (programs and libraries in build/bin), with
# QV_JOBS jobs (default: one per core), only the target QV_TARGET when it is set. Warnings are
# errors unless QV_WERROR=OFF is set.
# Usage: scripts/build.sh [folder [cmake options...]] (the sanitizer and fuzz runs of
# scripts/test.sh build into folders of their own).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:-build}"
shift $(($# > 0 ? 1 : 0))
cmake -S "$here" -B "$here/$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_WERROR="${QV_WERROR:-ON}" "$@"
cmake --build "$here/$folder" -j "${QV_JOBS:-$(nproc)}" --target "${QV_TARGET:-all}"
