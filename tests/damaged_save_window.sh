#!/usr/bin/env bash
# The windowed game, on a folder whose own server holds two players' towns: a friend's town was copied in and played
# there, then the player's own save was put back and started once. Its save emptied, the game brings back the
# player's own town, not the friend's, and its notice names it. With TAMWICK_BOX_SHOTS naming a folder, a picture of
# the notice goes there.
# Usage: tests/damaged_save_window.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
source "$here/support/window.sh"
fail() {
    echo "FAILED: $*" >&2
    tail -n 20 "$work/data/log.txt" >&2 || true
    exit 1
}
drive() {  # FOLDER FLAGS... : plays the folder's town until it stands, and a little more
    local folder="$1"
    shift
    printf 'town\nwait 5\n' | "$build/tamwick-drive" --sync --data-dir "$folder" "$@" >"$work/drive.log" 2>&1 ||
        fail "the drive failed: $(cat "$work/drive.log")"
}
# PLAYER_ID LEVEL NAME of the save in FILE, from its head.
head_of() {
    python3 - "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
at = 16
player = struct.unpack_from("<I", b, 12)[0]
n = struct.unpack_from("<h", b, at)[0]; at += 2 + max(n, 0) + 8 + 4
n = struct.unpack_from("<h", b, at)[0]; name = b[at + 2:at + 2 + n].decode(); at += 2 + n
level = struct.unpack_from("<IIIII", b, at)[3]
print(player, level, name)
PY
}

drive "$work/data" --level 12
cp "$work/data/gde3a4dskw" "$work/own"
drive "$work/friend" --level 8 --player 700777 --village Otherton
cp "$work/friend/gde3a4dskw" "$work/data/gde3a4dskw"
drive "$work/data"
cp "$work/own" "$work/data/gde3a4dskw"
drive "$work/data"
read -r own_id own_level own_name < <(head_of "$work/own")

: >"$work/data/gde3a4dskw"
"$build/tamwick" --data-dir "$work/data" --size 1280x720 >"$work/said" 2>&1 &
game=$!
for _ in $(seq 600); do
    grep -qs "brought back from the server's copy" "$work/data/log.txt" && break
    kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/said")"
    sleep 0.1
done
grep -qs "brought back from the server's copy, at level $own_level" "$work/data/log.txt" ||
    fail "no town of level $own_level came back"
sleep 2
[[ -z ${TAMWICK_BOX_SHOTS:-} ]] || import -window root "$TAMWICK_BOX_SHOTS/damaged-save-window.png"
kill -TERM "$game"
wait "$game" || true
game=

read -r id level name < <(head_of "$work/data/gde3a4dskw")
[[ "$id $level $name" == "$own_id $own_level $own_name" ]] || fail "the save holds $name, level $level of $id"
[[ -e "$work/data/gde3a4dskw.damaged-1" ]] || fail "the emptied file was not kept"
grep -q "Otherton" "$work/data/log.txt" && fail "the friend's town was spoken of"
echo "The windowed game brought back $name, level $level of player $id, and not the friend's town."
