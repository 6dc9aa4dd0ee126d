#!/usr/bin/env bash
# Starts the real program in a virtual X server and checks that it plays and quits
# cleanly. Usage: window_smoke.sh <tessilon binary> <autoplay|xdotool|corrupt-store|idle>
set -u
binary=$1
mode=$2
SKIP=77

command -v xvfb-run >/dev/null || { echo "xvfb-run missing: skipped"; exit $SKIP; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Mesa's drivers keep a few allocations to the end; they are not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
mkdir -p "$XDG_DATA_HOME/tessilon" "$XDG_CONFIG_HOME"
shot=$work/shot.png
out=$work/out.txt

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$out" 2>/dev/null
  exit 1
}

run_in_x() {
  # -a picks a free display; the time-out keeps a hung program from hanging CI.
  xvfb-run -a -s "-screen 0 1280x800x24" timeout -k 5 90 "$@" >"$out" 2>&1
}

case $mode in
  autoplay)
    run_in_x "$binary" --autoplay 3 --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "moves_played=3" "$out" || fail "three moves were not played"
    [ -s "$XDG_DATA_HOME/tessilon/tessilon_statistics" ] || fail "closing did not save the statistics"
    ;;
  xdotool)
    cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
# Runs the game and drags with the X server's own synthetic mouse events.
"$1" --quit-after 6000 --screenshot "$2" &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Tessilon$' | head -n 1)
if [ -z "$window" ]; then kill $game; wait $game; exit 3; fi
sleep 2
# From the first rack tile to the middle of the board, then a tap on the hint button.
xdotool mousemove --window "$window" 64 160 mousedown 1 \
  mousemove --window "$window" 200 250 mousemove --window "$window" 464 343 mouseup 1
xdotool mousemove --window "$window" 880 340 click 1
wait $game
DRIVE
    chmod +x "$work/drive.sh"
    run_in_x "$work/drive.sh" "$binary" "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    ;;
  corrupt-store)
    head -c 4096 /dev/urandom >"$XDG_DATA_HOME/tessilon/tessilon_statistics"
    printf 'not a saved match' >"$XDG_DATA_HOME/tessilon/tessilon_savegame"
    printf '\x0a\x0b\x01garbage' >"$XDG_DATA_HOME/tessilon/tessilon_highscore"
    run_in_x "$binary" --autoplay 1 --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc with corrupt stores"
    grep -q "moves_played=1" "$out" || fail "no move was played with corrupt stores"
    ;;
  idle)
    # The screen left alone draws no frame; a running animation is drawn.
    run_in_x "$binary" --measure-idle --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "idle_frames=0 " "$out" || fail "frames were drawn while idle"
    grep -Eq "animated_frames=[1-9]" "$out" || fail "the animation was not drawn"
    ;;
  *)
    echo "unknown mode $mode"; exit 2 ;;
esac

[ -s "$shot" ] || fail "no screenshot"
head -c 8 "$shot" | od -An -c | grep -q "P   N   G" || fail "the screenshot is not a PNG"
echo "PASS: $mode"
