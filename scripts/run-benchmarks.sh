#!/usr/bin/env bash
# Runs every benchmark program of a build tree, one after another.
set -euo pipefail
tree=${1:-build/release}
found=0
for exe in $(find "$tree/bench" -type f -executable -name 'bench_*' | sort); do
    found=1
    echo "== $(basename "$exe")"
    "$exe" --benchmark_min_time=0.2
done
[ "$found" = 1 ] || echo "no benchmarks built in $tree"
