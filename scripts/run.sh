#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
if [ -x "$here/build/bin/QvSumvale" ]; then
    exec "$here/build/bin/QvSumvale" "$@"
fi
echo "There is no program to start yet: QvSumvale is still being built."
