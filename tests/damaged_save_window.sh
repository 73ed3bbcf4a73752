#!/usr/bin/env bash
# The windowed game, on a folder whose own server holds two players' towns: a friend's town was copied in and played
# there last, then the player's own save was put back and emptied before it was ever started, so that nothing tells
# whose it was. The friend's town comes back, named in the notice, which offers the other town too; nothing is written
# before the player answers, so a game closed meanwhile asks again. Chosen by real clicks, the player's own town comes
# back and is written. With TAMWICK_BOX_SHOTS naming a folder, pictures of the notices and the choice go there.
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
read -r own_id own_level own_name < <(head_of "$work/own")
: >"$work/data/gde3a4dskw"

shot() {  # NAME
    [[ -z ${TAMWICK_BOX_SHOTS:-} ]] || ! command -v import >/dev/null || import -window root "$TAMWICK_BOX_SHOTS/$1.png"
}
start() {
    "$build/tamwick" --data-dir "$work/data" --size 1280x720 >"$work/said" 2>&1 &
    game=$!
}
stop() {
    kill -TERM "$game"
    wait "$game" || true
    game=
}
# N LEVEL: the log, which each start begins anew, tells of the Nth town of the run to come back, at LEVEL.
came_back() {
    local line="brought back from the server's copy"
    for _ in $(seq 600); do
        (($(grep -cs "$line" "$work/data/log.txt") >= $1)) && break
        kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/said")"
        sleep 0.1
    done
    [[ $(grep "$line" "$work/data/log.txt" | sed -n "$1p") == *"at level $2" ]] || fail "town $1 did not come back at level $2"
    sleep 2
}
# X Y: a click of the real mouse where a picture of the game at 1280x720 has that point, in the window as it stands.
click() {
    local geometry
    geometry="$(xwininfo -root -tree | grep '"Tamwick":' | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1)"
    [[ -n $geometry ]] || fail "no window to click in"
    IFS='x+' read -r width height left top <<<"$geometry"
    # As a hand does: the pointer comes to rest before the button goes down and up.
    xdotool mousemove $((left + $1 * width / 1280)) $((top + $2 * height / 720))
    sleep 0.5
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 2
}

start
came_back 1 8
shot damaged-save-friend
stop
[[ ! -e "$work/data/gde3a4dskw" ]] || fail "a town was written in the save's place before the player answered"
[[ -e "$work/data/gde3a4dskw.damaged-1" ]] || fail "the emptied file was not kept"

start
came_back 1 8
click 60 60  # the sky: a window without focus takes its first click only for that, as SDL does by default
click 780 526  # Other towns
shot damaged-save-choice
click 640 343  # the first town, the highest
came_back 2 "$own_level"
shot damaged-save-own
click 500 526  # OK, beside Other towns
for _ in $(seq 300); do
    grep -qs "Building the town" "$work/data/log.txt" && break
    sleep 0.1
done
grep -qs "Building the town \"$own_name\"" "$work/data/log.txt" || fail "the player's own town did not go up"
sleep 5
stop

read -r id level name < <(head_of "$work/data/gde3a4dskw")
[[ "$id $level $name" == "$own_id $own_level $own_name" ]] || fail "the save holds $name, level $level of $id"
[[ ! -e "$work/data/gde3a4dskw.damaged-2" ]] || fail "the damaged file was moved aside twice"
echo "The windowed game offered the friend's town and the player's own, wrote nothing before the answer, and brought back $name, level $level of player $id."
