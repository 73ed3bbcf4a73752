#!/usr/bin/env bash
# On a fresh clone, `./play --help` and `./play --version` answer at once, with the game's own words, and install and
# build nothing. Usage: play_help.sh BUILD_DIR, whose tamwick gives the words to expect.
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

failures=0
for flag in --help --version; do
    started=$(date +%s%N)
    status=0
    answer=$(cd "$work/clone" && env -i PATH="$work/bin" HOME="$work" ./play "$flag" 2>&1) || status=$?
    milliseconds=$((($(date +%s%N) - started) / 1000000))
    expected=$("$game" "$flag")
    problems=()
    ((status == 0)) || problems+=("it ended with $status")
    [[ $answer == "$expected" ]] || problems+=("its words are not the game's: $(diff <(echo "$expected") <(echo "$answer") || true)")
    ((milliseconds < 3000)) || problems+=("it took $milliseconds ms")
    [[ ! -e $work/ran ]] || problems+=("it began to install or build: $(cat "$work/ran")")
    [[ ! -e $work/clone/build ]] || problems+=("it made a build folder")
    if ((${#problems[@]})); then
        printf 'FAIL ./play %s: %s\n' "$flag" "${problems[*]}" >&2
        failures=1
    else
        echo "ok ./play $flag, in $milliseconds ms"
    fi
    rm -f "$work/ran"
done
exit "$failures"
