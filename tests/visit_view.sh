#!/usr/bin/env bash
# A player visits a friend's town on one shared tamwick-server, from a game of their own at each of the three shapes
# of screen and in each of the three languages: the visit opens with the friend's name board clear of the visit's card
# and buttons, where the town begins and where a tree asks for help.
# Usage: tests/visit_view.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
source "$here/support/games.sh"
stop_all_at_exit

visitors=(EN HANS HANT)
fail() {
    echo "FAILED: $*" >&2
    report_games Q "${visitors[@]}"
    exit 1
}

open_game() {
    launch "$@"
    play "$1" "town" "wait 3"
    settle "$1" 5
}

# NAME SIZE LANGUAGE: NAME visits rookside from a window of that size, and the view it opens on is looked at.
visit_rookside() {
    local row
    play "$1" "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1"
    show "$1" "tree UIPFriend/ImgBg/Scroll Rect/Content"
    row="$(grep '/UIFriendCell/Text ' <<<"$shown" | grep -n '"rookside"' | cut -d: -f1)"
    [[ -n "$row" ]] || fail "$1 does not list rookside among its friends"
    play "$1" "tap UIPFriend/ImgBg/Scroll Rect/Content/#$((row - 1))" "until UIPVisitOtherMenu/BtnHome" "wait 4"
    [[ "$(value visiting)" == 820002 ]] || fail "$1 at $2 in $3 is not visiting rookside"
    # The board is drawn in the view the visit opens on, and neither the card nor a button or word of the visit's
    # page lies on it; where a tree asks for help, its marker is in view and clear of them too.
    python3 - "$state" "$2" "$3" <<'EOF' || fail "$1's visit at $2 in $3 opens on a covered name board"
import json, sys
state, size, language = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
width, height = map(int, size.split("x"))
board, page = state["visit_name_board"], state["visit_page"]
def over(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"]
window = {"x": 0, "y": 0, "w": width, "h": height}
faults = []
if not page:
    faults.append("no card")
trees = [t for t in state["visit_trees"] if t["helpable"]]
if board is None:
    faults.append("no name board is drawn")
else:
    if not trees and not over(board, window):
        faults.append(f"the name board at {board} is out of the view the town begins with")
    faults += [f"the page's {piece} lies on the name board at {board}" for piece in page if over(board, piece)]
if trees:
    marker = trees[0]
    spot = {"x": marker["x"], "y": marker["y"], "w": 1, "h": 1}
    if not over(spot, window) or any(over(spot, piece) for piece in page):
        faults.append(f"the marker of the tree to help at {marker} is not in the open view")
if faults:
    sys.exit("\n".join(faults))
EOF
    play "$1" "shot $work/$1-$2.png" "tap UIPVisitOtherMenu/BtnHome" "wait 3"
    [[ "$(value visiting)" == None ]] || fail "$1 does not come home from rookside"
}

serve
open_game Q --level 10 --player 820002 --village rookside --seed 820002 --no-guests

# A game in each language befriends rookside and visits it at 16:9, where the card covered the board, then at 4:3 and
# 21:9, started again on its own folder each time. Rookside's trees are ripe: the visit opens where the town begins.
languages=(en zh-Hans zh-Hant)
for i in 0 1 2; do
    name=${visitors[$i]}
    open_game "$name" --level 10 --player "$((810001 + i))" --village Appleby --seed "$((810001 + i))" --no-guests \
        --lang "${languages[$i]}"
    befriend "$name" Q
    play Q "tap UIPFriend/ImgClose" "wait 1"
    visit_rookside "$name" 1280x720 "${languages[$i]}"
    for size in 1024x768 1680x720; do
        quit "$name"
        open_game "$name" --size "$size" --lang "${languages[$i]}"
        visit_rookside "$name" "$size" "${languages[$i]}"
    done
done

# Rookside picks its apples, so that its trees grow and ask for help: the visits open on one of them instead.
pick_apples Q pan
play Q "wait 2"
for size in 1280x720 1024x768 1680x720; do
    quit EN
    open_game EN --size "$size" --lang en
    visit_rookside EN "$size" en
done

no_errors_logged Q "${visitors[@]}"
echo "visit view: all passed"
