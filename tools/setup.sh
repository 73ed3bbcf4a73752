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
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configures if need be, then builds into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "build/$preset" "$@"
}
