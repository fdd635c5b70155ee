#!/usr/bin/env bash
# Configures and builds everything into build/ (programs and libraries in build/bin). Warnings
# are errors unless QV_WERROR=OFF is set.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_WERROR="${QV_WERROR:-ON}"
cmake --build "$here/build" -j "$(nproc)"
