#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that building, running and testing Quillo need.
# Only what is missing is installed; a machine that has everything does nothing here.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  clang libclang-rt-14-dev llvm
  qt6-base-dev qt6-pdf-dev qt6-svg-dev
  libicu-dev zlib1g-dev libexpat1-dev libdeflate-dev libisal-dev
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  cups printer-driver-cups-pdf
  # gLabels' template files: the reader of them is tested on Debian's own
  glabels-data
  xvfb xauth locales
  libbenchmark-dev
  # the Debian package (scripts/package.sh) and the checks of what it installs
  dpkg-dev desktop-file-utils appstream librsvg2-bin groff-base bash-completion
  # Qt Linguist: translations/*.ts are compiled at build time
  qt6-tools-dev qt6-l10n-tools
  # Qt's own texts (standard dialogs, buttons) in the languages Quillo speaks
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Tests pin the American English locale; make sure the C library knows it so that
# nothing falls back to the plain C locale behind Qt's back.
if ! locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
  "${sudo_cmd[@]}" localedef -i en_US -f UTF-8 en_US.UTF-8 || true
fi
