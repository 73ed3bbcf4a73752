#!/usr/bin/env bash
# On a machine with no sudo, a user who is not root and lacks a package is told in one line how to go on, and nothing
# is installed. Runs the same install step that ./play and ./check start with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/tests/support/install_step.sh"
# Only what the step itself calls, and no sudo among it.
stage_install_step "$work" bash sed grep dpkg-query
# A stand-in that tells if anything tried to install.
printf '#!/bin/sh\necho "$@" >>"%s/apt-get-ran"\n' "$work" >"$work/bin/apt-get"
chmod -R a+rX "$work"
chmod a+w "$work"

step='cd "$0" && source tools/setup.sh && install_packages check'
as_user=()
((EUID != 0)) || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
status=0
output=$("${as_user[@]}" env -i PATH="$work/bin" "$work/bin/bash" -c "$step" "$work" 2>&1) || status=$?

fail() {
    echo "FAIL: $1" >&2
    echo "output was: $output" >&2
    exit 1
}
((status != 0)) || fail "the step went on without the package"
[[ $(wc -l <<<"$output") == 1 ]] || fail "more than one line"
[[ $output == *"tamwick-no-such-package"* ]] || fail "the missing package is not named"
[[ $output == *"no sudo"* && $output == *"./check again"* ]] || fail "it does not say why, or how to go on"
[[ ! -e $work/apt-get-ran ]] || fail "apt-get ran: $(cat "$work/apt-get-ran")"
echo "ok: $output"
