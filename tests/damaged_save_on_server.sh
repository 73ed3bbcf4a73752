#!/usr/bin/env bash
# A town played on a shared tamwick-server, whose save is then damaged, comes back from that server's last upload.
# Usage: tests/damaged_save_on_server.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
source "$here/support/games.sh"
finish() {
    [[ -z "${server_pid:-}" ]] || signal_ours -CONT "$server_pid"
    stop_all
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    report_games P
    exit 1
}

expect() {  # EXPRESSION EXPECTED: about the last state read
    local got
    got="$(value "$1")"
    [[ "$got" == "$2" ]] || fail "$1 is $got, not $2"
}

serve
launch P --level 14 --player 700014 --village Damsel --no-guests
play P "town" "wait 5"
quit P

damage() {  # N: one byte of the save flipped, and the damaged file kept as $work/damaged-N to compare
    python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[len(b) // 2] ^= 0x5a; open(sys.argv[1], "wb").write(b)' "$save"
    cp "$save" "$work/damaged-$1"
}

# N: the game comes back to the town of level 14 from the server's copy, and says that the file is kept as damaged-N.
brought_back() {
    # Read as a player reads it: once it shows, which is a moment after it opens.
    for _ in $(seq 60); do
        show P "wait 1" "tree UIPDamagedSave"
        [[ "$shown" == *"came back from its last copy"* ]] && break
    done
    [[ "$shown" == *"came back from its last copy on the server: Damsel, level 14"* ]] || fail "the notice said: $shown"
    [[ "$shown" == *"$save.damaged-$1"* ]] || fail "the notice named no damaged-$1: $shown"
    play P "tap UIPDamagedSave/BtnOk" "town"
    expect level 14
    expect village Damsel
    expect online True
    quit P
}

save="$work/P/gde3a4dskw"
damage 1
launch P
brought_back 1
grep -q "brought back from the server's copy, at level 14" "$work/P/log.txt" || fail "the log tells of no restore"

# Damaged again while the server is down: the game waits at the title, with no new town in the old one's place, until
# the server is back.
signal_ours -KILL "$server_pid"
gone "$server_pid"
damage 2
launch P
for _ in $(seq 10); do play P "wait 1"; done
expect in_town False
expect "'UIPDamagedSave' in pages" False
[[ ! -e "$save" ]] || fail "a save took the damaged one's place while the server was down"
serve
brought_back 2

# And again while the server hangs without answering: the same wait, until it answers.
damage 3
signal_ours -STOP "$server_pid"
launch P
for _ in $(seq 20); do play P "wait 1"; done
expect in_town False
expect "'UIPDamagedSave' in pages" False
[[ ! -e "$save" ]] || fail "a save took the damaged one's place while the server hung"
signal_ours -CONT "$server_pid"
brought_back 3
for n in 1 2 3; do cmp -s "$work/damaged-$n" "$save.damaged-$n" || fail "damaged save $n was not kept as it was"; done
echo "The damaged save's town came back from the shared server at level 14, three times: at once, once the server was up, and once it answered."
