#!/usr/bin/env bash
# While another install holds the package lock, the install step that ./play and ./check start with says once that it
# waits, waits, and goes on when the lock is free; it gives up, saying why, after ten minutes; and any other refusal
# of apt-get stops it at once, as apt-get said it. The stand-ins for apt-get and sleep keep it quick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/tests/support/install_step.sh"
stage_install_step "$work" bash sed grep dpkg-query mktemp cat rm env wc head
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho >>"%s/slept"\n' "$work" >"$work/bin/sleep"
# Refuses with the lock's words the first $LOCKED times it runs, or with $REFUSAL, and otherwise notes what it did.
cat >"$work/bin/apt-get" <<EOF
#!/bin/bash
echo "\$*" >>"$work/apt-get-ran"
if [[ -n \$REFUSAL ]]; then echo "\$REFUSAL" >&2; exit 100; fi
if (( \$(wc -l <"$work/apt-get-ran") <= LOCKED )); then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 77 (apt-get)" >&2
    echo "N: Be aware that removing the lock file is not a solution and may break your system." >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
fi
EOF
chmod +x "$work/bin/"*

failures=0
# name | times locked | other refusal | should it succeed | sleeps | what it must say | what it must not say
while IFS='|' read -r name locked refusal succeeds sleeps says never; do
    rm -f "$work/apt-get-ran" "$work/slept"
    status=0
    output=$(env -i PATH="$work/bin" LOCKED="$locked" REFUSAL="$refusal" "$work/bin/bash" -c \
        'cd "$0" && source tools/setup.sh && install_packages check' "$work" 2>&1) || status=$?
    slept=$( [[ -e $work/slept ]] && wc -l <"$work/slept" || echo 0)
    problems=()
    [[ $succeeds == yes ]] && ((status != 0)) && problems+=("it failed")
    [[ $succeeds == no ]] && ((status == 0)) && problems+=("it went on")
    ((slept == sleeps)) || problems+=("it slept $slept times, not $sleeps")
    [[ $output == *"$says"* ]] || problems+=("it did not say \"$says\"")
    [[ -z $never || $output != *"$never"* ]] || problems+=("it said \"$never\"")
    if ((${#problems[@]})); then
        echo "FAIL $name: ${problems[*]}" >&2
        echo "output was: $output" >&2
        failures=1
    else
        echo "ok $name"
    fi
done <<'CASES'
a lock held for a while is waited for|3||yes|3|Another install (apt-get, process 77) holds the package lock; waiting|Could not get lock
a lock held for good is given up on|100000||no|120|after ten minutes|Could not get lock
another refusal stops at once|0|E: Unable to locate package tamwick-no-such-package|no|0|Unable to locate package|waiting
CASES
# The wait is said once, however long it lasts.
rm -f "$work/apt-get-ran" "$work/slept"
output=$(env -i PATH="$work/bin" LOCKED=5 REFUSAL= "$work/bin/bash" -c \
    'cd "$0" && source tools/setup.sh && install_packages check' "$work" 2>&1)
said=$(grep -c 'waiting for it' <<<"$output" || true)
((said == 1)) || { echo "FAIL: the wait was said $said times: $output" >&2; failures=1; }
[[ $(tail -1 "$work/apt-get-ran") == install* ]] || { echo "FAIL: nothing was installed after the wait" >&2; failures=1; }
exit "$failures"
