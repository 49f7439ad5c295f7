#!/usr/bin/env bash
# The music follows the editor: the mood piece after start-up, the run piece
# during a run and the mood piece again after it, silence after F3, and the
# mood piece from its beginning after a second F3; with "/s" nothing plays.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"
grep -aqi "qz_mood.mus" "$build/lib.lib" || die "lib.lib holds no music"

cat >music.txt <<SCRIPT
wait 4000
click $RUN_BUTTON   # run: the large-cells run piece
wait 3000
dump running.json
click 150 100 right # stop: the mood piece again
wait 2000
key F3              # off
wait 1000
dump off.json
wait 2000
key F3              # on: the mood piece from its beginning
wait 3000
dump on.json
key F10
SCRIPT
timeout 120 "$program" --script music.txt --wav music.wav --max-seconds 60 -- x >out.txt 2>err.txt
status=$?
mkdir quiet
(cd quiet && timeout 120 "$program" --script ../music.txt --wav ../quiet.wav --max-seconds 60 -- /s >/dev/null 2>&1)

python3 - "$status" <<'PY'
import sys
from e2e_tools import Wav, check, dump, envelope_distance, finish

check(int(sys.argv[1]) == 1, "the run ends with status 1")
w = Wav("music.wav")
check(w.rms(0.0, 1.0) == 0, "nothing plays while the editor screen slides in")
mood = w.onset(0.0)
check(mood is not None and mood < 3.0, "the mood piece starts after start-up (at %r)" % mood)
mood_envelope = w.envelope(mood, 2.0)

def closest(t, span=0.05):
    """The smallest distance to the mood piece's opening for starts near t."""
    return min(envelope_distance(mood_envelope, w.envelope(t + k * 0.001, 2.0))
               for k in range(int(-span * 1000), int(span * 1000)))

check(w.rms(4.2, 7.0) > 300, "music plays during the run")
check(closest(4.0) > 0.1, "the run piece is not the mood piece (%.3f)" % closest(4.0))
after_run = closest(7.03)
check(after_run < 0.05, "the mood piece starts again after the run (%.3f)" % after_run)
f3_off = 9.0 + 0.3  # a short fade, then the output settles on silence
check(w.rms(f3_off, 12.0) == 0, "silence after F3 (RMS %.1f)" % w.rms(f3_off, 12.0))
again = w.onset(f3_off)
check(again is not None and 12.0 <= again < 12.3, "F3 again brings music back (at %r)" % again)
if again is not None:
    d = envelope_distance(mood_envelope, w.envelope(again, 2.0))
    check(d < 0.05, "after F3 the mood piece starts from its beginning (%.3f)" % d)

running, off, on = dump("running.json"), dump("off.json"), dump("on.json")
check(running["currentMusic"] == 3 and running["musicPlaying"] == 1, "the run piece plays in the run")
check(off["musicEnabled"] == 0 and off["musicPlaying"] == 0, "F3 switched the music off")
check(on["musicEnabled"] == 1 and on["musicPlaying"] == 1 and on["currentMusic"] == 2,
      "a second F3 switched the mood piece on")

quiet = Wav("quiet.wav")
check(max((abs(v) for v in quiet.samples), default=0) == 0, "with /s no music plays at any time")
finish()
PY
