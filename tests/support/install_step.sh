# For the scripts that try the install step that ./play and ./check start with, on a scratch copy of it.

# stage_install_step WORK TOOL...: puts tools/setup.sh in WORK, with a packages.txt that names one package that no
# machine has, and WORK/bin holding links to those tools of this machine and nothing else.
stage_install_step() {
    local work=$1 tool
    shift
    mkdir -p "$work/bin" "$work/tools"
    cp "$root/tools/setup.sh" "$work/tools/"
    printf '# what the game needs\ntamwick-no-such-package\n' >"$work/packages.txt"
    for tool in "$@"; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
}
