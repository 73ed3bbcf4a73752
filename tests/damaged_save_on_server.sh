#!/usr/bin/env bash
# A town played on a shared tamwick-server, whose save is then damaged, comes back from that server's last upload.
# Usage: tests/damaged_save_on_server.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
source "$here/support/games.sh"
finish() {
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

save="$work/P/gde3a4dskw"
python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read()); b[len(b) // 2] ^= 0x5a; open(sys.argv[1], "wb").write(b)' "$save"
cp "$save" "$work/damaged"

launch P
for _ in $(seq 60); do
    play P "wait 1"
    [[ "$(value "'UIPDamagedSave' in pages")" == True ]] && break
done
show P "tree UIPDamagedSave"
[[ "$shown" == *"came back from its last copy on the server, at level 14"* ]] || fail "the notice said: $shown"
[[ "$shown" == *"$save.damaged-1"* ]] || fail "the notice named no kept file: $shown"
play P "tap UIPDamagedSave/BtnOk" "town"
expect level 14
expect village Damsel
expect online True
quit P
cmp -s "$work/damaged" "$save.damaged-1" || fail "the damaged save was not kept as it was"
grep -q "brought back from the server's copy, at level 14" "$work/P/log.txt" || fail "the log tells of no restore"
echo "The damaged save's town came back from the shared server at level 14."
