#!/bin/bash
# Times walks of the window's accessibility tree, idle and while a verification hashes a file of
# 2 GiB and one byte (responsiveness.py says what it compares), on a virtual display with its own
# accessibility bus. usage: run.sh PATH/TO/QvSumvale [WALKS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config PYTHONDONTWRITEBYTECODE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    /usr/bin/python3 "$here/responsiveness.py" "$@"
