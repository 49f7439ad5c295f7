#!/usr/bin/env bash
# The real window under a virtual X server: a click and keys injected with
# xdotool reach the program as the right mouse events and scan codes, the
# backend's own keys stay with the backend, and the window shows exactly the
# frame the presenter composed (the window grabbed and scaled down to 320x200
# against the program's own F12 screenshot). Skips when Xvfb or the tools are
# missing; every wait has a time limit.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh installs it)"
done
[ -x "$build/colony-demo" ] || die "no SDL build ($build/colony-demo)"

# With no display to show a window on, the program says so and ends rather
# than playing on unseen in a screen that SDL keeps in memory.
mkdir "$work/nodisplay"
for program in colony-demo "colony x"; do
  [ -x "$build/${program%% *}" ] || continue
  # shellcheck disable=SC2086  # the program and its argument
  (cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
     timeout -k 5 30 "$build"/$program >out.txt 2>err.txt)
  got=$?
  [ "$got" -eq 1 ] || fail "$program with no display ended with $got, not 1"
  grep -q "no display to open a window on" "$work/nodisplay/err.txt" ||
    fail "$program with no display did not say so: $(cat "$work/nodisplay/err.txt")"
done

start_xvfb || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export SDL_AUDIODRIVER=dummy
unset COLONY_ASPECT

# start_program FOLDER COMMAND...: the program in the background, its window id in $win.
start_program() {
  local folder=$1
  shift
  (cd "$folder" && exec timeout -k 5 120 "$@" >out.txt 2>err.txt) &
  program_pid=$!
  find_window || { fail "$*: no window, $no_window ($(cat "$folder/err.txt"))"; return 1; }
  [ $((scale * 320)) -eq "$WIDTH" ] && [ $((scale * 200)) -eq "$HEIGHT" ] ||
    fail "the window is ${WIDTH}x${HEIGHT}, not a whole multiple of 320x200"
  focus_window
  sleep 0.5
}

# Screen pixel (x, y) to the middle of its square in the window, the frame
# standing at (left, top) of the window.
left=0
top=0
point() {
  xdotool mousemove --window "$win" $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
}

# The window grabbed and scaled down must equal the program's own screenshot.
compare_with_screenshot() {
  local folder=$1 name=$2
  xdotool key --window "$win" F12
  wait_for_file "$folder/$name" || { fail "F12 wrote no $name"; return; }
  sleep 0.3
  import -window "$win" "$folder/grab.png"
  convert "$folder/grab.png" -crop "$((320 * scale))x$((200 * scale))+$left+$top" +repage \
    -filter point -resize '320x200!' "$folder/grab-small.png"
  local differ
  differ=$(compare -metric AE "$folder/grab-small.png" "$folder/$name" null: 2>&1)
  [ "$differ" = "0" ] || fail "$folder: the window differs from the frame in $differ pixels"
}

# stop_program STATUS: F10 and the program's exit status.
stop_program() {
  # The program may be gone before the key's release is sent.
  xdotool key --window "$win" F10 2>/dev/null
  wait "$program_pid"
  local got=$?
  program_pid=""
  [ "$got" -eq "$1" ] || fail "ended with status $got, not $1"
}

# close_window: as a window manager asks; false when the helper cannot be built.
closer=""
if command -v cc >/dev/null && cc -o "$work/wm_close" "$e2e_dir/wm_close.c" -lX11 2>/dev/null; then
  closer="$work/wm_close"
fi

# --- the platform demo
mkdir "$work/demo"
if start_program "$work/demo" "$build/colony-demo"; then
  point 100 50
  sleep 0.3
  xdotool click 1
  sleep 0.3
  xdotool key --window "$win" Up
  sleep 0.3
  # F1: the demo takes its hook away and reads the BIOS service until Enter.
  # Each key gives one code, with the host's text in code page 866.
  xdotool key F1
  sleep 0.3
  xdotool type --delay 80 'aA1 Жж'
  xdotool key Return
  sleep 0.3
  compare_with_screenshot "$work/demo" colony-000.png
  # A larger window: the frame stays at a whole-number scale in its middle,
  # and the pointer is taken relative to the frame.
  xdotool windowsize "$win" $((WIDTH + 40)) $((HEIGHT + 100))
  sleep 0.5
  left=20
  top=50
  point 200 120
  sleep 0.3
  xdotool click 3
  sleep 0.3
  # The second screenshot gets the next free name.
  compare_with_screenshot "$work/demo" colony-001.png
  # Full screen and back, by F11 and by Alt+Enter: the backend's keys.
  for keys in F11 F11 alt+Return alt+Return; do
    xdotool key --window "$win" "$keys"
    sleep 0.3
  done
  stop_program 1
  out="$work/demo/out.txt"
  for line in "mouse 01 buttons 0 at 100,50" "mouse 02 buttons 1 at 100,50" \
              "mouse 04 buttons 0 at 100,50" "mouse 08 buttons 2 at 200,120" \
              "mouse 10 buttons 0 at 200,120" "key E0" "key 48" "key C8" "key 44" "quit"; do
    grep -qx "$line" "$out" || fail "demo: no '$line' in its log"
  done
  grep -q "no card" "$out" || fail "demo: the dummy audio driver counted as a card"
  bios=$(grep '^bios [0-9A-F]' "$out" | tr '\n' ' ')
  [ "$bios" = "bios 1E61 bios 1E41 bios 0231 bios 3920 bios 0086 bios 00A6 bios 1C0D " ] ||
    fail "demo: the BIOS service read '$bios'"
  grep -qx "key 58" "$out" && fail "demo: F12 reached the program"
  grep -qx "key D8" "$out" && fail "demo: F12's release reached the program"
  grep -qx -e "key 57" -e "key D7" "$out" && fail "demo: F11 reached the program"
  grep -qx "key 1C" "$out" && fail "demo: the Enter of Alt+Enter reached the program"

  # Closing the window takes the program's close path.
  if [ -n "$closer" ] && start_program "$work/demo" "$build/colony-demo"; then
    "$closer" "$win"
    wait "$program_pid"
    got=$?
    program_pid=""
    [ "$got" -eq 1 ] || fail "demo: closing the window ended it with $got, not 1"
    tail -2 "$out" | grep -qx "close" || fail "demo: closing the window did not reach its handler"
  fi
fi

# --- the editor, once it is built with its archive
if [ -x "$build/colony" ] && [ -e "$build/lib.lib" ]; then
  mkdir "$work/editor"
  left=0
  top=0
  if start_program "$work/editor" "$build/colony" x; then
    sleep 3
    point 100 80
    sleep 0.5
    compare_with_screenshot "$work/editor" colony-000.png
    # The status line in the window's title.
    title=$(xprop -id "$win" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$title" = "Colony — untitled — generation 0 — population 0" ] ||
      fail "editor: the window's title is '$title', not the status line"
    stop_program 1
  fi
  # Closing the window ends the editor as F10 does: status 1, the banner.
  if [ -n "$closer" ] && start_program "$work/editor" "$build/colony" x; then
    sleep 2
    "$closer" "$win"
    wait "$program_pid"
    got=$?
    program_pid=""
    [ "$got" -eq 1 ] || fail "editor: closing the window ended it with $got, not 1"
    grep -q "Colony" "$work/editor/out.txt" || fail "editor: no closing banner after the close"
  fi
else
  echo "editor: not built yet, only the demo was checked"
fi

e2e_finish "window under Xvfb"
