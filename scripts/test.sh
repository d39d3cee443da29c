#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quillo with its tests and runs the whole suite. Extra
# arguments go to CMake, e.g. -DQUILLO_SANITIZE=address,undefined with QUILLO_BUILD_DIR set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DQUILLO_BUILD_TESTS=ON "$@"
build="${QUILLO_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
