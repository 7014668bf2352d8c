#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is
# missing (one apt-get update, one apt-get install). With "fuzz" also clang
# and its libFuzzer and sanitizer runtimes, for tools/fuzz.sh only. With
# "more-fonts" also the font packages that image, office and PDF tools pull
# in, so that CI runs the tests on a machine with a crowded font list: the
# console's windows must not change with them.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev xvfb xauth libxtst-dev locales
  libxcb1-dev  # to see when the window manager has let a window go before it is shown again
  fonts-dejavu-core  # the console's two faces, DejaVu Sans and DejaVu Sans Mono
  openbox  # a window manager on the virtual display, for the window placement tests under one
  python3-ezdxf)  # the DXF reader that the digitizer's tests open its drawings with
[[ "${1:-}" == fuzz ]] && packages+=(clang libclang-rt-14-dev)
[[ "${1:-}" == more-fonts ]] && packages+=(fonts-urw-base35 fonts-liberation2 fonts-noto-core)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

# A decimal-comma locale, so the tests can show that files still read and
# write "." whatever the environment's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
