#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quillo and starts it. Until the window exists this runs
# the batch command on a bundled contact file and writes its table back as a workbook.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DQUILLO_BUILD_TESTS=OFF
build="${QUILLO_BUILD_DIR:-$root/build}"
sample="$root/tests/data/samples/csv/export.csv"
out="${TMPDIR:-/tmp}/quillo-table.xlsx"
echo "Table read from $(basename "$sample"):"
"$build/cli/quillo-cli" table "$sample"
"$build/cli/quillo-cli" table "$sample" -o "$out"
echo "Written back as a workbook: $out"
