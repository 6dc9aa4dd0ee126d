#!/usr/bin/env bash
# Starts the real program in a virtual X server and checks that it plays and quits
# cleanly, or refuses to start with a clear message. Usage:
#   window_smoke.sh <tessilon binary> <autoplay|autoplay-to-the-end|xdotool|corrupt-store|idle|
#                                      clean-exit|broken-asset|bad-setting|bad-driver|no-display>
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
  # -a picks a free display; the time-out keeps a hung program from hanging CI. The
  # program's own exit code goes through a file: xvfb-run answers 5 for its own
  # cleanup when a parallel run races it for the temporary folder.
  rm -f "$work/rc"
  xvfb-run -a -s "-screen 0 1280x800x24" \
    bash -c 'timeout -k 5 90 "$@"; echo $? >"$0"' "$work/rc" "$@" >"$out" 2>&1
  local xrc=$?
  [ -s "$work/rc" ] && return "$(cat "$work/rc")"
  return $xrc
}

# Start-up must end with a message box (its OK pressed here with Return), exit code 1
# and the log line $1 (a grep pattern).
refused_with_a_box() {
  cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
# The box is a second window called Tessilon, without a class.
"$1" --quit-after 60000 &
game=$!
box=""
for _ in $(seq 1 120); do
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"Tessilon": \(\)/ {print $1; exit}')
  [ -n "$box" ] && break
  kill -0 $game 2>/dev/null || break
  sleep 0.5
done
[ -n "$box" ] || { echo "no message box"; kill $game 2>/dev/null; wait $game; exit 3; }
echo "message box shown"
xdotool windowfocus --sync "$box" key Return
wait $game
DRIVE
  chmod +x "$work/drive.sh"
  run_in_x "$work/drive.sh" "$binary"
  rc=$?
  [ $rc -eq 1 ] || fail "exit code $rc, not 1"
  grep -q "message box shown" "$out" || fail "no message box"
  grep -q "$1" "$out" || fail "the log does not say: $1"
  echo "PASS: $mode"
  exit 0
}

case $mode in
  autoplay)
    # A fresh profile: the tutorial is left for a new match, whose drops land. The deal
    # is random and now and then leaves the player nothing to drop before the match
    # ends; then a new fresh profile gets another deal (three at most).
    for attempt in 1 2 3; do
      rm -rf "$XDG_DATA_HOME/tessilon" && mkdir -p "$XDG_DATA_HOME/tessilon"
      run_in_x "$binary" --autoplay 3 --screenshot "$shot"
      rc=$?
      [ $rc -eq 0 ] || fail "exit code $rc"
      grep -q "moves_played=3 .*stopped=moves" "$out" && break
      grep -q "stopped=match_ended" "$out" || break
      echo "deal $attempt ended the match before three drops: $(grep moves_played "$out")"
    done
    grep -q "moves_played=3 .*stopped=moves" "$out" || fail "three tiles did not land"
    [ -s "$XDG_DATA_HOME/tessilon/tessilon_statistics" ] || fail "closing did not save the statistics"
    ;;
  autoplay-to-the-end)
    # More moves than a match holds: passes when no tile fits, until the match ends.
    run_in_x "$binary" --autoplay 100000 --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -Eq "moves_played=[1-9][0-9]* passes=[0-9]+ folds=1 .*stopped=match_ended" "$out" ||
      fail "the match was not played to its end"
    ;;
  broken-asset)
    # A garbage atlas: start-up ends with a message box naming the file and exit code 1.
    mkdir -p "$work/app"
    cp -r "${TESSILON_APP_DIR:-$(dirname "$binary")}/assets" "${TESSILON_APP_DIR:-$(dirname "$binary")}/Default-Landscape.png" \
      "$work/app/" || fail "cannot copy the application folder"
    printf 'garbage, no atlas' >"$work/app/assets/images/tessilon.xml"
    TESSILON_APP_DIR=$work/app refused_with_a_box 'asset "textures_xml" (.*assets/images/tessilon.xml): not a texture atlas'
    ;;
  bad-setting)
    # A cipher key of the wrong length would save nothing: refused at start by file, line and key.
    mkdir -p "$XDG_CONFIG_HOME/tessilon"
    printf '# mine\n[cipher]\nkey = short\n' >"$XDG_CONFIG_HOME/tessilon/settings.ini"
    refused_with_a_box "tessilon/settings.ini:3: cipher.key: must be 8 characters (bytes), not 5"
    [ ! -e "$XDG_DATA_HOME/tessilon/tessilon_statistics" ] || fail "a store was written with the refused key"
    ;;
  clean-exit)
    # The program returns from main with the leak checker on: nothing of ours is left
    # (the software renderer, since Mesa's drivers keep a few allocations to the end).
    # Libraries SDL loads and unloads again leave unnamed frames; only frames of our
    # own code count.
    printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=exitcode=0:suppressions=$work/lsan.supp \
      run_in_x "$binary" --autoplay 3 --driver software --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "moves_played=3 " "$out" || fail "three tiles did not land"
    if grep -q "LeakSanitizer" "$out"; then
      sed -n '/LeakSanitizer/,$p' "$out" | grep -Eq 'tessilon::|/src/(tessilon|platform)/' &&
        fail "the program leaks"
    fi
    grep -q "AddressSanitizer: [a-z-]*use-after\|double-free" "$out" && fail "memory misused at the exit"
    ;;
  bad-driver)
    "$binary" --driver nonsense >"$out" 2>&1
    rc=$?
    [ $rc -eq 2 ] || fail "exit code $rc, not 2"
    grep -q 'unknown render driver "nonsense": use opengles2, opengl or software' "$out" ||
      fail "no clear message"
    echo "PASS: $mode"
    exit 0
    ;;
  no-display)
    # SDL would fall back to its offscreen driver and run unseen until killed.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -k 5 30 "$binary" >"$out" 2>&1
    rc=$?
    [ $rc -eq 1 ] || fail "exit code $rc, not 1"
    grep -q "no display to open the window on" "$out" || fail "no clear message"
    echo "PASS: $mode"
    exit 0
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
