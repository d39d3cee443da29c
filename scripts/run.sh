#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quillo and starts it. Arguments are files to open
# (contact files or .quillo designs), as with `quillo FILE…`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DQUILLO_BUILD_TESTS=OFF
build="${QUILLO_BUILD_DIR:-$root/build}"
exec "$build/app/quillo" "$@"
