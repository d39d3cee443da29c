#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang (every library instrumented, AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each from its seed folder for SECONDS (default 60),
# two at a time on two cores. Fails when any target finds a crash, leak, timeout or memory
# blow-up; the input that did it is left in $build/fuzz-findings/ and the log is shown.
#   scripts/fuzz.sh [SECONDS] [TARGET…]
# Build folder: $QUILLO_FUZZ_BUILD_DIR, default build-sanitize/ (the test run's sanitizer build,
# which holds the fuzz targets too). Extra CMake options: $QUILLO_FUZZ_CMAKE_ARGS.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLO_FUZZ_BUILD_DIR:-$root/build-sanitize}"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
jobs="$(nproc)"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# shellcheck disable=SC2086 # QUILLO_FUZZ_CMAKE_ARGS is a list of options
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLO_BUILD_FUZZ=ON -DQUILLO_SANITIZE=address,undefined ${QUILLO_FUZZ_CMAKE_ARGS:-} >/dev/null

list="$build/fuzz/fuzz-targets.tsv"
declare -A seeds dicts
names=()
while IFS=$'\t' read -r name seed dict; do
  seeds[$name]="$seed"
  dicts[$name]="$dict"
  names+=("$name")
done <"$list"
if [ $# -gt 0 ]; then
  for name in "$@"; do
    [ -n "${seeds[$name]:-}" ] || { echo "fuzz.sh: no fuzz target $name (targets: ${names[*]})"; exit 2; }
  done
  names=("$@")
fi
cmake --build "$build" --parallel "$jobs" --target "${names[@]}"

logs="$build/fuzz-logs"
findings="$build/fuzz-findings"
work="$build/fuzz-corpus"
rm -rf "$logs" "$work"
mkdir -p "$logs" "$findings" "$work"

# One target: a fresh working corpus (the seed folder stays as it is), the seeds as the second
# corpus folder so every seed is run first. -timeout: one input may take at most 30 s.
run_one() {
  local name="$1" args=()
  [ "${dicts[$name]}" = - ] || args+=(-dict="${dicts[$name]}")
  mkdir -p "$work/$name"
  UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    "$build/fuzz/$name" "${args[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work/$name" "${seeds[$name]}" \
    >"$logs/$name.log" 2>&1 && echo 0 >"$logs/$name.status" || echo $? >"$logs/$name.status"
}

echo "Fuzzing ${#names[@]} targets for ${seconds} s each, $jobs at a time…"
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait

failed=()
for name in "${names[@]}"; do
  status="$(cat "$logs/$name.status")"
  log="$logs/$name.log"
  start="$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  end="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  if [ "$status" -eq 0 ]; then
    printf '  %-22s ok      %10s runs, edges %s -> %s\n' "$name" "${runs:-?}" "${start:-?}" "${end:-?}"
  else
    printf '  %-22s FAILED  (exit %s), log %s\n' "$name" "$status" "$log"
    failed+=("$name")
  fi
done

for name in "${failed[@]}"; do
  echo "---- $name: $logs/$name.log (end)"
  tail -n 60 "$logs/$name.log"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]}; inputs in $findings/"
  exit 1
fi
