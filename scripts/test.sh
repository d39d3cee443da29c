#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then runs everything CI runs, in three stages:
#   suite     build/ with g++, warnings as errors, and the whole test suite;
#   sanitize  build-sanitize/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
#             every target (and the fuzz targets), and the whole test suite again;
#   fuzz      every libFuzzer target for 60 s from its seeds (scripts/fuzz.sh).
# QUILLO_TEST_STAGES picks stages (e.g. QUILLO_TEST_STAGES=suite for the quick loop). Extra
# arguments go to CMake for the suite stage, e.g. -DQUILLO_SANITIZE=address,undefined with
# QUILLO_BUILD_DIR set. QUILLO_FUZZ_SECONDS changes the fuzzing time per target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stages="${QUILLO_TEST_STAGES:-suite sanitize fuzz}"
build="${QUILLO_BUILD_DIR:-$root/build}"
sanitize_build="${QUILLO_FUZZ_BUILD_DIR:-$root/build-sanitize}"

"$root/scripts/install-deps.sh"

stage() {
  echo
  echo "== $1 ($(date +%T))"
}

run_suite() {
  ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" --timeout 600
}

for s in $stages; do
  case "$s" in
    suite)
      stage "suite: build with warnings as errors, run every test"
      QUILLO_BUILD_DIR="$build" "$root/scripts/build.sh" -DQUILLO_BUILD_TESTS=ON -DQUILLO_WERROR=ON "$@"
      run_suite "$build"
      ;;
    sanitize)
      stage "sanitize: clang with AddressSanitizer and UndefinedBehaviorSanitizer, run every test"
      QUILLO_BUILD_DIR="$sanitize_build" "$root/scripts/build.sh" -DCMAKE_CXX_COMPILER=clang++ \
        -DQUILLO_SANITIZE=address,undefined -DQUILLO_BUILD_FUZZ=ON -DQUILLO_BUILD_TESTS=ON \
        -DQUILLO_WERROR=ON
      run_suite "$sanitize_build"
      ;;
    fuzz)
      stage "fuzz: every target from its seeds"
      QUILLO_FUZZ_BUILD_DIR="$sanitize_build" "$root/scripts/fuzz.sh" "${QUILLO_FUZZ_SECONDS:-60}"
      ;;
    *)
      echo "test.sh: unknown stage '$s' (stages: suite sanitize fuzz)"
      exit 2
      ;;
  esac
done
echo
echo "== all stages passed: $stages ($(date +%T))"
