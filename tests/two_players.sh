#!/usr/bin/env bash
# Two players, each with a game of their own, make friends, send gifts and visit on one shared tamwick-server.
# Usage: tests/two_players.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
source "$here/support/games.sh"
stop_all_at_exit

fail() {
    echo "FAILED: $*" >&2
    report_games P Q R S T
    exit 1
}

# NAME FLAGS...: a game in its town, with what a start shows tapped away.
open_game() {
    launch "$@"
    play "$1" "town" "wait 3"
    settle "$1" 5
}

start() {  # NAME PLAYER-ID VILLAGE [LEVEL]: a game of its own, grown to level 10; a town of guests keeps them away
    open_game "$1" --level "${4:-10}" --player "$2" --village "$3" --seed "$2" --no-guests
}

relaunch() {  # NAME SEED: quits that game cleanly and starts it again on its folder
    quit "$1"
    open_game "$1" --seed "$2"
}

expect() {  # EXPRESSION EXPECTED: about the last state read
    local got
    got="$(value "$1")"
    [[ "$got" == "$2" ]] || fail "$1 is $got, not $2"
}

# NAME THING: brings a thing of the town into view as a finger does, by dragging the town a stretch at a time, and
# never by a move of the camera that a player could not make: whatever the script taps next is in a view a player gets.
pan() { play "$1" "pan $2" "wait 1"; }

# NAME KIND: where on screen the own town's first balloon of that kind floats ("gift" or "chest").
balloon_at() { value "next('%d %d' % (b['x'], b['y']) for b in balloons if b['kind'] == '$2')"; }

# NAME: the friend rows of the friends page as it shows them: name and level, a row a line.
shown_rows() {
    show "$1" "tree UIPFriend/ImgBg/Scroll Rect/Content"
    python3 -c '
import re, sys
rows = []
for line in sys.stdin:
    if "/UIFriendCell/ImgBg " in line: rows.append({})
    m = re.search(r"/UIFriendCell/(Text|ImgLvl/TxtLvl) .*\"(.*)\"$", line.rstrip())
    if m and rows: rows[-1][m.group(1)] = m.group(2)
for row in rows: print(row.get("Text", ""), row.get("ImgLvl/TxtLvl", ""))' <<<"$shown"
}

# NAME ROW: the friends page of that game, on the tab it shows, has that row ("NAME LEVEL").
expect_row() {
    local rows
    rows="$(shown_rows "$1")"
    grep -qxF "$2" <<<"$rows" || fail "$1's friends page shows no row \"$2\", but: $(tr '\n' ';' <<<"$rows")"
}


serve
start P 810001 Appleby
start Q 820002 Brookside
p_code="$(play P && value invite_code)"
play Q && q_code="$(value invite_code)"

# P's friends page: the built-in friend first, without buttons; the invite shows P's code.
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1"
expect "[(f['id'], f['state']) for f in friends][0]" "(0, 3)"
show P "tree UIPFriend/ImgBg"
grep -q 'UIFriendCell' <<<"$shown" || fail "no row for the built-in friend"
grep -q 'BtnOK\b' <<<"$shown" && fail "the built-in friend has a button"
play P "tap UIPFriend/BtnInvite" "wait 1"
show P "tree UIPInviteFriend/TxtYourCode"
grep -q "\"$p_code\"" <<<"$shown" || fail "the invite dialog does not show $p_code"
play P "tap UIPInviteFriend/ImgClose" "wait 1" "tap UIPFriend/ImgClose" "wait 1"

# Q types P's code in lower case: it shows in upper case; the invite goes.
lower="$(tr 'A-Z' 'a-z' <<<"$p_code")"
play Q "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/BtnInvite" "wait 1" \
    "tap UIPInviteFriend/InputField" "type $lower"
show Q "tree UIPInviteFriend/InputField"
grep -q "\"$p_code\"" <<<"$shown" || fail "the code does not show in upper case"
play Q "tap UIPInviteFriend/BtnInvite" "wait 1"
show Q "tree UIPSysFloatTips"
grep -q '"Your request is on its way."' <<<"$shown" || fail "Q is not told that the request went"
play Q "wait 1"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (810001, 1)]"

# P sees the request, with Q's own name and level, and accepts it; both list each other by name and level. Neither
# game has done anything yet that uploads its town: the server asked each for its first upload as it came in.
play P "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (820002, 2)]"
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1"
expect_row P "Brookside 10"
play P "tap UIPFriend/*/UIFriendCell/BtnOK" "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (820002, 3)]"
play Q "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (810001, 3)]"
play P "wait 4" "tap UIPFriend/TagBtns/Btn3" "wait 1"
expect_row P "Brookside 10"
# The achievement of a first friend shows over the tabs for a moment.
play Q "wait 4" "tap UIPFriend/TagBtns/Btn3" "wait 1"
expect_row Q "Appleby 10"
play Q "tap UIPFriend/ImgClose" "wait 1"

# P sends a gift: the mark, four left. Q, online, sees its balloon float in where Q looks. Q quits before taking it:
# the next start has it again, in sight once more. A tap pays coins and names P's village.
play P "wait 3" "tap UIPFriend/TagBtns/Btn3" "wait 1"
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#1/BtnOK" "wait 2"
show P "tree UIPFriend"
grep -q 'ImgWasSendGift' <<<"$shown" || fail "no mark on the friend who got a gift"
grep -q 'TxtGiftNum .*"4"' <<<"$shown" || fail "the gifts left are not four"
play Q "wait 2"
expect "gifts" "1"
in_sight() {  # NAME KIND: that balloon floats inside the screen, clear of its edges
    local at
    at="$(balloon_at "$1" "$2")"
    python3 -c 'import sys; x, y = map(int, sys.argv[1].split()); sys.exit(not (100 < x < 1180 and 100 < y < 600))' "$at" ||
        fail "$1 does not see its $2 balloon, which floats at $at"
}
in_sight Q gift
play Q "wait 2"
relaunch Q 2
expect "gifts" "1"
in_sight Q gift
coins_before="$(value coins)"
play Q "tap GiftAirballoonCollider" "wait 1"
show Q "tree UIPMainGameMenu"
grep -q '"Appleby"' <<<"$shown" || fail "the gift does not name Appleby"
play Q "wait 2"
expect "gifts" "0"
[[ "$(value coins)" -gt "$coins_before" ]] || fail "the gift paid no coins"
# After a restart the gift is not there again.
play Q "wait 2"
relaunch Q 2
expect "gifts" "0"

# P's own town has its lucky chest today; once opened it is gone until a new day.
play P "tap UIPFriend/ImgClose" "wait 1"
expect "lucky_chest" "True"
pan P LuckChestAirballoonCollider
play P "tap LuckChestAirballoonCollider" "wait 3"
expect "lucky_chest" "False"
play P "wait 2"
[[ "$(value "'UIPItemsInChest' in pages")" == True ]] && play P "wait 2" "tap 640 360" "wait 2"

# The next day: the server's calendar moves on, P's game starts again on it, and P may give Q a gift again. A new day
# also brings a lucky chest, drawn as the town is built.
signal_ours -USR1 "$server_pid"
relaunch P 810001
relaunch Q 820002
expect "lucky_chest" "True"
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1"
show P "tree UIPFriend/ImgGiftBg/TxtGiftNum"
grep -q '"5"' <<<"$shown" || fail "a new day does not bring five gifts to send"
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#1/BtnOK" "wait 2"
play Q "wait 2"
expect "gifts" "1"

# P visits the built-in friend: its town behind a blink, a like, and home brings the own town back.
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#0" "wait 4"
expect "visiting" "0"
play P "tap UIPVisitOtherMenu/Image/BtnLike" "wait 1" "tap UIPVisitOtherMenu/BtnHome" "wait 3"
expect "visiting" "None"

# Q picks the apples of its ripe trees, two taps a tree, so that they grow again and may be helped.
play Q "wait 1"
pick_apples Q pan
play Q "wait 2"

# Q asks its friends to fill the first seat of its first train.
seat="ImgBg/ImgScene1/SeatsMask/Seats/Pos1/Seat1/ImgNeed"
play Q "tap UIPMainGameMenu/*/BtnTrainEntry" "wait 1.5" "tap UIPTrain/$seat" "wait 0.5" \
    "tap UIPTrain/LoadPanel/LoadInfo/BtnAsk" "wait 1" "tap UIPTrain/ImgTitleBg/ImgClose" "wait 3"
expect "trains[0]['loaded']" "0"

# P visits Q: the town that Q uploaded, with its trees growing; home again.
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1" \
    "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
expect "visiting" "820002"
show P "tree UIPVisitOtherMenu/Image"
grep -q 'TxtName .*"Brookside"' <<<"$shown" || fail "the visit does not name Brookside"
grep -q 'LvlIcon/TxtNum .*"10"' <<<"$shown" || fail "the visit does not show Brookside's level"
# The button beside home ends the friendship, and says so; a like for Brookside.
show P "tree UIPVisitOtherMenu/BtnAddOrDelFriend/Caption"
grep -q '"Unfriend"' <<<"$shown" || fail "the button that ends the friendship does not say so: $shown"
play P "tap UIPVisitOtherMenu/Image/BtnLike" "wait 1"
show P "tree UIPVisitOtherMenu/Image/ImgLike/TxtLikeNum"
grep -q '"1"' <<<"$shown" || fail "Brookside's like does not count"

# The visit opens over a growing tree of Q's, its marker in sight. Three taps on markers, the first in that view and the
# others found by dragging the town, spend P's tree help for the day and bring hearts; a fourth is refused.
first_tree="$(value "next((t['id'] for t in visit_trees if t['helpable']), '')")"
[[ -n "$first_tree" ]] || fail "no tree of Brookside asks for help"
at="$(value "next('%d %d' % (t['x'], t['y']) for t in visit_trees if t['id'] == $first_tree)")"
python3 -c 'import sys; x, y = map(int, sys.argv[1].split()); sys.exit(not (150 < x < 1130 and 150 < y < 570))' "$at" ||
    fail "the visit does not open on a tree that asks for help: its marker is at $at"
help_tree() {  # taps the marker of the first visited tree that still takes help, once the finger has brought it in
    tree="$(value "next((t['id'] for t in visit_trees if t['helpable']), '')")"
    [[ -n "$tree" ]] || fail "no tree of Brookside asks for help"
    pan P "visited $tree"
    for _ in 1 2; do
        play P "tap $(value "next('%d %d' % (t['x'], t['y']) for t in visit_trees if t['id'] == $tree)")" "wait 1.5"
        # The town's lucky chest bobs on its balloon, and may have floated in front of the marker.
        [[ "$(value "'UIPChestIsLock' in pages")" == True ]] || return 0
        play P "tap UIPChestIsLock/ImgClose" "wait 1"
    done
}
helped_before="$(value "sum(1 for t in visit_trees if not t['helpable'])")"
hearts="$(value hearts)"
for _ in 1 2 3; do help_tree; done
expect "sum(1 for t in visit_trees if not t['helpable'])" "$((helped_before + 3))"
[[ "$(value hearts)" -gt "$hearts" ]] || fail "helping trees brought no hearts"
show P "tree UIPVisitOtherMenu/Image/ImgHelpNum/Text"
grep -q '"0"' <<<"$shown" || fail "the tree helps left are not 0"
hearts="$(value hearts)"
help_tree
expect "[t['helpable'] for t in visit_trees if t['id'] == $tree]" "[True]"
expect "hearts" "$hearts"

# Q, online, sees P's head over the three trees; a tap on one takes its speed-up.
play Q "wait 2"
expect "sorted(set(h['from'] for h in tree_help))" "[810001]"
expect "len(tree_help)" "3"
tree="$(value "tree_help[0]['tree']")"
pan Q "building $tree"
play Q "tap $(value "'%d %d' % (tree_help[0]['x'], tree_help[0]['y'])")" "wait 2"
expect "[h['taken'] for h in tree_help if h['tree'] == $tree]" "[True]"
[[ "$(value "'UIPFruitSpeedUp' in pages")" == True ]] && play Q "tap 20 360" "wait 1"

# P fills the seat that Q asked help for. Q sees it loaded and thanks P, whose thank mail stays over a restart.
play P "tap UIPVisitOtherMenu/BtnHelp" "wait 1.5" "tap TrainStationBuilding" "wait 1.5"
expect "'UIPTrainOther' in pages" "True"
play P "tap UIPTrainOther/$seat" "wait 0.5" "tap UIPTrainOther/LoadPanel/LoadInfo/BtnSupply" "wait 1"
[[ "$(value "'UIPConfirmDialog' in pages")" == True ]] && play P "tap UIPConfirmDialog/BtnOk" "wait 1"
play P "tap UIPTrainOther/ImgTitleBg/ImgClose" "wait 1"
play Q "wait 2"
expect "trains[0]['loaded']" "1"
play Q "tap UIPMainGameMenu/*/BtnTrainEntry" "wait 1.5" "tap UIPTrain/$seat" "wait 1" \
    "tap UIPTrain/ImgTitleBg/ImgClose" "wait 1"
play P "wait 2"
expect "thank_mails" "1"

play P "tap UIPVisitOtherMenu/BtnHome" "wait 3"
expect "visiting" "None"
relaunch P 810001
expect "thank_mails" "1"
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1"

# P deletes Q: both lists lose the row.
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#1/ImgClose" "wait 1" "tap UIPDeleteFriend/BtnDelete" "wait 2"
expect "sorted(f['id'] for f in friends if f['state'])" "[0]"
play Q "wait 2"
expect "sorted(f['id'] for f in friends if f['state'])" "[0]"

# A third player sees P and Q as strangers and asks P: P sees the request.
start R 830003 Cedarford
play R "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn4" "wait 2"
expect "sorted(f['id'] for f in friends if f['state'] == 0)" "[810001, 820002]"
show R "tree UIPFriend/ImgBg/Scroll Rect/Content"
row="$(grep '/UIFriendCell/Text ' <<<"$shown" | grep -n '"Appleby"' | cut -d: -f1)"
[[ -n "$row" ]] || fail "the third player does not see Appleby among the strangers"
play R "tap UIPFriend/ImgBg/Scroll Rect/Content/#$((row - 1))/BtnOK" "wait 2"
play P "wait 2"
asked="$(value "[f['id'] for f in friends if f['state'] == 2]")"
[[ "$asked" == "[830003]" ]] || fail "P sees no request of the third player: $asked"

# NAME ROW STATE: the friends page of that game, on its requests tab, shows that neighbour waiting for the other's
# answer: "asked" on the asker's side (the row says so), "asking" with a button to accept on the other's.
expect_waiting() {
    local rows
    play "$1" "tap UIPFriend/TagBtns/Btn2" "wait 1"
    show "$1" "tree UIPFriend/ImgBg/Scroll Rect/Content"
    rows="$(python3 -c '
import re, sys
rows = []
for line in sys.stdin:
    if "/UIFriendCell/ImgBg " in line: rows.append({})
    m = re.search(r"/UIFriendCell/(Text|TxtTip|BtnOK/Text) .*\"(.*)\"$", line.rstrip())
    if m and rows: rows[-1][m.group(1)] = m.group(2)
for row in rows: print(row.get("Text", ""), "|", row.get("TxtTip", row.get("BtnOK/Text", "")))' <<<"$shown")"
    local wanted="$2 | Waiting for an answer"
    [[ "$3" == asked ]] || wanted="$2 | Accept"
    grep -qxF "$wanted" <<<"$rows" || fail "$1's requests tab does not show \"$wanted\", but: $(tr '\n' ';' <<<"$rows")"
}

# Q goes offline. R asks Q from the neighbours tab all the same: R is told that it went, and sees it waiting; once Q
# comes online again, Q finds the request among its own, and so does R after a new start.
quit Q
play R "tap UIPFriend/TagBtns/Btn4" "wait 2"
show R "tree UIPFriend/ImgBg/Scroll Rect/Content"
row="$(grep '/UIFriendCell/Text ' <<<"$shown" | grep -n '"Brookside"' | cut -d: -f1)"
[[ -n "$row" ]] || fail "the third player does not see Brookside, offline, among the neighbours"
play R "tap UIPFriend/ImgBg/Scroll Rect/Content/#$((row - 1))/BtnOK" "wait 0.3"
show R "tree UIPTipsText"
grep -q '"Friend request sent!"' <<<"$shown" || fail "R is not told that its request to Brookside went"
play R "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'] in (1, 2))" "[(810001, 1), (820002, 1)]"
expect_waiting R Brookside asked
open_game Q --seed 820002
play Q "wait 2"
expect "[(f['id'], f['state']) for f in friends if f['state'] == 2]" "[(830003, 2)]"
play Q "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1"
expect_waiting Q Cedarford asking
play Q "tap UIPFriend/ImgClose" "wait 1"
play R "tap UIPFriend/ImgClose" "wait 1"
relaunch R 830003
play R "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1"
expect_waiting R Brookside asked
play R "tap UIPFriend/ImgClose" "wait 1"

# Two towns grown to the moorage become friends: T asks help for a box of its boat, S loads it on a visit, and T sees
# it loaded by S and thanks, which brings S a thank mail.
start S 840004 Dunmore 26
start T 850005 Eastwick 26
befriend T S
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (850005, 3)]"
play S "tap UIPFriend/ImgClose" "wait 1"
box="ImgBg/ImgScene1/Box1/ImgBox"
play T "tap UIPMainGameMenu/*/BtnBoatOrderEntry" "wait 1.5" "tap UIPBoatOrderList/$box" "wait 0.5" \
    "tap UIPBoatOrderList/LoadPanel/LoadInfo/BtnAsk" "wait 1" "tap UIPBoatOrderList/ImgTitleBg/ImgClose" "wait 3"
play S "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1" \
    "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
expect "visiting" "850005"
play S "tap UIPVisitOtherMenu/BtnHelp" "wait 1.5" "tap BoatOrderBuilding" "wait 1.5"
expect "'UIPBoatOrderListOther' in pages" "True"
points="$(value "boat['points']")"
play S "tap UIPBoatOrderListOther/$box" "wait 0.5" "tap UIPBoatOrderListOther/LoadPanel/LoadInfo/BtnSupply" "wait 1"
[[ "$(value "'UIPConfirmDialog' in pages")" == True ]] && play S "tap UIPConfirmDialog/BtnOk" "wait 1"
play S "tap UIPBoatOrderListOther/ImgTitleBg/ImgClose" "wait 1"
[[ "$(value "boat['points']")" -gt "$points" ]] || fail "loading a friend's box earned S no points"
play T "wait 2" "tap UIPMainGameMenu/*/BtnBoatOrderEntry" "wait 1.5"
show T "tree UIPBoatOrderList/ImgBg/ImgScene1/Box1"
grep -q 'ImgHelper' <<<"$shown" || fail "T does not see S's load on the box"
play T "tap UIPBoatOrderList/$box" "wait 1" "tap UIPBoatOrderList/ImgTitleBg/ImgClose" "wait 1"
play S "wait 2"
expect "thank_mails" "1"

# NAME: from the town to the sea, the first island a finger reaches, and away, asking friends for help.
sail() {
    pan "$1" ScienceStationBuilding
    play "$1" "tap ScienceStationBuilding" "wait 2.5"
    expect "'UIPScienceMainMenu' in pages" "True"
    island="$(value "next((i['serial'] for i in expeditions['islands'] if 'x' in i), 0)")"
    [[ "$island" != 0 ]] || fail "$1 sees no island to tap"
    play "$1" "tap $(value "next('%d %d' % (i['x'], i['y']) for i in expeditions['islands'] if i['serial'] == $island)")" "wait 1"
    play "$1" "tap UIPScienceMainMenu/ImgConvene/BtnToConvene" "wait 1" "tap UIPScienceLoad/ImgBg/BtnOK" "wait 2"
    expect "expeditions['boat']['state']" "out"
    play "$1" "tap UIPScienceMainMenu/BtnHome" "wait 3"
}

# T sends its boat to an island asking for help. S, home again, sends its own, which offers the moorage; S builds it.
sail T
t_island="$island"
hp="$(value "next(i['hp'] for i in expeditions['islands'] if i['serial'] == $t_island)")"
play S "tap UIPVisitOtherMenu/BtnHome" "wait 3"
expect "visiting" "None"
sail S
pan S ScienceStationBuilding
[[ "$(value "expeditions['moorage_tip']")" != None ]] || fail "S is not offered the moorage"
play S "tap $(value "'%d %d' % (expeditions['moorage_tip']['x'], expeditions['moorage_tip']['y'])")" "wait 1.5"
expect "'UIPAreaUnlock' in pages" "True"
play S "tap UIPAreaUnlock/ImageBG/BtnOK" "wait 3"
expect "expeditions['help_boat']" "home"

# S visits T and sends the help boat from T's station. T's island takes the help's points, and S's face shows over
# T's station; T's first tap there thanks, which brings S a thank mail.
play S "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1" \
    "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
expect "visiting" "850005"
play S "tap UIPVisitOtherMenu/BtnHelp" "wait 1.5" "tap ScienceStationBuilding" "wait 1.5"
expect "'UIPScienceLoad' in pages" "True"
play S "tap UIPScienceLoad/ImgBg/BtnOK" "wait 2"
expect "expeditions['help_boat']" "out"
play T "wait 2"
expect "expeditions['helper']" "840004"
expect "expeditions['helper_head']" "True"
[[ "$(value "next(i['hp'] for i in expeditions['islands'] if i['serial'] == $t_island)")" -lt "$hp" ]] ||
    fail "the help took none of the island's points"
pan T ScienceStationBuilding
play T "tap ScienceStationBuilding" "wait 2"
expect "expeditions['thanked']" "True"
expect "expeditions['helper_head']" "False"
expect "'UIPScienceMainMenu' in pages" "False"
play S "wait 2"
expect "thank_mails" "2"

# After a restart S has both mails, once each. Their hearts raise the giving tree's bar.
play S "tap UIPVisitOtherMenu/BtnHome" "wait 3"
relaunch S 840004
expect "thank_mails" "2"
tree_bar() {  # the giving tree's level and hearts within it, as its bar shows them
    local y
    # Its crown, clear of the fruit, which the trunk's foot has around it. The tree is brought in below the middle, so
    # that its crown stands in the open; a tap that selects something else may move the view, so each try does it anew.
    for at in "-80 -130" "60 -70" "0 -180"; do
        pan S "building $(value "next(b['building'] for b in buildings if b['id'] == 3010)")"
        y="$(value "giving_tree['y']")"
        ((y > 440 && y < 480)) || play S "press 640 300" "slide 640 $((300 + 460 - y))" "wait 0.3" "lift" "wait 1"
        play S "tap $(value "'%d %d' % (giving_tree['x'] + ${at% *}, giving_tree['y'] + ${at#* })")" "wait 2.5"
        [[ "$(value "'UIPGivingTreeView' in pages")" == True ]] && break
        [[ "$(value "'UIPBuildingMain' in pages")" == True ]] && play S "tap UIPBuildingMain/ImgRoot/BtnClose" "wait 1"
    done
    show S "tree"
    bar="$(grep -o 'UIGivingTreeProgress/ImgHeart/TxtLv .*"[0-9]*"' <<<"$shown" | grep -o '"[0-9]*"' | tr -d '"')"
    bar+=" $(grep -o 'UIGivingTreeProgress/TextProgress .*"[0-9]*/' <<<"$shown" | grep -o '"[0-9]*' | tr -d '"')"
    [[ "$bar" =~ ^[0-9]+\ [0-9]+$ ]] || fail "no giving tree's bar: $bar"
    play S "tap UIPGivingTreeView/BtnExit" "wait 2"
}
tree_bar
bar_before="$bar"
hearts="$(value hearts)"
pan S "building $(value "next(b['building'] for b in buildings if b['id'] == 3001)")"
play S "wait 0.5"
play S "tap $(value "'%d %d' % (thank_mail_tip['x'], thank_mail_tip['y'])")" "wait 1.5"
expect "'UIPThankMail' in pages" "True"
play S "tap UIPThankMail/ImgRoot/BtnCollect" "wait 2.5" "tap UIPThankMail/ImgRoot/BtnClose" "wait 1"
expect "thank_mails" "0"
[[ "$(value hearts)" -gt "$hearts" ]] || fail "the thank mails brought no hearts"
tree_bar
python3 -c 'import sys; a, b = (tuple(map(int, x.split())) for x in sys.argv[1:]); sys.exit(b <= a)' "$bar_before" "$bar" ||
    fail "the giving tree's bar stays at $bar_before: $bar"

# Nothing went wrong on the way: no game logged an error, and the server wrote nothing to its error stream.
no_errors_logged P Q R S T

echo "two players: all passed"
