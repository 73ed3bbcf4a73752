# For the scripts that run the game in a window on a virtual display. Sourced with the script's own arguments in
# place, it starts the script again under xvfb-run (the display's server also takes $display_args), and then makes
# $work, a scratch folder that goes at the end, as does the game whose id is in $game.
if [[ -z ${TAMWICK_ON_A_DISPLAY:-} ]]; then
    exec env TAMWICK_ON_A_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24 ${display_args:-}" "$0" "$@"
fi
export ALSOFT_DRIVERS=null
work="$(mktemp -d)"
trap 'kill -9 "${game:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
