#!/usr/bin/env bash
# Measures the window backend under a virtual X server: the processor time the
# program takes while it waits for the user (target: under 2% of one core), and
# whether the audio output ever waits for the AdLib driver while the main
# thread is busy (callbacks that come late, and the render time per buffer).
#
#   scripts/measure-idle.sh [BUILD_DIR] [SECONDS]
#
# The editor is measured when it is built with its archive, the platform demo
# always (--busy: a loop that polls as the editor's panels do; --work: a loop
# that keeps the processor busy, as a run at full speed does).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)"; exit 1; }
done
source tests/e2e/common.bash
e2e_begin "$build"
start_xvfb || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
hz=$(getconf CLK_TCK)

# cpu_of PID: user + system time in clock ticks.
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure LABEL COMMAND...: starts the program, lets it settle, measures it.
measure() {
  local label=$1
  shift
  (cd "$work" && exec "$@" >"$work/out.txt" 2>"$work/err.txt") &
  local pid=$!
  sleep 3
  local before after
  before=$(cpu_of "$pid")
  sleep "$seconds"
  after=$(cpu_of "$pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-40s %5.2f%% of one core (%d ticks in %d s)\n", l, 100 * t / hz / s, t, s }'
}

echo "Processor time while idle (SDL_AUDIODRIVER=dummy, no sound card):"
if [ -x "$build/colony" ] && [ -e "$build/lib.lib" ]; then
  ln -sf "$build/lib.lib" "$work/lib.lib"
  SDL_AUDIODRIVER=dummy measure "editor, waiting in its panel" "$build/colony" x
else
  echo "  (the editor is not built yet)"
fi
SDL_AUDIODRIVER=dummy measure "demo, waiting for retraces" "$build/colony-demo"
SDL_AUDIODRIVER=dummy measure "demo, polling without a wait" "$build/colony-demo" --busy

echo
echo "Audio output while the main thread is busy (SDL's disk driver plays in real time):"
# The disk driver consumes buffers at the device rate; the driver counts
# callbacks that came more than half a buffer late.
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null COLONY_AUDIO_STATS=1 \
  timeout $((seconds + 30)) "$build/colony-demo" --work --seconds "$seconds" >/dev/null 2>"$work/err.txt")
grep '^colony: audio' "$work/err.txt" | sed 's/^colony: /  demo --work: /'

[ -x "$build/colony" ] && [ -e "$build/lib.lib" ] || exit 0
# The editor with its music: idle first, then a run of Life (B3/S23 on a few
# drawn lines) at full speed, then F10.
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null COLONY_AUDIO_STATS=1 \
  exec timeout $((2 * seconds + 60)) "$build/colony" x >/dev/null 2>"$work/err.txt") &
pid=$!
find_window || { echo "the editor opened no window"; exit 1; }
at() { xdotool mousemove --window "$win" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); sleep 0.05; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.1; }
drag() {
  at "$1" "$2"
  xdotool mousedown 1
  local i
  for i in $(seq 0 20); do at $(($1 + ($3 - $1) * i / 20)) $(($2 + ($4 - $2) * i / 20)); done
  xdotool mouseup 1
}
sleep 3
child=$(pgrep -P "$pid" | head -1)
before=$(cpu_of "$child")
sleep "$seconds"
after=$(cpu_of "$child")
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "  editor idle with its music:             %5.2f%% of one core\n", 100 * t / hz / s }'
# Conway's rule: the eight neighbour toggles, birth 3, survival 2 and 3.
for xy in "${NEIGHBOUR_TOGGLE[@]}" "${BIRTH_DIGIT[3]}" "${SURVIVAL_DIGIT[2]}" "${SURVIVAL_DIGIT[3]}"; do
  click $xy
done
drag 20 20 240 160
drag 20 160 240 20
drag 20 90 250 90
click $RUN_BUTTON
sleep 1
before=$(cpu_of "$child")
sleep "$seconds"
after=$(cpu_of "$child")
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "  editor running generations at 100%%:    %5.2f%% of one core\n", 100 * t / hz / s }'
xdotool key --window "$win" F10 2>/dev/null
wait "$pid"
grep '^colony: audio' "$work/err.txt" | sed 's/^colony: /  editor, idle then running: /'
