#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus for LANESPLIT_FUZZ_SECONDS (3 by
# default): new inputs go to <tree>/corpus/<name>, crashes to
# <tree>/artifacts/<name>-*. Exits non-zero on a crash, a leak or a timeout.
# Usage: run-fuzzer.sh TARGET_BINARY SEED_DIR TREE_DIR [MAX_LEN]
set -euo pipefail
binary=$1
seeds=$2
tree=$3
max_len=${4:-4096}
name=$(basename "$binary")
seconds=${LANESPLIT_FUZZ_SECONDS:-3}
corpus="$tree/corpus/$name"
artifacts="$tree/artifacts"
mkdir -p "$corpus" "$artifacts"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus" "$seeds"
