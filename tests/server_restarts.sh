#!/usr/bin/env bash
# Two friends play together on one tamwick-server, which is killed and started again at random moments: they visit,
# like, help each other's trees and send gifts, and time passes. Whenever a game quits and starts again it must hold all
# that it held before, and every friendship, gift and tree help that the server took must still be there.
# Usage: tests/server_restarts.sh [BUILD_DIR] [GAME_MINUTES] [SEED]   (build/dev, 60 minutes, a random seed by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
minutes="${2:-60}"
seed="${3:-$RANDOM}"
echo "server restarts: $minutes minutes of play, seed $seed"
work="$(mktemp -d)"
source "$here/support/games.sh"
answer_seconds=600
touch "$work/helps.given" "$work/helps.taken"
finish() {
    # Games whose input ends quit and write out their logs.
    close_game_fds
    sleep 2
    stop_all
    if [[ -n "${failed:-}" ]]; then echo "kept: $work" >&2; else rm -rf "$work"; fi
}
trap finish EXIT

fail() {
    failed=1
    echo "FAILED (seed $seed): $*" >&2
    report_games P Q
    [[ -s "$work/server.err" ]] && tail -10 "$work/server.err" | sed "s/^/server: /" >&2
    [[ -s "$work/server.out" ]] && tail -5 "$work/server.out" | sed "s/^/server said: /" >&2
    [[ -f "$work/server.pid" ]] && { ps -o pid,stat,etime,args -p "$(cat "$work/server.pid")" 2>/dev/null || echo "is not running"; } | sed "s/^/server: /" >&2
    echo "the server was killed ${restarts:-0} times, in round ${round:-0}" >&2
    exit 1
}

# Before a command, now and then: the server is killed outright a moment into it, and started again a moment later.
restarts=0
chaos_pid=""
chaos() {
    [[ -n "$chaos_pid" ]] && { wait "$chaos_pid" || fail "the server did not start again"; }
    chaos_pid=""
    server_pid="$(cat "$work/server.pid")"
    ours "$server_pid" || serve
    ((chaos_on && !calm && RANDOM % 6 == 0)) || return 0
    restarts=$((restarts + 1))
    (
        close_game_fds
        sleep "$((RANDOM % 3)).$((RANDOM % 10))"
        note_taken_helps || true
        signal_ours -KILL "$server_pid"
        gone "$server_pid"
        sleep "0.$((RANDOM % 10))"
        serve
    ) &
    chaos_pid=$!
}
chaos_on=0
# Set while waiting for the game to come back, so that the server is not killed again and again meanwhile.
calm=0

before_command() { chaos; }

# NAME PATH [WORD]: whether that node is on screen, or with WORD, whether it shows a node of that name.
shows() {
    local line
    show "$1" "tree $2"
    while IFS= read -r line; do
        if [[ -n "${3:-}" ]]; then
            [[ "$line" == *"/$3 "* ]] && return 0
        else
            [[ "$line" == "$2 "* ]] && return 0
        fi
    done <<<"$shown"
    return 1
}

# What a player holds and what the server keeps for them: quitting and starting again must not change it.
holdings() {
    value "(level, exp, coins, diamonds, sorted((k, v) for k, v in items.items() if v), len(buildings),
             sorted(f['id'] for f in friends if f['state'] == 3), thank_mails, hearts,
             sorted((h['tree'], h['from'], h['taken']) for h in tree_help))"
}

# NAME: the game is online once it has logged in again after the last restart.
online() {
    for _ in $(seq 120); do
        play "$1" "wait 1"
        calm=1
        [[ "$(value online)" == True ]] && { calm=0; return 0; }
    done
    fail "$1 did not come back online"
}

# NAME: quits and starts again, and must come back holding what it held, straight from its save.
restart() {
    local name=$1 before
    play "$name" "wait 1"
    before="$(holdings)"
    quit "$name"
    launch "$name" --seed "$((RANDOM % 1000))"
    # The game's clock runs far ahead of the server's while it is down, so the town is waited for here, not by `town`.
    for _ in $(seq 300); do
        play "$name" "wait 0.2"
        calm=1
        [[ "$(value in_town)" == True ]] && break
    done
    calm=0
    play "$name" "reloaded"
    online "$name"
    [[ "$(holdings)" == "$before" ]] || fail "$name came back with $(holdings), not $before"
    settle "$name"
}

# The last friend row, which is the other player: the built-in friend comes first.
friends_page() {
    close_pages "$1"
    on_screen "$1" UIPMainGameMenu BtnFriendEntry
    play "$1" "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1"
}

# NAME PAGE BUTTON: waits until the button is back on screen, as the HUD's buttons slide away for a while now and then.
on_screen() {
    local name=$1 in out line x y
    for _ in $(seq 20); do
        eval "in=\$${name}_in out=\$${name}_out"
        note_commands "$name" "tree $2"
        printf '%s\n' "tree $2" "state" >&"$in"
        x=-1 y=-1
        while IFS= read -r -t 600 line <&"$out"; do
            [[ "$line" == "{"* ]] && { state="$line"; note_shown "$name"; break; }
            if [[ "$line" =~ /$3\ \[(-?[0-9]+)\ (-?[0-9]+)\  ]]; then x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]}; fi
        done
        ((x >= 0 && x < 1280 && y >= 0 && y < 720)) && return 0
        play "$name" "wait 1"
    done
    fail "$name: $3 stays off screen"
}
# NAME: closes what a tap that missed may have opened (a question, a lucky chest, a speed-up offer, a selection), the
# friends page and a visit, and what a new day has brought over them.
close_pages() {
    play "$1" "wait 0.5"
    new_day "$1"
    for page in UIPConfirmDialog UIPChestIsLock UIPFruitSpeedUp UIPFriend UIPVisitOtherMenu; do
        [[ "$(value "'$page' in pages")" == True ]] || continue
        case $page in
            UIPConfirmDialog) play "$1" "tap UIPConfirmDialog/ImgClose" "wait 1" ;;
            # A visited town's lucky chest, which asks diamonds.
            UIPChestIsLock) play "$1" "tap UIPChestIsLock/ImgClose" "wait 1" ;;
            UIPFruitSpeedUp) play "$1" "tap 20 360" "wait 1" ;;
            UIPFriend) play "$1" "tap UIPFriend/ImgClose" "wait 1" ;;
            UIPVisitOtherMenu) play "$1" "tap UIPVisitOtherMenu/BtnHome" "wait 3" ;;
        esac
    done
    put_away "$1"
}

# The players' ids, by name.
id_of() { [[ $1 == P ]] && echo 810001 || echo 820002; }

# NAME TREE: taps the marker of that tree in the visited town. A tap that helps it (its marker takes no more taps) is
# noted in $work/helps.given as helper, owner and tree.
help_tree() {
    local name=$1 tree=$2
    play "$name" "look visited $tree" "wait 1"
    play "$name" "tap $(value "next('%d %d' % (t['x'], t['y']) for t in visit_trees if t['id'] == $tree)")" "wait 1.5"
    if [[ "$(value "[t['helpable'] for t in visit_trees if t['id'] == $tree]")" == "[False]" ]]; then
        echo "$(id_of "$name") $(value visiting) $tree" >>"$work/helps.given"
    fi
    # The town's lucky chest bobs on its balloon, and may have floated in front of the marker.
    if [[ "$(value "'UIPChestIsLock' in pages")" == True ]]; then play "$name" "tap UIPChestIsLock/ImgClose" "wait 1"; fi
    return 0
}

# Adds to $work/helps.taken the tree helps that the server's store holds: owner, serial, helper and tree. A help stays
# there until its owner has taken it and uploads on a later day, so what is noted before each kill and at each check
# is every tree help that the server took.
note_taken_helps() {
    python3 -c '
import sqlite3, sys
store = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True, timeout=60)
for row in store.execute("SELECT receiver, serial, sender, tree FROM help_given WHERE type = 3"): print(*row)
' "$work/server/server.db" >>"$work/helps.taken"
}

# NAME: every tree help that the server took for that player and that was not looked for before is on its trees by
# now, the helper's head over the tree, taken or not. The help comes at once to a player online, else at its next login.
check_tree_helps() {
    local name=$1 wanted missing=""
    note_taken_helps || fail "the server's store cannot be read"
    touch "$work/helps.seen.$name"
    # (serial, tree, helper) of each help for that player not looked for yet; the file of those seen holds serials.
    wanted="$(python3 -c '
import sys
owner, seen = int(sys.argv[1]), set(open(sys.argv[3]).read().split())
rows = {tuple(map(int, line.split())) for line in open(sys.argv[2]) if line.strip()}
print(sorted((serial, tree, helper) for receiver, serial, helper, tree in rows if receiver == owner and str(serial) not in seen))
' "$(id_of "$name")" "$work/helps.taken" "$work/helps.seen.$name")"
    [[ "$wanted" != "[]" ]] || return 0
    for _ in $(seq 30); do
        online "$name"
        play "$name" "wait 1"
        missing="$(value "(lambda on: [w for w in $wanted if (w[1], w[2]) not in on])([(h['tree'], h['from']) for h in tree_help])")"
        [[ "$missing" == "[]" ]] && break
    done
    [[ "$missing" == "[]" ]] || fail "$name lacks tree helps that the server took (serial, tree, helper): $missing"
    value "' '.join(str(w[0]) for w in $wanted)" >>"$work/helps.seen.$name"
}

# NAME: visits the other player, likes the town, helps the trees that still take it, and goes home. A visit that the
# server does not answer, because it has just been killed, is simply tried again next time.
visit() {
    local name=$1 tree
    online "$name"
    friends_page "$name"
    play "$name" "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
    if [[ "$(value visiting)" == None ]]; then
        close_pages "$name"
        return 0
    fi
    shows "$name" UIPVisitOtherMenu/Image/BtnLike && play "$name" "tap UIPVisitOtherMenu/Image/BtnLike" "wait 1"
    for _ in 1 2 3; do
        tree="$(value "next((t['id'] for t in visit_trees if t['helpable']), '')")"
        [[ -n "$tree" ]] || break
        # The menu counts the helps left for today; at none, the trees still show their markers.
        show "$name" "tree UIPVisitOtherMenu/Image/ImgHelpNum/Text"
        grep -q '"0"' <<<"$shown" && break
        help_tree "$name" "$tree"
    done
    play "$name" "tap UIPVisitOtherMenu/BtnHome" "wait 3"
    close_pages "$name"
}

# NAME: sends the other player a gift, if today's is still to send.
gift() {
    online "$1"
    friends_page "$1"
    play "$1" "tap UIPFriend/ImgBg/Scroll Rect/Content/#1/BtnOK" "wait 2"
    close_pages "$1"
}

# NAME: takes every gift that waits under a balloon, and the heads of friends over helped trees.
collect() {
    local name=$1
    close_pages "$name"
    for _ in 1 2 3; do
        [[ "$(value gifts)" -gt 0 ]] || break
        eval "got_$name=1"
        play "$name" "look GiftAirballoonCollider" "tap GiftAirballoonCollider" "wait 3"
        # The lucky chest's balloon looks the same, and may be the one that was tapped.
        put_away "$name"
    done
    for _ in 1 2 3; do
        local at
        at="$(value "next(('%d %d' % (h['x'], h['y']) for h in tree_help if not h['taken']), '')")"
        [[ -n "$at" ]] || break
        play "$name" "look building $(value "next(h['tree'] for h in tree_help if not h['taken'])")" "wait 1"
        play "$name" "tap $(value "next('%d %d' % (h['x'], h['y']) for h in tree_help if not h['taken'])")" "wait 2"
        [[ "$(value "'UIPFruitSpeedUp' in pages")" == True ]] && play "$name" "tap 20 360" "wait 1"
        # The tap selects the tree too, which puts out the basket while it is ripe.
        put_away "$name"
    done
    return 0
}

serve
launch P --level 10 --player 810001 --village Appleby --seed 810001 --no-guests
play P "town" "wait 3"
settle P
launch Q --level 10 --player 820002 --village Brookside --seed 820002 --no-guests
play Q "town" "wait 3"
settle Q

# Friends first, with the server still standing: Q asks with P's code and P accepts.
befriend Q P
play P "tap UIPFriend/ImgClose" "wait 1"
[[ "$(value "sorted(f['id'] for f in friends if f['state'] == 3)")" == "[0, 820002]" ]] || fail "P and Q are not friends"

RANDOM=$seed

# A tree help that the server never reads: P helps a tree of Q's while the server is frozen, and the server is killed
# before it wakes. The game sends a tree help without waiting for an answer and pays the hearts at the tap, so the help
# is lost to Q, and P keeps the hearts and the day's count. What either had saved holds, as everywhere below.
pick_apples Q
play Q "wait 2"
friends_page P
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
[[ "$(value visiting)" == 820002 ]] || fail "P cannot visit Q"
tree="$(value "next((t['id'] for t in visit_trees if t['helpable']), '')")"
[[ -n "$tree" ]] || fail "no tree of Q's asks for help"
hearts="$(value hearts)"
signal_ours -STOP "$server_pid"
for _ in 1 2 3; do
    help_tree P "$tree"
    [[ "$(value "[t['helpable'] for t in visit_trees if t['id'] == $tree]")" == "[True]" ]] || break
done
signal_ours -KILL "$server_pid"
gone "$server_pid"
[[ "$(value "[t['helpable'] for t in visit_trees if t['id'] == $tree]")" == "[False]" ]] || fail "P could not help tree $tree"
hearts=$(($(value hearts) - hearts))
play P "tap UIPVisitOtherMenu/BtnHome" "wait 3"
close_pages P
online Q
play Q "wait 3"
check_tree_helps Q
on_tree="$(value "[h['tree'] for h in tree_help if h['from'] == 810001].count($tree)")"
echo "server restarts: a tree help sent to a server that was frozen and then killed: P's hearts went up by $hearts at" \
    "the tap, and Q's tree $tree $( ((on_tree)) && echo shows || echo "does not show") it"
restart P

# Rounds of play until the game clocks have gone on for the time asked; each round passes about five minutes.
chaos_on=1
played=0
round=0
while ((played < minutes * 60)); do
    round=$((round + 1))
    # Time passes, and then the ripe apples are picked: the trees grow again and may be helped on the visits. (Apples
    # ripen in less than the time that passes, so trees picked before it would be ripe again by then.)
    for who in P Q; do
        play "$who" "skip 240"
        close_pages "$who"
        pick_apples "$who"
        play "$who" "wait 2"
    done
    [[ $round == 1 ]] && gift P && gift Q
    if ((RANDOM % 2)); then visit P; visit Q; else visit Q; visit P; fi
    for who in P Q; do check_tree_helps "$who"; done
    for who in P Q; do collect "$who"; done
    ((RANDOM % 2)) && restart P || restart Q
    played=$((played + 300))
done

chaos_on=0
chaos
signal_ours -KILL "$server_pid"
gone "$server_pid"
for who in P Q; do
    online "$who"
    [[ "$(value "sorted(f['id'] for f in friends if f['state'] == 3)")" == "[0, $([[ $who == P ]] && echo 820002 || echo 810001)]" ]] ||
        fail "$who lost the friendship"
    restart "$who"
done

# A gift that its sender sees as sent has come, even if the server was killed as it went.
got_P=${got_P:-0} got_Q=${got_Q:-0}
for who in P Q; do collect "$who"; done
for pair in "P Q" "Q P"; do
    set -- $pair
    friends_page "$1"
    if shows "$1" "UIPFriend/ImgBg" ImgWasSendGift; then
        [[ "$(eval echo "\$got_$2")" == 1 ]] || fail "$1 sent $2 a gift that never came"
    fi
    close_pages "$1"
done

# Every tree help that the server took is on its owner's trees, also one taken as the server went down; one that the
# server never read was given at the tap alone.
for who in P Q; do check_tree_helps "$who"; done
given=$(wc -l <"$work/helps.given")
taken=$(sort -u "$work/helps.taken" | wc -l)

no_errors_logged P Q
echo "server restarts: all held over $round rounds and $restarts restarts;" \
    "$given tree helps given at the tap, $taken of them taken by the server and each on its owner's tree"
