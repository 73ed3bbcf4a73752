# Helpers for the scripts that drive several games against one tamwick-server, each game through a pair of pipes.
# The script that sources this sets $build (the folder of the binaries) and $work (a scratch folder) and defines
# `fail MESSAGE`. It may set $answer_seconds (how long a game may take to answer) and redefine `before_command`,
# which runs before every batch of commands sent to a game.

answer_seconds=${answer_seconds:-300}
before_command() { :; }

# PID: true while that process is one this script started, a game or server working in $work. A process id that has
# ended is soon given to another program (the ids wrap at a few tens of thousands on a busy machine), so nothing is
# signalled by a remembered id without this check.
ours() { [[ -n "$1" ]] && { tr '\0' ' ' <"/proc/$1/cmdline"; } 2>/dev/null | grep -qF -- "$work/"; }

# SIGNAL PID: sends the signal only to a process of ours.
signal_ours() { ! ours "$2" || kill "$1" "$2" 2>/dev/null || true; }

# Ends whatever games are still running and the server.
stop_all() {
    local pid
    for pid in "${pids[@]}"; do signal_ours -TERM "$pid"; done
    wait 2>/dev/null || true
    if [[ -f "$work/server.pid" ]]; then signal_ours -TERM "$(cat "$work/server.pid")"; fi
    wait 2>/dev/null || true
}

# At the script's end, whichever way it ends: its games and server stop, and its folder goes.
stop_all_at_exit() {
    trap 'stop_all; rm -rf "$work"' EXIT
}

# What the script starts in the background must not hold a game's pipes open, or that game would never hear its input
# end.
game_fds=()
pids=()
close_game_fds() { for fd in "${game_fds[@]}"; do eval "exec $fd>&-"; done; }

# A free port below the range that the system hands out to outgoing connections: while the server is down, a game
# trying to reach it, or any other program connecting out, could otherwise be given that very port and keep it.
free_port() {
    python3 -c '
import random, socket
low = 20000
with open("/proc/sys/net/ipv4/ip_local_port_range") as ports: first = int(ports.read().split()[0])
for port in random.sample(range(low, max(low + 1000, first)), 200):
    with socket.socket() as probe:
        try: probe.bind(("127.0.0.1", port))
        except OSError: continue
        print(port); break'
}

# Starts the server on $port, or on a free port the first time, and waits until it listens. It is not a child of the
# script's shell, so that killing it is not announced; its id is in $server_pid and $work/server.pid. A port that is
# still held for a moment (a killed server that has not quite gone, on a busy machine) is tried again, but only once
# the server that could not have it has ended: one that is still starting (slow on a busy machine) is waited for, as a
# second one on the same port would fail and leave the first unseen. A driven game's clock stands still between its
# commands, so it sends no heartbeat while the other games play, however long: the server closes no one for silence.
serve() {
    port="${port:-$(free_port)}"
    local try
    for try in $(seq 20); do
        # Emptied here, not by the started shell's redirection, which may come after the first look below: the last
        # server's "Listening" would be read as this one's.
        : >"$work/server.out"
        (
            close_game_fds
            "$build/tamwick-server" --listen "127.0.0.1:${port:-0}" --data-dir "$work/server" --idle-timeout 0 \
                >>"$work/server.out" 2>>"$work/server.err" &
            echo $! >"$work/server.pid"
        )
        server_pid="$(cat "$work/server.pid")"
        # Not `ours`: until the started shell has become the server, its command line is the script's.
        for _ in $(seq 1200); do
            grep -q Listening "$work/server.out" 2>/dev/null && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        grep -q Listening "$work/server.out" 2>/dev/null && break
        kill -0 "$server_pid" 2>/dev/null && fail "the server did not start listening in two minutes"
        sleep 0.5
    done
    grep -q Listening "$work/server.out" 2>/dev/null || fail "the server did not start"
    port="$(sed -n 's/.*://p' "$work/server.out")"
}

# PID: waits until that server of ours has gone, after a kill.
gone() {
    for _ in $(seq 100); do
        ours "$1" || return 0
        sleep 0.1
    done
}

# NAME FLAGS...: starts a game whose commands come from $NAME_in and whose answers go to $NAME_out, on its own folder
# $work/NAME.
launch() {
    local name=$1 closing=""
    shift
    rm -f "$work/$name.in" "$work/$name.out"
    mkfifo "$work/$name.in" "$work/$name.out"
    for fd in "${game_fds[@]}"; do closing+=" $fd>&-"; done
    eval '"$build/tamwick-drive" "$@" --data-dir "$work/$name" --server "127.0.0.1:$port" \
        <"$work/$name.in" >"$work/$name.out" 2>"$work/$name.err"'"$closing &"
    eval "${name}_pid=$!"
    pids+=($!)
    eval "exec {${name}_in}>\"$work/$name.in\" {${name}_out}<\"$work/$name.out\""
    eval "game_fds+=(\$${name}_in \$${name}_out)"
}

# NAME: quits that game cleanly, which saves it.
quit() {
    local name=$1 in out pid
    eval "in=\$${name}_in out=\$${name}_out pid=\$${name}_pid"
    exec {in}>&-
    wait "$pid" || fail "$name did not end cleanly"
    exec {out}<&-
    local kept=()
    for fd in "${game_fds[@]}"; do [[ "$fd" == "$in" || "$fd" == "$out" ]] || kept+=("$fd"); done
    game_fds=("${kept[@]}")
    kept=()
    for fd in "${pids[@]}"; do [[ "$fd" == "$pid" ]] || kept+=("$fd"); done
    pids=("${kept[@]}")
}

# NAME COMMAND...: notes in $work/NAME.commands what is sent to that game, so that a failure can tell what led to it.
note_commands() {
    local name=$1
    shift
    printf '%s %s\n' "$(date +%T)" "$(printf '%s; ' "$@")" >>"$work/$name.commands"
}

# NAME: notes after the commands what the game then showed: its pages and what holds the HUD's buttons away.
note_shown() {
    local pages="" hud=""
    [[ "$state" =~ \"pages\":(\[[^]]*\]) ]] && pages=${BASH_REMATCH[1]}
    [[ "$state" =~ \"hud\":(\{[^\}]*\}) ]] && hud=${BASH_REMATCH[1]}
    printf '    -> %s %s\n' "$pages" "$hud" >>"$work/$1.commands"
}

# NAME COMMAND...: runs the commands in that game, then reads its state into $state.
play() {
    local name=$1 in out line
    shift
    eval "in=\$${name}_in out=\$${name}_out"
    before_command
    note_commands "$name" "$@"
    for command in "$@" state; do printf '%s\n' "$command" >&"$in"; done
    while IFS= read -r -t "$answer_seconds" line <&"$out"; do
        if [[ "$line" == "{"* ]]; then
            state="$line"
            note_shown "$name"
            [[ ! -s "$work/$name.err" ]] || fail "$name: $(cat "$work/$name.err")"
            return 0
        fi
    done
    fail "$name stopped answering"
}

# NAME COMMAND...: like play, and keeps in $shown the lines that the commands print, such as a tree.
show() {
    local name=$1 in out line
    shift
    eval "in=\$${name}_in out=\$${name}_out"
    before_command
    note_commands "$name" "$@"
    printf '%s\n' "$@" "state" >&"$in"
    shown=""
    while IFS= read -r -t "$answer_seconds" line <&"$out"; do
        [[ "$line" == "{"* ]] && { state="$line"; note_shown "$name"; return 0; }
        shown+="$line"$'\n'
    done
    fail "$name stopped answering"
}

# EXPRESSION: a Python expression over the last state read, printed.
value() { python3 -c 'import json,sys; print(eval(sys.argv[2], {}, json.loads(sys.argv[1])))' "$state" "$1"; }

# NAME [SECONDS]: after a start, waits (3 seconds by default) and taps away the day's sign-in and the talk of townsfolk
# that a new day brings.
settle() {
    play "$1" "wait ${2:-3}"
    new_day "$1"
}

# NAME: taps away the day's sign-in and the talk of townsfolk, which a new day brings at a start and in the midst of
# play alike.
new_day() {
    for _ in 1 2 3 4 5; do
        if [[ "$(value "'UIPSignIn' in pages")" == True ]]; then
            play "$1" "tap UIPSignIn/ImageBG/BtnOK" "wait 3"
        elif [[ "$(value "'UIPCommonBigDialog' in pages")" == True ]]; then
            play "$1" "tap UIPCommonBigDialog" "wait 2"
        else
            return 0
        fi
    done
}

# ASKER ASKED: the asker types the other's invite code on its friends page, and the other accepts on its own, which
# it leaves open.
befriend() {
    local code
    code="$(play "$2" && value invite_code)"
    play "$1" "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/BtnInvite" "wait 1" \
        "tap UIPInviteFriend/InputField" "type $code" "tap UIPInviteFriend/BtnInvite" "wait 2" "tap UIPFriend/ImgClose" "wait 1"
    play "$2" "wait 2" "tap UIPMainGameMenu/*/BtnFriendEntry" "wait 1" "tap UIPFriend/*/UIFriendCell/BtnOK" "wait 2"
}

# NAME: what a player does about what a tap has left up: takes the town's lucky chest once it has opened (its balloon
# floats over the town and takes taps meant for what is behind it), and puts away a selected building, with the strip
# of tools that came with it and covers the HUD's buttons, by dragging the town a little.
put_away() {
    if [[ "$(value "'UIPItemsInChest' in pages")" == True ]]; then play "$1" "wait 2" "tap 640 360" "wait 1"; fi
    if [[ "$(value "hud['selected'] is not None or hud['strip']")" == True ]]; then
        play "$1" "drag 640 360 760 360" "wait 1"
    fi
    return 0
}

# NAME [MOVE]: picks the ripe apples of the game's own trees, two taps a tree, so that they grow again and may be helped.
# Once the barn is full the second tap asks to build it larger instead. That question is closed before the next tree,
# whose first tap would only close it and whose second would leave the basket out, with the HUD's buttons beneath it.
# A tap that opened the lucky chest instead is tried again once the chest is taken. MOVE says how each tree is brought
# into view: `look` moves the camera there, `pan` drags the town to it as a finger does.
pick_apples() {
    local tree at try move=${2:-look}
    for tree in $(value "' '.join(str(b['building']) for b in buildings if b['id'] == 3028)"); do
        for try in 1 2; do
            play "$1" "$move building $tree" "wait 0.5"
            at="$(value "next('%d %d' % (b['x'], b['y']) for b in buildings if b['building'] == $tree)")"
            play "$1" "tap $at" "wait 0.5" "tap $at" "wait 1"
            if [[ "$(value "'UIPConfirmDialog' in pages")" == True ]]; then play "$1" "tap UIPConfirmDialog/ImgClose" "wait 1"; fi
            [[ "$(value "'UIPItemsInChest' in pages")" == True ]] || break
            put_away "$1"
        done
    done
    put_away "$1"
}

# NAME...: after a failure, tells on the error stream (a CI run keeps no files) what each of these games shows, and keeps
# a picture and the node tree beside its logs: its pages and what holds the HUD's buttons away, the HUD's buttons and
# the top nodes of other pages with where they stand, the commands that led there, and the end of its log.
report_games() {
    local who in out line seen
    for who in "$@"; do
        eval "in=\${${who}_in:-} out=\${${who}_out:-}"
        [[ -n "$in" || -f "$work/$who.commands" ]] || continue
        seen=""
        if [[ -n "$in" ]] && (trap '' PIPE; printf '%s\n' "shot $work/$who.png" tree state >&"$in") 2>/dev/null; then
            while IFS= read -r -t 30 line <&"$out"; do
                [[ "$line" == "{"* ]] && { seen="$line"; break; }
                echo "$line"
            done >"$work/$who.tree"
        fi
        echo "--- $who" >&2
        if [[ -n "$seen" ]]; then
            python3 -c "import json,sys; s=json.loads(sys.argv[1]); print('pages:', s['pages'], 'visiting:', s['visiting'],
      'gifts:', s['gifts'], 'lucky chest:', s['lucky_chest'], 'online:', s['online']); print('hud:', s['hud'])" "$seen" >&2
        fi
        if [[ -f "$work/$who.tree" ]]; then
            grep -E '^UIP?[A-Za-z]*(/[^/ ]*)? \[|/UIItemList/[^/]*/ImageBG ' "$work/$who.tree" | head -60 >&2
        fi
        [[ ! -f "$work/$who.commands" ]] || tail -40 "$work/$who.commands" | sed "s/^/$who did: /" >&2
        [[ ! -f "$work/$who/log.txt" ]] || tail -30 "$work/$who/log.txt" | sed "s/^/$who log: /" >&2
        [[ ! -s "$work/$who.err" ]] || sed "s/^/$who: /" "$work/$who.err" >&2
    done
    return 0
}

# NAME...: no game of these logged an error, and the server wrote nothing to its error stream.
no_errors_logged() {
    for who in "$@"; do
        if grep -h '\[error\]\|\[critical\]' "$work/$who/log.txt" >"$work/errors" 2>/dev/null; then
            fail "$who logged: $(head -3 "$work/errors")"
        fi
    done
    # The counts that the save reader notes of each town it reads (the server reads the uploads it checks help by) are
    # no fault.
    if grep -v '^warning: buildcnt=' "$work/server.err" >"$work/errors" 2>/dev/null; then
        fail "the server logged: $(head -3 "$work/errors")"
    fi
}
