#!/usr/bin/env bash
# The first session's strokes in the shipped game's own window, made by a real mouse as a script or a second program
# makes them: each move of the pointer its own xdotool call, so that the moves come a few hundredths of a second
# apart, unevenly. The sowing lesson's sweep begins on the field that opened the strip and must sow all six, the feed
# lesson's stroke must feed all three hens, and the swipe must take all three eggs, at a quick hand's pace and at a
# slow one's.
#
# The driver plays the session offscreen first and says where and when it made each move; the game in its window is
# then played by the mouse at those places and times, a little later each (its frames are slower), and its log says
# how many fields, hens and eggs each lesson counted. The opening story's lines are tapped on until it has ended.
#
# Usage: tests/real_mouse_window.sh [BUILD_DIR] [RUNS] [PACES] [CORES]
#   BUILD_DIR  build/dev by default
#   RUNS       sessions per pace (1)
#   PACES      "quick slow" by default
#   CORES      the cores the game runs on, for taskset (all by default); with BUSY=N set, N busy loops share them
# With DISPLAY_NUMBER set (such as :31), that display is started and used; otherwise a free one. With KEEP naming a
# folder, the game's log and what it printed are kept there.
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
runs=${2:-1}
paces=${3:-quick slow}
cores=${4:-}
busy=${BUSY:-0}
size=1280x720

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (packages.txt lists it)" >&2; exit 1; }
done

work="$(mktemp -d)"
game="" xvfb="" busy_pids=()
stop_game() {
    if [[ -n $game ]]; then
        kill -TERM "$game" 2>/dev/null || true
        # A game that hangs while it quits is killed after ten seconds, so that the script always ends.
        local waited=0
        while kill -0 "$game" 2>/dev/null && ((waited++ < 100)); do sleep 0.1; done
        kill -KILL "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
    fi
    game=""
}
cleanup() {
    stop_game
    local pid
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [[ -f "$work/game/log.txt" ]] && tail -n 15 "$work/game/log.txt" >&2
    exit 1
}

# A screen larger than the window, so that it is not shrunk to fit under a title bar.
if [[ -n ${DISPLAY_NUMBER:-} ]]; then
    export DISPLAY=$DISPLAY_NUMBER
    Xvfb "$DISPLAY" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
else
    mkfifo "$work/display"
    Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 number <"$work/display" || fail "no virtual display started"
    export DISPLAY=":$number"
fi
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
export ALSOFT_DRIVERS=null

# Where and when the driver makes each move, from the start of the session to the swipe that takes the eggs.
printf 'first-session-moves collect\n' | "$build/tamwick-drive" --data-dir "$work/plan" --size "$size" \
    >"$work/moves" 2>"$work/plan.err" || fail "the driver did not play the session: $(tail -n 3 "$work/plan.err")"
grep -q ' collect ' "$work/moves" || fail "the driver's session did not reach the eggs"

if ((busy > 0)); then
    for _ in $(seq "$busy"); do
        if [[ -n $cores ]]; then taskset -c "$cores" sh -c 'while :; do :; done' & else sh -c 'while :; do :; done' & fi
        busy_pids+=($!)
    done
fi

left=0 top=0 width=1280 height=720
# With HAND_ON_GAME_CORES set, the mouse's calls share the game's cores too, and so come still more unevenly.
if [[ -n ${HAND_ON_GAME_CORES:-} && -n $cores ]]; then
    xdotool_path=$(type -P xdotool)
    xdotool() { taskset -c "$cores" "$xdotool_path" "$@"; }
fi
# X Y in the game's pixels: the pointer there, each its own call.
move() { xdotool mousemove $((left + $1 * width / 1280)) $((top + $2 * height / 720)); }
tap() {
    move "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
}
# PACE X Y X Y ...: pressed on the first place, then on to each of the others in steps of the pace, and let go over
# the last. Quick: held 0.1 s, three moves a place 0.06 s apart. Slow: held 0.5 s, twelve moves a place 0.05 s apart.
stroke() {
    local pace=$1 hold steps gap x y from_x from_y i
    shift
    if [[ $pace == quick ]]; then hold=0.1 steps=3 gap=0.06; else hold=0.5 steps=12 gap=0.05; fi
    from_x=$1 from_y=$2
    shift 2
    move "$from_x" "$from_y"
    sleep 0.3
    xdotool mousedown 1
    sleep "$hold"
    while (($#)); do
        x=$1 y=$2
        shift 2
        for ((i = 1; i <= steps; i++)); do
            move $((from_x + (x - from_x) * i / steps)) $((from_y + (y - from_y) * i / steps))
            sleep "$gap"
        done
        from_x=$x from_y=$y
    done
    sleep 0.1
    xdotool mouseup 1
}
lesson_lines() { grep -ac "The lesson has" "$work/game/log.txt" || true; }
# What the lesson counted since line N of the log: the last "K of M" there.
counted_since() {
    tail -n +"$(($1 + 1))" < <(grep -a "The lesson has" "$work/game/log.txt") | tail -n 1 |
        sed -n 's/.*has \([0-9]*\) of its \([0-9]*\).*/\1 of \2/p'
}

# PACE: one session in the game's own window; $result says what each stroke did.
session() {
    local pace=$1 seconds name rest before done_count sown=- fed=- eggs=- last=0 wait
    rm -rf "$work/game"
    if [[ -n $cores ]]; then
        taskset -c "$cores" "$build/tamwick" --data-dir "$work/game" --size "$size" >"$work/said" 2>&1 &
    else
        "$build/tamwick" --data-dir "$work/game" --size "$size" >"$work/said" 2>&1 &
    fi
    game=$!
    local geometry=""
    for _ in $(seq 600); do
        geometry="$(xwininfo -root -tree | grep '"Tamwick":' | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1)" || true
        [[ -n $geometry ]] && grep -qa "Building the town" "$work/game/log.txt" 2>/dev/null && break
        kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/said")"
        sleep 0.1
    done
    [[ $geometry == "$size"+* ]] || fail "the window is $geometry, not $size"
    IFS='x+' read -r width height left top <<<"$geometry"
    # The town stands a moment after it is built.
    sleep 1
    # The opening story waits for a tap at each line, each when its words are out: the mouse taps on until it ends.
    for _ in $(seq 200); do
        grep -qa "guide step:6$" "$work/game/log.txt" && break
        tap 640 360
        sleep 1.2
    done
    grep -qa "guide step:6$" "$work/game/log.txt" || fail "the opening story did not end"
    last=$(grep ' story ' "$work/moves" | tail -n 1 | cut -d' ' -f1)
    while read -r seconds name rest; do
        [[ $name == story ]] && continue
        # As long after the last move as the driver waited, and a little more for a slower frame.
        wait=$(awk -v a="$seconds" -v b="$last" 'BEGIN { w = a - b + 0.4; print (w > 0 ? w : 0.4) }')
        sleep "$wait"
        last=$seconds
        # shellcheck disable=SC2086
        set -- $rest
        case $name in
            sow | feed | collect)
                before=$(lesson_lines)
                stroke "$pace" "$@"
                sleep 1
                done_count=$(counted_since "$before")
                done_count=${done_count:-0 of ?}
                case $name in
                    sow) sown=${done_count% of*} ;;
                    feed) fed=${done_count% of*} ;;
                    collect) eggs=${done_count% of*} ;;
                esac
                ;;
            *) tap "$1" "$2" ;;
        esac
        kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/said")"
        # A stroke that left its lesson unfinished leaves the session where the driver's moves no longer fit.
        if [[ $sown != [6-] || $fed != [3-] ]]; then break; fi
    done <"$work/moves"
    stop_game
    if [[ -n ${KEEP:-} ]]; then
        mkdir -p "$KEEP"
        cp "$work/said" "$KEEP/$pace-said.txt"
        cp "$work/game/log.txt" "$KEEP/$pace-log.txt"
    fi
    result="$pace sown $sown fed $fed eggs $eggs"
}

failed=0
for run in $(seq "$runs"); do
    for pace in $paces; do
        session "$pace"
        echo "$run $result"
        [[ $result == "$pace sown 6 fed 3 eggs 3" ]] || failed=$((failed + 1))
    done
done
((failed == 0)) || fail "$failed sessions lost a stroke"
echo "real mouse in the window: all passed"
