#!/usr/bin/env bash
# Copy and paste through the X clipboard in the real window: a glider put on
# the CLIPBOARD selection by xclip is pasted with Ctrl+V and a click, then
# Ctrl+C puts the field back there and xclip reads it out as RLE with the
# glider's cells where the click placed them. Skips when Xvfb or the tools
# are missing; every wait has a time limit.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh installs it)"
done
[ -x "$build/colony" ] || die "no SDL build ($build/colony)"
[ -f "$build/lib.lib" ] || die "$build/lib.lib is not built"
start_xvfb || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export SDL_AUDIODRIVER=dummy
unset COLONY_ASPECT
cp "$build/lib.lib" .

# xclip serves the selection until another client takes it.
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' | xclip -selection clipboard -i -quiet >xclip_serve.txt 2>&1 &
clip_pid=$!
# A window with changes answers TERM with its save question, so KILL follows.
(exec timeout -k 5 120 "$build/colony" x >out.txt 2>err.txt) &
program_pid=$!
find_window || die "no window, $no_window: $(cat err.txt)"
focus_window
sleep 3  # the editor slides in
point() { xdotool mousemove --window "$win" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

point 150 80
sleep 0.3
xdotool key --window "$win" ctrl+v
sleep 0.5
point 151 80
sleep 0.2
point 150 80            # the pointer's cell (36, 17): the 3x3 box from (35, 16)
sleep 0.3
xdotool click 1
sleep 0.5
xdotool key --window "$win" ctrl+c
sleep 0.5
timeout 10 xclip -selection clipboard -o >copied.rle 2>xclip.err || fail "xclip could not read the clipboard: $(cat xclip.err)"
kill "$clip_pid" 2>/dev/null
# The pattern has changes now: F10 asks about them first, and no ends it.
xdotool key --window "$win" F10
sleep 0.5
point $SAVE_CHANGES_NO
sleep 0.2
xdotool click 1
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"

python3 - <<'PY' || fail "the copied field is not the pasted glider"
from e2e_tools import check, finish, rle_cells
with open("copied.rle") as f:
    text = f.read()
cells, w, h = rle_cells(text)
check("x = 64, y = 40, rule = B3/S23:T64,40" in text, "the field came back as RLE: %r" % text[:120])
expected = {(36, 16), (37, 17), (35, 18), (36, 18), (37, 18)}
check(cells == expected, "the pasted glider where the click put it: %r" % sorted(cells))
finish()
PY
e2e_finish "copy and paste through the X clipboard"
