#!/usr/bin/env bash
# A level-50 town is played at random and then closed, again and again: first by quitting, then by killing the game
# outright at a random moment, while it saves as often as not. Every start must hold all that the save on the disk
# held, and each feature's part of it as it was, but for what time alone changes (`reloaded`). The drive saves as
# the game does, waiting until the disk holds each save. With AWAY, each start comes up to that many seconds after the
# run before it ended, as a player who stays away for a while.
# Usage: tests/save_restarts.sh [BUILD_DIR] [QUITS] [KILLS] [SEED] [AWAY]
#        (build/dev, 200 quits, 300 kills, a random seed, no time away)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
quits="${2:-200}"
kills="${3:-300}"
seed="${4:-$RANDOM}"
away="${5:-0}"
drive="$build/tamwick-drive"
echo "save restarts: $quits quits and $kills kills of a level-50 town, seed $seed$( ((away > 0)) && echo ", up to $away s away")"
RANDOM=$seed
work="$(mktemp -d)"
town="$work/town"
finish() {
    if [[ -n "${failed:-}" ]]; then echo "kept: $work (the folder as the failed start found it: $work/before)" >&2; else rm -rf "$work"; fi
}
trap finish EXIT

fail() {
    failed=1
    local after=""
    ((gone > 0)) && after=", $gone s after the run before (--away $gone)"
    echo "FAILED (seed $seed): $*$after" >&2
    grep -v '^{' "$work/out" | sed 's/^/drive: /' >&2
    [[ -f "$town/log.txt" ]] && tail -20 "$town/log.txt" | sed 's/^/log: /' >&2
    exit 1
}

# A run: the start is checked, then the monkey plays. Its last line of state marks a check that held.
# The folder as the next start finds it, kept for a failure.
keep() { rm -rf "$work/before" && cp -a "$town" "$work/before"; }
commands() { printf 'town\nreloaded\nstate\nmonkey %s\n' "$1"; }
# The time away before a start; drawn only when asked for, so that a seed without it plays as it always has.
gone() { ((away > 0)) && gone=$(((RANDOM * 32768 + RANDOM) % (away + 1))) || gone=0; }
checks=0
gone=0
checked() {
    grep -q '^failed: ' "$work/out" && fail "$1"
    grep -q '^{' "$work/out" && checks=$((checks + 1))
    return 0
}

commands 30 | "$drive" --sync --level 50 --seed "$seed" --data-dir "$town" >"$work/out" 2>&1 || fail "the first run"
checked "the first run"

started=$(date +%s%N)
for ((run = 1; run <= quits; run++)); do
    keep
    gone
    commands 60 | "$drive" --sync --seed $((seed + run)) --away "$gone" --data-dir "$town" >"$work/out" 2>&1 ||
        fail "quit $run"
    checked "quit $run"
done
quit_checks=$checks
# A quit run's start and minute of play take this long on this build and machine.
run_ms=$((($(date +%s%N) - started) / 1000000 / (quits > 0 ? quits : 1)))
((run_ms > 200)) || run_ms=200

# Killed at a random moment of its start or of the monkey's play, which saves whenever it puts the game away.
for ((run = 1; run <= kills; run++)); do
    keep
    gone
    commands 600 | "$drive" --sync --seed $((seed + quits + run)) --away "$gone" --data-dir "$town" >"$work/out" 2>&1 &
    pid=$!
    sleep "$(((RANDOM * 32768 + RANDOM) % (run_ms * 3 / 2) + 10))e-3"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    checked "the run before kill $run"
done

keep
gone
commands 10 | "$drive" --sync --seed $((seed + quits + kills + 1)) --away "$gone" --data-dir "$town" >"$work/out" 2>&1 ||
    fail "the last run"
checked "the start after the last kill"
kill_checks=$((checks - quit_checks))
echo "save restarts: reloaded held at all $checks checks: $quit_checks in the quit runs, $kill_checks in the killed" \
    "runs and the last ($((kills + 1 - kill_checks)) runs were killed before their check)"
