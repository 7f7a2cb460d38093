#!/usr/bin/env python3
"""What the soak (scripts/soak.sh) checks in the store around one launch.

soak_checks.py BEFORE AFTER OUTCOME RUNS DATA
  BEFORE, AFTER  the store as --dump-prefs prints it, before and after the launch
  OUTCOME        the launch's last outcome line ("completed", "crashed", ...)
  RUNS           how many finished runs the store must count afterwards
  DATA           "fresh" for a launch on its own data dir; otherwise the launch
                 follows others on one data dir and the balances must grow

Prints what is wrong and exits 1, or prints nothing and exits 0.
"""
import json
import sys

UNSETTLED = ("riding", "countdown", "no ride")


def value(store, key, absent=0):
    return store.get(key, {}).get("value", absent)


def main():
    before, after = json.loads(sys.argv[1] or "{}"), json.loads(sys.argv[2] or "{}")
    outcome, runs, data = sys.argv[3], int(sys.argv[4]), sys.argv[5]
    bad = []
    if not outcome:
        bad.append("no outcome")
    elif outcome.startswith(UNSETTLED) or "revive offered" in outcome:
        bad.append("run did not settle: " + outcome)
    if value(after, "TotalPlayedCount") != runs:
        bad.append("the store counts %d finished runs, not %d" % (value(after, "TotalPlayedCount"), runs))
    if data != "fresh":
        if value(after, "Currency") <= value(before, "Currency"):
            bad.append("Currency did not grow")
        if value(after, "Gems") < value(before, "Gems"):
            bad.append("Gems fell")
        # One-way play (the mode stored by nothing) unlocks the next level when it
        # completes the highest unlocked one, and only then.
        level = value(before, "CurrentLevelNo") or 1
        unlocked = value(before, "unlockedMod1Levels") or 1
        now = value(after, "unlockedMod1Levels") or 1
        if outcome == "completed" and level == unlocked and unlocked < 10 and now != unlocked + 1:
            bad.append("completing level %d did not unlock level %d" % (level, unlocked + 1))
        if outcome != "completed" and now > unlocked:
            bad.append("a failed run unlocked a level")
    print("; ".join(bad), end="")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
