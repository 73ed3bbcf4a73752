#!/usr/bin/env bash
# On a fresh clone, `./play --help`, `./play --version` and a command line that the game would refuse answer at once,
# with the game's own words and exit status, and install and build nothing; a right command line goes on to the
# install and the build. Usage: play_help.sh BUILD_DIR, whose tamwick gives the answers to expect.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "$1" && pwd)/tamwick
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files that a clone has, as they stand now, and nothing built.
mkdir "$work/clone" "$work/bin"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" ls-files -z | (cd "$root" && xargs -0 cp --parents -t "$work/clone")
else
    tar -C "$root" --exclude=./build -cf - . | tar -C "$work/clone" -xf -
fi
# The few tools that an answer may use; whatever would install or build notes that it ran.
for tool in bash readlink dirname cat sed grep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
for tool in apt-get dpkg-query sudo cmake ninja clang++-19; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/ran"\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

# Each line is a command line, words quoted as in the shell.
answered=(
    --help -h --version
    # A flag that wants a value and has none, anywhere after the others.
    --size '--server=' '--size 1280x720 --data-dir'
    # Flags and words the game does not know, one or several.
    --bogus -x '--Size 1280x720' 'one two three' '--ver --size 1280x720'
    # Values the game refuses.
    '--size 12' '--size 100x100' '--size 1280x720x' '--size 9000x720' '--size +12800x720' "--size ''"
    '--server foo' '--server :80' '--server foo:65536' '--server foo:+80'
    '--size 1280x720 --size 800x600' '--data-dir a --data-dir b'
    # When a line is wrong in several ways, the game says one of them, and so must this.
    '--size 12 --help' '--size 12 --server foo' '--size 12 --server a:1 --server b:2' '--bogus --help' '--bogus --size 12' '--size 1 --size 2 --version'
    '--help --size' '--help --version'
    # A word given to --version, which the game reads as on, off or neither, the last one given deciding.
    '--version=x' '--version=On' '--version=12abc' '--version --version=x' '--version=0 --version' '--version=x --size 12'
    # After --, every word is one that the game does not expect, and the mark is named with them.
    '-- --help' '--bogus --' '-- foo' '-- --' '--size 12 --' '--size 1280x720 -- --size 12'
)
# Lines that the game takes, also the odd ones: a folder named like a flag, blanks and signs in a size.
started=(
    '--size 1280x720 --server 127.0.0.1:14100 --data-dir town'
    '--data-dir --size' '--data-dir --help' "--size ' +1280x 720'" '--server a:000080' '--size=1024x768'
    '--version=0' '--version --version=off' '--version=-1 --size 1280x720'
)

game_says() { "$game" "$@"; }
run_play() {
    status=0
    answer=$(cd "$work/clone" && eval "timeout 20 env -i PATH='$work/bin' HOME='$work' ./play $1" 2>&1) || status=$?
}

failures=0
for line in "${answered[@]}"; do
    began=$(date +%s%N)
    run_play "$line"
    milliseconds=$((($(date +%s%N) - began) / 1000000))
    expected_status=0
    expected=$(eval "game_says $line" 2>&1) || expected_status=$?
    problems=()
    ((status == expected_status)) || problems+=("it ended with $status, the game with $expected_status")
    [[ $answer == "$expected" ]] || problems+=("its words are not the game's: $(diff <(echo "$expected") <(echo "$answer") || true)")
    ((milliseconds < 3000)) || problems+=("it took $milliseconds ms")
    [[ ! -e $work/ran ]] || problems+=("it began to install or build: $(cat "$work/ran")")
    [[ ! -e $work/clone/build ]] || problems+=("it made a build folder")
    if ((${#problems[@]})); then
        printf 'FAIL ./play %s: %s\n' "$line" "${problems[*]}" >&2
        failures=1
    else
        echo "ok ./play $line, in $milliseconds ms"
    fi
    rm -f "$work/ran"
done

for line in "${started[@]}"; do
    run_play "$line"
    # The game takes it: given one word more, that word is all it minds.
    expected=$(eval "game_says $line --bogus" 2>&1 | head -1) || true
    if [[ $expected != 'The following argument was not expected: --bogus' ]]; then
        printf 'FAIL the game itself does not take %s: %s\n' "$line" "$expected" >&2
        failures=1
    elif grep -q '^dpkg-query' "$work/ran" 2>/dev/null; then
        echo "ok ./play $line goes on to the install"
    else
        printf 'FAIL ./play %s did not go on to the install, and said: %s\n' "$line" "$answer" >&2
        failures=1
    fi
    rm -rf "$work/ran" "$work/clone/build"
done
exit "$failures"
