#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package quillo_<version>_<arch>.deb into the build folder (build/ or
# $QUILLO_BUILD_DIR): installs what is missing, builds, then packs with CPack. Extra arguments
# go to CMake's configure step. Install the result with `sudo apt-get install ./build/quillo_….deb`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLO_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake)
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$build/quillo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }
echo "$deb"
