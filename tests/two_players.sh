#!/usr/bin/env bash
# Two players, each with a game of their own, make friends, send gifts and visit on one shared tamwick-server.
# Usage: tests/two_players.sh [BUILD_DIR]   (build/dev by default)
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    [[ -n "${state:-}" ]] && python3 -c "import json,sys; print(\"pages:\", json.loads(sys.argv[1])[\"pages\"])" "$state" >&2
    for who in P Q R; do [[ -f "$work/$who.err" ]] && sed "s/^/$who: /" "$work/$who.err" >&2; done
    exit 1
}

serve() {  # [extra flags]: starts the server on $port, or on a free port the first time
    "$build/tamwick-server" --listen "127.0.0.1:${port:-0}" --data-dir "$work/server" "$@" >"$work/server.out" 2>>"$work/server.err" &
    server_pid=$!
    pids+=("$server_pid")
    for _ in $(seq 100); do grep -q Listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
    port="$(sed -n 's/.*://p' "$work/server.out")"
    [[ -n "$port" ]] || fail "the server did not start"
}

start() {  # NAME PLAYER-ID VILLAGE: a game of its own, grown to level 10
    local name=$1
    mkfifo "$work/$name.in" "$work/$name.out"
    "$build/tamwick-drive" --level 10 --player "$2" --village "$3" --seed "$2" --data-dir "$work/$name" \
        --server "127.0.0.1:$port" <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    eval "exec {${name}_in}>\"$work/$name.in\" {${name}_out}<\"$work/$name.out\""
    # A new day on the server's calendar: the daily sign-in comes first.
    play "$name" "town" "wait 3" "tap UIPSignIn/ImageBG/BtnOK" "wait 3"
    settle "$name"
}

settle() {  # NAME: taps away the talk of townsfolk that a new day brings
    play "$1" "wait 5"
    for _ in 1 2 3 4; do
        [[ "$(value "'UIPCommonBigDialog' in pages")" == True ]] || return 0
        play "$1" "tap UIPCommonBigDialog" "wait 2"
    done
}

# NAME COMMAND...: runs the commands in that game, then reads its state into $state.
play() {
    local name=$1 in out line
    shift
    eval "in=\$${name}_in out=\$${name}_out"
    for command in "$@" state; do printf '%s\n' "$command" >&"$in"; done
    while IFS= read -r -t 300 line <&"$out"; do
        if [[ "$line" == "{"* ]]; then
            state="$line"
            [[ ! -s "$work/$name.err" ]] || fail "$name: $(cat "$work/$name.err")"
            return 0
        fi
        printed="$line"
    done
    fail "$name stopped answering"
}

# NAME COMMAND...: the lines that the last command prints, such as a tree.
show() {
    local name=$1 in out line
    shift
    eval "in=\$${name}_in out=\$${name}_out"
    printf '%s\n' "$@" "state" >&"$in"
    shown=""
    while IFS= read -r -t 300 line <&"$out"; do
        [[ "$line" == "{"* ]] && { state="$line"; return 0; }
        shown+="$line"$'\n'
    done
    fail "$name stopped answering"
}

value() { python3 -c 'import json,sys; print(eval(sys.argv[2], {}, json.loads(sys.argv[1])))' "$state" "$1"; }
expect() {  # EXPRESSION EXPECTED: about the last state read
    local got
    got="$(value "$1")"
    [[ "$got" == "$2" ]] || fail "$1 is $got, not $2"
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
play Q "tap UIPInviteFriend/BtnInvite" "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (810001, 1)]"

# P sees the request and accepts it; both list each other.
play P "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (820002, 2)]"
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/*/UIFriendCell/BtnOK" "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (820002, 3)]"
play Q "wait 2"
expect "sorted((f['id'], f['state']) for f in friends if f['state'])" "[(0, 3), (810001, 3)]"

# P sends a gift: the mark, four left. Q, online, gets a balloon; a tap pays coins and names P's village.
play P "wait 7" "tap UIPFriend/TagBtns/Btn3" "wait 1"
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#1/BtnOK" "wait 2"
show P "tree UIPFriend"
grep -q 'ImgWasSendGift' <<<"$shown" || fail "no mark on the friend who got a gift"
grep -q 'TxtGiftNum .*"4"' <<<"$shown" || fail "the gifts left are not four"
play Q "tap UIPFriend/ImgClose" "wait 2"
expect "gifts" "1"
coins_before="$(value coins)"
show Q "tree GiftAirballoonCollider"
play Q "pinch 0.3" "wait 1" "tap GiftAirballoonCollider" "wait 3"
expect "gifts" "0"
[[ "$(value coins)" -gt "$coins_before" ]] || fail "the gift paid no coins"
# After a restart the gift is not there again.
play Q "wait 2"
exec {Q_in}>&-
wait "${pids[2]}" || fail "Q did not end cleanly"
rm -f "$work/Q.in" "$work/Q.out"
mkfifo "$work/Q.in" "$work/Q.out"
"$build/tamwick-drive" --seed 2 --data-dir "$work/Q" --server "127.0.0.1:$port" <"$work/Q.in" >"$work/Q.out" 2>"$work/Q.err" &
pids+=($!)
exec {Q_in}>"$work/Q.in" {Q_out}<"$work/Q.out"
play Q "town" "wait 3"
expect "gifts" "0"

# P visits the built-in friend: its town behind a blink, a like, and home brings the own town back.
play P "tap UIPFriend/ImgBg/Scroll Rect/Content/#0" "wait 4"
expect "visiting" "0"
play P "tap UIPVisitOtherMenu/Image/BtnLike" "wait 1" "tap UIPVisitOtherMenu/BtnHome" "wait 3"
expect "visiting" "None"
# P visits Q: the town that Q uploaded; home again.
play P "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/TagBtns/Btn3" "wait 1" \
    "tap UIPFriend/ImgBg/Scroll Rect/Content/#1" "wait 5"
expect "visiting" "820002"
show P "tree UIPVisitOtherMenu/Image/TxtName"
grep -q '"Brookside"' <<<"$shown" || fail "the visit does not name Brookside"
play P "tap UIPVisitOtherMenu/BtnHome" "wait 3"
expect "visiting" "None"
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

echo "two players: all passed"
