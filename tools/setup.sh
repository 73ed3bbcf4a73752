# Shared by ./play, ./check and .ci/run. Source it from the top of the repository.

# install_packages play|check: installs whatever packages.txt lists and this machine lacks.
install_packages() {
    local last='$' wanted missing=() as_root=()
    [[ $1 == play ]] && last='/^# For \.\/check/'
    wanted=$(sed -n "1,${last}p" packages.txt | grep -v '^#')
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: make sure you have what packages.txt lists." >&2
        return
    fi
    for package in $wanted; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}. There is no sudo here: as root, run" \
                "'apt-get install ${missing[*]}', then ./$1 again." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    apt_get "${as_root[@]}" -- update -qq || return
    apt_get "${as_root[@]}" -- install -y -qq --no-install-recommends "${missing[@]}"
}

# apt_get [sudo] -- ARGS...: apt-get ARGS, which waits while another install (an update running in the background, a
# second ./play) holds the package lock, for ten minutes at most. apt-get's own wait does not cover the lists' lock.
apt_get() {
    local as_root=() errors holder tries=0 said=''
    while [[ $1 != -- ]]; do
        as_root+=("$1")
        shift
    done
    shift
    errors=$(mktemp)
    # In English, to tell the lock's refusal from the others.
    until "${as_root[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors"; do
        if ! grep -qE '^E: (Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock)' "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        if ((++tries > 120)); then
            echo "Another install still holds the package lock after ten minutes. Try again when it has finished." >&2
            rm -f "$errors"
            return 1
        fi
        if [[ -z $said ]]; then
            holder=$(sed -n 's/.* held by process \([0-9]*\) (\(.*\))$/ (\2, process \1)/p' "$errors" | head -n 1)
            echo "Another install$holder holds the package lock; waiting for it to finish (ten minutes at most)."
            said=1
        fi
        sleep 5
    done
    cat "$errors" >&2
    rm -f "$errors"
}

# build PRESET [TARGET...]: configures if need be, then builds into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "build/$preset" "$@"
}

# prepare_release: what ./play does before it starts the game, and CI before it plays.
prepare_release() {
    install_packages play || return
    build release
}
