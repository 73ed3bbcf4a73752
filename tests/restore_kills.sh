#!/usr/bin/env bash
# A restore killed outright at a random moment, again and again: the folder's own server holds the player's town and a
# friend's, which was played there last, and the player's save is emptied before the game starts. Each run goes through
# the notice, asks for the other towns and chooses the player's own, and is killed somewhere along the way. Whatever
# the moment, nothing may be lost: either nothing was answered, and no town stands in the save's place while the
# emptied file and its mark wait for the next start, or the player's own town is there. It is never the friend's, a new
# town, or a file moved aside twice. Once the own town is back, it is played once more and its save emptied again.
# Usage: tests/restore_kills.sh [BUILD_DIR] [KILLS] [SEED]   (build/dev, 20 kills, a random seed)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
kills="${2:-20}"
seed="${3:-$RANDOM}"
drive="$build/tamwick-drive"
echo "restore kills: $kills, seed $seed"
RANDOM=$seed
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
save="$data/gde3a4dskw"

fail() {
    echo "FAILED (seed $seed): $*" >&2
    [[ -f "$data/log.txt" ]] && tail -20 "$data/log.txt" | sed 's/^/log: /' >&2
    exit 1
}
play() {  # FOLDER FLAGS...
    local folder="$1"
    shift
    printf 'town\nwait 5\n' | "$drive" --sync --data-dir "$folder" "$@" >"$work/out" 2>&1 || fail "the drive: $(tail -5 "$work/out")"
}
# PLAYER_ID LEVEL of the save, from its head.
head_of() {
    python3 - "$save" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
at = 16
player = struct.unpack_from("<I", b, 12)[0]
n = struct.unpack_from("<h", b, at)[0]; at += 2 + max(n, 0) + 8 + 4
n = struct.unpack_from("<h", b, at)[0]; at += 2 + n
print(player, struct.unpack_from("<IIIII", b, at)[3])
PY
}

play "$data" --level 12
cp "$save" "$work/own"
read -r own_id own_level < <(head_of)
play "$work/friend" --level 8 --player 700777 --village Otherton
cp "$work/friend/gde3a4dskw" "$save"
play "$data"
cp "$work/own" "$save"
: >"$save"
damages=1

through='until UIPDamagedSave/BtnOthers\nwait 1\ntap UIPDamagedSave/BtnOthers\nuntil UIPChooseTown/BtnAnew\nwait 1\n'
through+='tap UIPChooseTown/Towns/Scroll View/Content/Town1/BtnTown\nuntil UIPDamagedSave/BtnOk\nwait 1\n'
through+='tap UIPDamagedSave/BtnOk\ntown\nwait 5\n'
# A run that nobody kills, for how long the kills may wait.
started=$(date +%s%N)
printf "$through" | "$drive" --sync --data-dir "$data" >"$work/out" 2>&1 || fail "the first run: $(tail -5 "$work/out")"
run_ms=$((($(date +%s%N) - started) / 1000000))
[[ $(head_of) == "$own_id $own_level" ]] || fail "the first run brought back $(head_of)"

answered=0
untouched=0
for ((kill = 1; kill <= kills; kill++)); do
    if [[ -s $save ]]; then
        # The town played once more, as a player would, and then its save emptied again.
        printf 'town\n' | "$drive" --sync --data-dir "$data" >"$work/out" 2>&1 || fail "the start after kill $((kill - 1))"
        : >"$save"
        damages=$((damages + 1))
        # And the folder says again that the friend played there last, so that the friend's town is the one guessed.
        sed -i 's/"PLAYER_ID": "[0-9]*"/"PLAYER_ID": "700777"/' "$data/preferences.json"
    fi
    printf "$through" | "$drive" --sync --data-dir "$data" >"$work/out" 2>&1 &
    pid=$!
    sleep "$(((RANDOM * 32768 + RANDOM) % run_ms + 10))e-3"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ ! -e "$save.damaged-$((damages + 1))" ]] || fail "kill $kill: a file was moved aside twice"
    # Killed before the emptied file was moved aside: all is as it was.
    if [[ -e $save && ! -s $save ]]; then
        untouched=$((untouched + 1))
        continue
    fi
    [[ -e "$save.damaged-$damages" ]] || fail "kill $kill: the emptied file $damages is not kept"
    if [[ -s $save ]]; then
        [[ $(head_of) == "$own_id $own_level" ]] || fail "kill $kill: the save holds $(head_of)"
        answered=$((answered + 1))
    else
        [[ -e "$save.waiting" ]] || fail "kill $kill: nothing was answered, and nothing marks the wait"
    fi
done

if [[ ! -s $save ]]; then
    printf "$through" | "$drive" --sync --data-dir "$data" >"$work/out" 2>&1 || fail "the last run: $(tail -5 "$work/out")"
fi
[[ $(head_of) == "$own_id $own_level" ]] || fail "the last run left $(head_of)"
echo "restore kills: $kills kills of a restore lost nothing: $answered after the answer, $((kills - answered - untouched))" \
    "before it and $untouched before the emptied file was moved aside (${run_ms} ms a run)"
