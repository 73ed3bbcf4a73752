#!/usr/bin/env bash
# A game that cannot start says why in a box over the desktop as well as on the terminal, for a player who started it
# from a menu, and ends once the box is closed; a game ended from outside takes its box with it. The causes here are
# a save that the game may not read, and a disk too full to start on, where the box says how much room the game needs,
# and a folder that a game started at the same moment has taken, or one that plays; and a display that closes the
# box's first connection.
# Usage: tests/start_failure_box.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
# Without access control, so that the game may run as another user.
display_args=-ac
source "$here/support/window.sh"
fail() {
    echo "FAILED: $*" >&2
    echo "The game said: $(cat "$work/said" 2>/dev/null)" >&2
    exit 1
}

# The box, as "ID WIDTHxHEIGHT+X+Y": a window of the game's name, but narrower than a game that plays beside it.
box() {
    xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Tamwick\":" {
        for (field = 3; field <= NF; ++field) if ($field ~ /^[0-9]+x[0-9]+[+-]/) break
        split($field, size, "x")
        if (size[1] + 0 < 1000) { print $1, $field; exit }
    }'
}

# CASE WHAT_THE_TERMINAL_IS_TOLD COMMAND...: the game started by COMMAND shows a box, waits while it is open, tells the
# terminal why, and ends with 1 once the box's button is pressed. With TAMWICK_BOX_SHOTS naming a folder, a picture of
# the screen with the box goes there as CASE.png.
expect_box() {
    local case="$1" told="$2"
    shift 2
    "$@" >"$work/said" 2>&1 &
    game=$!
    local found=
    for _ in $(seq 200); do
        found="$(box)"
        [[ -z $found ]] || break
        kill -0 "$game" 2>/dev/null || fail "$case: the game ended without a box"
        sleep 0.1
    done
    [[ -n $found ]] || fail "$case: no box came"
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "$case: the game ended while its box was open"
    [[ $(cat "$work/said") == *"$told"* ]] || fail "$case: the terminal was not told why"
    [[ -z ${TAMWICK_BOX_SHOTS:-} ]] || import -window root "$TAMWICK_BOX_SHOTS/$case.png"

    # Its one button, in the middle of its foot, where the box stands now: it may first be mapped in the corner and
    # only then be moved to the middle of the screen.
    local settled
    for _ in $(seq 20); do
        settled="$(box)"
        [[ $settled != "$found" ]] || break
        found="$settled"
        sleep 0.3
    done
    [[ -n $found ]] || fail "$case: the box went before it was clicked"
    IFS='x+' read -r WIDTH HEIGHT X Y <<<"${found#* }"
    # Over any window of a game that plays beside it, as a window manager would put a new box.
    xdotool windowraise "${found%% *}"
    sleep 0.3
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 27)) click 1
    for _ in $(seq 50); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    # Which way it failed tells the next reader where to look: a box still up took no click, a box gone left a game
    # that did not end.
    kill -0 "$game" 2>/dev/null &&
        fail "$case: the game did not end after a click on its box's button at $((X + WIDTH / 2)),$((Y + HEIGHT - 27)) (the box now: '$(box || true)')"
    local status=0
    wait "$game" || status=$?
    game=
    ((status == 1)) || fail "$case: the game ended with $status, not 1"
    echo "$case: the game said why it cannot start in a box ${WIDTH}x${HEIGHT} and on the terminal, and ended once the box was closed."
}

# Mode 000 stops no one but root from reading, so root runs the game as nobody, as in the drive's test of such a save.
mkdir "$work/data"
printf 'a town' >"$work/data/gde3a4dskw"
chmod 000 "$work/data/gde3a4dskw"
chmod 777 "$work/data"
chmod 755 "$work"
runner=()
((EUID != 0)) || runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
expect_box unreadable-save "cannot read its save $work/data/gde3a4dskw (Permission denied)." \
    "${runner[@]}" "$build/tamwick" --data-dir "$work/data"
[[ $(stat -c %a "$work/data/gde3a4dskw") == 0 ]] || fail "the save was changed"

# A display that closes the box's first connection, as a display's server under load now and then does: the game tries
# the box again and shows it. Before, it ended at once, and a player who started it from a menu saw nothing.
python3 "$here/support/flaky_display.py" "${DISPLAY#:}" >"$work/flaky" &
flaky=$!
for _ in $(seq 50); do
    [[ -s $work/flaky ]] && break
    sleep 0.1
done
[[ -s $work/flaky ]] || fail "the stand-in display did not start"
expect_box busy-display "cannot read its save $work/data/gde3a4dskw (Permission denied)." \
    env DISPLAY="127.0.0.1:$(cat "$work/flaky")" "${runner[@]}" "$build/tamwick" --data-dir "$work/data"
kill "$flaky"

# Two games started at the same moment on one folder: one plays, and the other says in the box that the folder is
# taken. Before, the second ended with a line on the terminal and no box, as both got past the first look at the
# folder's lock. The script ends as the one that cannot start does, and then ends the one that plays.
mkdir "$work/twice"
cat >"$work/two-at-once" <<SCRIPT
#!/usr/bin/env bash
"$build/tamwick" --data-dir "$work/twice" --size 1280x720 & one=\$!
"$build/tamwick" --data-dir "$work/twice" --size 1280x720 & other=\$!
status=0
wait -n \$one \$other || status=\$?
kill -TERM \$one \$other 2>/dev/null
wait
exit \$status
SCRIPT
chmod +x "$work/two-at-once"
expect_box two-at-once "Tamwick is already running on the data folder $work/twice." "$work/two-at-once"

# Two games on one folder, both ended from outside, as a task list or a terminal ends a game: first the one that
# plays, then the one whose box says that the folder is taken. The box goes with its game, also after a kill that the
# game cannot see. Before, the process that draws the box stayed behind, and the box stayed up after both games had
# gone, until its button was pressed.
# Whether a game's own window is up: one of the game's name, as wide as a box never is.
playing() {
    xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Tamwick\":" {
        for (field = 3; field <= NF; ++field) if ($field ~ /^[0-9]+x[0-9]+[+-]/) break
        split($field, size, "x")
        if (size[1] + 0 >= 1000) found = 1
    } END { exit !found }'
}
mkdir "$work/ended"
for signal in TERM KILL; do
    "$build/tamwick" --data-dir "$work/ended" --size 1280x720 >"$work/first" 2>&1 &
    first=$!
    for _ in $(seq 300); do
        playing && break
        kill -0 "$first" 2>/dev/null || fail "ended: the first game did not start: $(cat "$work/first")"
        sleep 0.1
    done
    playing || fail "ended: the first game showed no window"
    "$build/tamwick" --data-dir "$work/ended" --size 1280x720 >"$work/said" 2>&1 &
    game=$!
    for _ in $(seq 200); do
        [[ -z $(box) ]] || break
        sleep 0.1
    done
    [[ -n $(box) ]] || fail "ended: the second game showed no box"
    kill -TERM "$first"
    wait "$first" || true
    kill "-$signal" "$game"
    { wait "$game"; } 2>/dev/null || true
    game=
    for _ in $(seq 50); do
        [[ -n $(box) ]] || break
        sleep 0.1
    done
    [[ -z $(box) ]] || fail "ended ($signal): the box stayed up after both games had ended"
    left="$(pgrep -f -- "--data-dir $work/ended" || true)"
    [[ -z $left ]] || fail "ended ($signal): processes of the game were left: $left"
    echo "ended ($signal): the box of the second game on one folder went with it, after the first had ended."
done

# A disk all but full: the box says so, and how much room the game needs, and the town is as it was. The disk is a
# small tmpfs in a mount namespace of the game's own, which only root may make here.
if ((EUID != 0)) || ! unshare -m true 2>/dev/null; then
    [[ -z ${TAMWICK_SKIPPED:-} ]] || echo "StartFailureBox (full disk): no tmpfs can be mounted here" >>"$TAMWICK_SKIPPED"
    echo "The full disk's box was not tried: no tmpfs can be mounted here."
    exit 0
fi
mkdir "$work/full"
printf 'a town' >"$work/town"
cat >"$work/on-a-full-disk" <<SCRIPT
#!/usr/bin/env bash
set -e
mount -t tmpfs -o size=4m tamwick-test "$work/full"
mkdir "$work/full/data"
cp "$work/town" "$work/full/data/gde3a4dskw"
dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
exec "$build/tamwick" --data-dir "$work/full/data"
SCRIPT
chmod +x "$work/on-a-full-disk"
expect_box full-disk "the disk that holds its data folder is full" unshare -m "$work/on-a-full-disk"
