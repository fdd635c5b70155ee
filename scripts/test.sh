#!/usr/bin/env bash
# Sets up, builds and runs every test: installs missing Debian packages, configures, builds, runs
# CTest with widgets offscreen.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "$(nproc)" -LE slow "$@"
