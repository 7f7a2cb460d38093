#!/usr/bin/env bash
# Soak: rides the autopilot through every mode and level with a few seeds, then
# scripted sessions (Next after a completed level, level 10 then Next, RESTART
# from the pause menu and from the results, pause and resume) and six launches
# in a row on one data dir from nothing stored (the tutorial, the control
# choice, then one level after another). The autopilot declines every revive
# offer, so crashes, the time-attack clock running out and bomb explosions are
# ridden to their results as they come.
#
# Every run must end by itself, exit 0, write nothing to stderr (no sanitizer
# report, no error or warning line), print a settled outcome, and leave the
# number of finished runs it should in the store; the launches in a row must
# also grow the balances and unlock the next level when they complete the
# highest unlocked one.
#
#   scripts/soak.sh [BUILD_DIR] [SEEDS] [JOBS]
#     BUILD_DIR  a build tree with app/lanesplit (default build/asan: the
#                sanitizer build, so memory and undefined-behaviour faults show)
#     SEEDS      how many seeds per mode and level (default 3)
#     JOBS       runs in parallel (default: the number of cores)
#
# Results go to $SOAK_OUT (default build/soak-<time>): one .out/.err pair per
# run, and summary.txt with a line per run (name|ok or the fault|outcome|wall
# seconds|ride). Exit status 1 when any run failed.
set -uo pipefail

tree=${1:-build/asan}
seeds=${2:-3}
jobs=${3:-$(nproc)}
[ -x "$tree/app/lanesplit" ] || { echo "soak: no $tree/app/lanesplit (build the lanesplit target)" >&2; exit 2; }
exe=$(cd "$tree/app" && pwd)/lanesplit
checks=$(cd "$(dirname "$0")" && pwd)/soak_checks.py
out=${SOAK_OUT:-build/soak-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$out/scripts" "$out/data"
out=$(cd "$out" && pwd)
# A run that has not ended after this much wall time counts as a hang.
limit=${SOAK_TIMEOUT:-900}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export exe checks out limit

# ---- the scripted sessions ---------------------------------------------------
results=Results/ResultsPanel
printf '%s\n' "# Take Next on the results, ride the next level to its results." \
    "wait-until active $results timeout 600" "after 1 click $results/Card/NextButton" \
    "wait-until inactive $results timeout 30" "wait-until active $results timeout 600" \
    "after 1 quit" >"$out/scripts/next.txt"
printf '%s\n' "# RESTART on the results, ride the new run to its results." \
    "wait-until active $results timeout 600" "after 1 click $results/Card/RestartButton" \
    "wait-until inactive $results timeout 30" "wait-until active $results timeout 600" \
    "after 1 quit" >"$out/scripts/results-restart.txt"
printf '%s\n' "# RESTART from the pause menu mid-run, ride the new run to its results." \
    "at 12 click Canvas/PauseButton" "after 1 click Panels/PauseMenu/Buttons/Restart" \
    "wait-until active $results timeout 600" "after 1 quit" >"$out/scripts/restart.txt"
printf '%s\n' "# Pause and resume twice mid-run, ride on to the results." \
    "at 10 click Canvas/PauseButton" "after 3 click Panels/PauseMenu/Buttons/Resume" \
    "after 5 click Canvas/PauseButton" "after 2 click Panels/PauseMenu/Buttons/Resume" \
    "wait-until active $results timeout 600" "after 1 quit" >"$out/scripts/pause.txt"

# ---- one run: name, data dir kind, runs finished in its store afterwards, arguments
# (fresh: a new data dir with the tutorial and the control choice behind it;
#  keep: the data dir as the last run left it.)
run_one() {
    local name=$1 data=$2 plays=$3 args=$4
    local dir="$out/data/$name"
    local -a extra=(--headless)
    if [ "$data" = fresh ]; then
        rm -rf "$dir"
        extra+=(--pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1)
    else
        dir="$out/data/$data"
    fi
    local before start rc seconds
    before=$("$exe" --headless --data-dir "$dir" --dump-prefs 2>/dev/null || echo '{}')
    start=$(date +%s.%N)
    # shellcheck disable=SC2086
    timeout "$limit" "$exe" "${extra[@]}" --data-dir "$dir" $args >"$out/$name.out" 2>"$out/$name.err"
    rc=$?
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    local outcome problem=""
    outcome=$(grep -m1 '^outcome:' "$out/$name.out" | sed 's/^outcome: //')
    [ "$rc" = 124 ] && problem="hang (no end after ${limit}s)"
    [ -z "$problem" ] && [ "$rc" != 0 ] && problem="exit $rc"
    [ -z "$problem" ] && [ -s "$out/$name.err" ] &&
        problem="stderr: $(head -c 160 "$out/$name.err" | tr '\n' ' ')"
    [ -z "$problem" ] && ! problem=$(python3 "$checks" "$before" \
        "$("$exe" --headless --data-dir "$dir" --dump-prefs 2>/dev/null)" "$outcome" "$plays" "$data") || true
    printf '%s|%s|%s|%.1f|%s\n' "$name" "${problem:-ok}" "${outcome:-?}" "$seconds" \
        "$(grep -m1 '^ride:' "$out/$name.out" | sed 's/^ride: //')"
}
export -f run_one

list="$out/runs.txt"
: >"$list"
for mode in 0 1 2 3; do
    for level in 1 2 3 4 5 6 7 8 9 10; do
        for ((seed = 1; seed <= seeds; ++seed)); do
            echo "m$mode-l$level-s$seed|fresh|1|--autopilot --seed $seed --pref SelectedModeIndex=int:$mode --pref CurrentLevelNo=int:$level"
        done
    done
done >>"$list"
s="$out/scripts"
cat >>"$list" <<EOF
next-l3|fresh|2|--autopilot --seed 2 --pref CurrentLevelNo=int:3 --script $s/next.txt
next-l10|fresh|2|--autopilot --seed 3 --pref CurrentLevelNo=int:10 --script $s/next.txt
next-timeattack-l1|fresh|2|--autopilot --seed 4 --pref SelectedModeIndex=int:2 --pref CurrentLevelNo=int:1 --script $s/next.txt
pause-restart|fresh|1|--autopilot --seed 5 --pref CurrentLevelNo=int:2 --script $s/restart.txt
results-restart-bomb|fresh|2|--autopilot --seed 6 --pref SelectedModeIndex=int:3 --pref CurrentLevelNo=int:2 --script $s/results-restart.txt
pause-resume|fresh|1|--autopilot --seed 8 --pref CurrentLevelNo=int:2 --script $s/pause.txt
EOF

started=$(date +%s)
while IFS='|' read -r name data plays args; do
    printf '%s\0%s\0%s\0%s\0' "$name" "$data" "$plays" "$args"
done <"$list" | xargs -0 -n 4 -P "$jobs" bash -c 'run_one "$@"' _ >"$out/summary.unsorted"

# ---- launches in a row on one data dir, from nothing stored -------------------
rm -rf "$out/data/in-a-row"
for i in 1 2 3 4 5 6; do
    line=$(run_one "in-a-row-$i" in-a-row "$i" "--autopilot --seed $i")
    echo "$line" >>"$out/summary.unsorted"
    # A completed level is followed by the next one, as the results' Next stores it.
    case "$line" in *"|completed|"*)
        level=$("$exe" --headless --data-dir "$out/data/in-a-row" --dump-prefs 2>/dev/null |
            python3 -c 'import json,sys; print(json.load(sys.stdin).get("CurrentLevelNo", {}).get("value", 0) or 1)')
        "$exe" --headless --data-dir "$out/data/in-a-row" --pref "CurrentLevelNo=int:$((level % 10 + 1))" \
            --dump-prefs >/dev/null 2>&1 ;;
    esac
done
wall=$(($(date +%s) - started))

sort -V "$out/summary.unsorted" >"$out/summary.txt"
rm -f "$out/summary.unsorted"
total=$(wc -l <"$out/summary.txt")
failed=$(awk -F'|' '$2 != "ok"' "$out/summary.txt" | wc -l)
echo "soak: $total runs, $failed failed, ${wall}s wall ($jobs in parallel); details in $out"
awk -F'|' '{ split($3, o, " \\("); n[o[1]]++ } END { for (k in n) printf "  %-16s %d\n", k, n[k] }' "$out/summary.txt"
awk -F'|' '$2 != "ok" { print "  FAILED " $1 ": " $2 }' "$out/summary.txt"
[ "$failed" = 0 ]
