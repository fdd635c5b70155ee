#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, and generates
# the locales with digit grouping that the tests of counts and sizes run in. With "clang" it also
# installs clang, with "fuzz" clang and its runtimes (libFuzzer) for the fuzz run.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev libgl-dev
          libsqlite3-dev openssl coreutils python3 xdg-utils clang-format clang-tidy-14
          fonts-dejavu-extra xvfb xauth dbus-x11 at-spi2-core python3-pyatspi imagemagick
          python3-dbus python3-gi locales desktop-file-utils shared-mime-info
          gtk-update-icon-cache)
case "${1:-}" in
    clang) packages+=(clang) ;;
    fuzz) packages+=(clang libclang-rt-dev) ;;
esac
# Locales whose numbers group their digits, with "," and with ".".
locales=(en_US.UTF-8 de_DE.UTF-8)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
generate=()
for l in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8" || generate+=("$l")
done
if [ ${#generate[@]} -gt 0 ]; then
    echo "Generating the locales: ${generate[*]}"
    for l in "${generate[@]}"; do
        grep -q "^$l UTF-8" /etc/locale.gen ||
            echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
