#!/usr/bin/env bash
# A game that cannot start says why in a box over the desktop as well as on the terminal, for a player who started it
# from a menu, and ends once the box is closed. The cause here is a save that the game may not read.
# Usage: tests/start_failure_box.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
if [[ -z ${TAMWICK_BOX_DISPLAY:-} ]]; then
    # Without access control, so that the game may run as another user.
    exec env TAMWICK_BOX_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24 -ac" "$0" "$@"
fi
export ALSOFT_DRIVERS=null
work="$(mktemp -d)"
trap 'kill -9 "${game:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    echo "The game said: $(cat "$work/said")" >&2
    exit 1
}

# Mode 000 stops no one but root from reading, so root runs the game as nobody, as in the drive's test of such a save.
mkdir "$work/data"
printf 'a town' >"$work/data/gde3a4dskw"
chmod 000 "$work/data/gde3a4dskw"
chmod 777 "$work/data"
chmod 755 "$work"
runner=()
((EUID != 0)) || runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# The box, as "ID WIDTHxHEIGHT+X+Y".
box() { xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Tamwick\":" { print $1, $4 }' | head -n 1; }
"${runner[@]}" "$build/tamwick" --data-dir "$work/data" >"$work/said" 2>&1 &
game=$!

found=
for _ in $(seq 200); do
    found="$(box)"
    [[ -z $found ]] || break
    kill -0 "$game" 2>/dev/null || fail "the game ended without a box"
    sleep 0.1
done
[[ -n $found ]] || fail "no box came"
sleep 1
kill -0 "$game" 2>/dev/null || fail "the game ended while its box was open"
[[ $(cat "$work/said") == *"cannot read its save $work/data/gde3a4dskw (Permission denied)."* ]] ||
    fail "the terminal was not told why"

# Its one button, in the middle of its foot.
IFS='x+' read -r WIDTH HEIGHT X Y <<<"${found#* }"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 27)) click 1
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the box did not close with its button"
status=0
wait "$game" || status=$?
game=
((status == 1)) || fail "the game ended with $status, not 1"
[[ $(stat -c %a "$work/data/gde3a4dskw") == 0 ]] || fail "the save was changed"
echo "The game said why it cannot start in a box ${WIDTH}x${HEIGHT} and on the terminal, and ended once the box was closed."
