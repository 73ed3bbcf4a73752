#!/usr/bin/env bash
# Level-50 towns saved in the middle of play, each holding something that ends with time and that the next start lets
# end: a count of the last ten minutes, an island whose time at sea is over, a deleted order whose wait is over, a
# beast whose feeding is over, a net put in an hour before the next start. Each folder starts on a copy (a start writes
# its save anew) and must pass `reloaded`.
# Usage: tests/reloaded_towns.sh [BUILD_DIR]
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
build="$(readlink -f "${1:-$here/../build/dev}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for town in "$here"/save/towns/*/; do
    name=$(basename "$town")
    cp -r "$town" "$work/$name"
    if ! printf 'town\nreloaded\n' | "$build/tamwick-drive" --data-dir "$work/$name" --seed 3 >"$work/$name.out" 2>&1; then
        echo "FAILED: the town '$name':" >&2
        sed 's/^/  /' "$work/$name.out" >&2
        failed=1
    fi
done
exit $failed
