#!/bin/bash
# Times a screen reader's walk of the main window while a verification hashes a file of 2 GiB,
# beside the idle window's (see responsiveness.py), on a virtual display with its own
# accessibility bus.
# usage: run.sh PATH/TO/QvSumvale [size in MiB]
set -euo pipefail
program=${1:?usage: run.sh PATH/TO/QvSumvale [size in MiB]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    PYTHONPATH=$here/../../tests/e2e PYTHONDONTWRITEBYTECODE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    /usr/bin/python3 "$here/responsiveness.py" "$program" "${2:-2048}"
