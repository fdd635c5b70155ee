#!/usr/bin/env bash
# Sets up, builds and starts the program; its arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
exec "$here/build/bin/QvSumvale" "$@"
