#!/usr/bin/env bash
# Renders every piece of assets/music to a WAV file (44100 Hz, 16-bit mono) in a
# folder, for listening, as the card plays them (through its output stage): the
# pieces that repeat are written twice round, so that the join can be heard.
# Prints each piece's length once through, RMS, peak, largest mean over a second,
# spectral centroid, power above 4 kHz and the span of its 4-second levels,
# each file's levels (through sox), and what each OPL emulator costs. Then
# records a session of the program (tests/e2e/sound_session.txt: the title to
# its end, a run, the about screen, F3 twice) as session.wav and prints its
# silences, what happens at their edges and its largest mean over a second.
#   scripts/render-music.sh [FOLDER]     (default: music-wav)
# COLONY_OPL=woody|mame|nuked picks the emulator for the files, COLONY_BUILD_DIR
# the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-music-wav}
bash scripts/deps.sh
build=${COLONY_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_music colony-headless library layout_points_files >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/qz_*.wav "$out"/session.wav

# The music tests write the files while they play the pieces through.
COLONY_MUSIC_FIGURES=1 COLONY_MUSIC_WAV_DIR="$out" "$build/test_music" --gtest_filter='Archive/*' \
  --gtest_brief=1

level() {  # FILE FIELD: a field of sox's stats, such as "RMS lev dB"
  sox "$1" -n stats 2>&1 | awk -v f="$2" 'index($0, f) == 1 { print $NF }'
}

echo
printf '%-10s %10s %10s %10s %8s\n' piece "length s" "peak dBFS" "RMS dBFS" "written"
once_seconds=0
for f in "$out"/qz_*.wav; do
  name=$(basename "$f" .wav)
  seconds=$(sox --i -D "$f")
  case $name in
    qz_title|qz_about) written=once; once=$seconds ;;
    *) written=twice; once=$(awk -v s="$seconds" 'BEGIN { print s / 2 }') ;;
  esac
  once_seconds=$(awk -v a="$once_seconds" -v b="$once" 'BEGIN { print a + b }')
  printf '%-10s %10.2f %10s %10s %8s\n' "$name" "$once" "$(level "$f" 'Pk lev dB')" \
    "$(level "$f" 'RMS lev dB')" "$written"
done

# The cost of each emulator: the processor time of playing every piece once,
# over the length of the music.
echo
echo "OPL emulator cost at 44100 Hz (share of one core, $once_seconds s of music):"
TIMEFORMAT=%U
for emulator in woody mame nuked; do
  # The levels are mastered on the default emulator; the others may fail them.
  cpu=$( { time COLONY_OPL=$emulator "$build/test_music" --gtest_filter='Archive/Pieces.*' \
             >/dev/null || true; } 2>&1 )
  printf '  %-6s %6.2f %%\n' "$emulator" "$(awk -v c="$cpu" -v s="$once_seconds" 'BEGIN { print 100 * c / s }')"
done
# The session, in a folder of its own with the archive the program loads.
session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
cp "$build/lib.lib" "$session"/
source tests/e2e/common.bash
source "$build/layout.bash"
named_places <tests/e2e/sound_session.txt >"$session/sound_session.txt"
(cd "$session" && "$OLDPWD/$build/colony-headless" --script sound_session.txt --wav "$out/session.wav" \
   --max-seconds 120 >/dev/null) || [[ $? == 1 ]]
echo
echo "Session ($out/session.wav):"
PYTHONPATH=tests/e2e python3 -m e2e_tools edges "$out/session.wav"
echo
echo "Files in $out"
