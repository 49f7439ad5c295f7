#!/usr/bin/env bash
# A session's sound has no clicks and no DC: the title piece to its end, then a
# run started and stopped, the about screen opened and closed, and F3 twice.
# Every change of music fades rather than cuts, no silence is left with a
# step, and the mean stays near zero; each piece is heard where it belongs.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
grep -aqi "qz_mood.mus" lib.lib || die "lib.lib holds no music"

named_places <"$e2e_dir/sound_session.txt" >session.txt
run_headless session 120

python3 - <<'PY'
from e2e_tools import Wav, check, dump, finish, sound_faults

w = Wav("session.wav")
faults, silences = sound_faults(w)
for f in faults:
    check(False, f)
print("silences:", ", ".join("%.2f-%.2f s" % s for s in silences))

def heard(t0, t1, what):
    check(w.rms(t0, t1) > 300, "%s is heard from %.1f to %.1f s (RMS %.0f)" % (what, t0, t1, w.rms(t0, t1)))

heard(10, 30, "the title piece")
heard(45, 47.5, "the mood piece")
heard(48.5, 51.5, "the run piece")
heard(56.5, 58.5, "the about piece")
heard(65, 66.5, "the mood piece after F3")
check(w.rms(62.3, 63.9) == 0, "silence while the music is off")
# The title notices its piece's end at once and the last chord rings on into
# the fade: what is left silent is the fade and the editor sliding in.
title_end = [s for s in silences if 30 < s[0] < 48]
check(len(title_end) == 1, "one silence between the title piece and the mood piece")
if title_end:
    start, end = title_end[0]
    print("title to mood: %.2f s of silence" % (end - start))
    check(end - start < 4.0, "a short silence between the title and the mood piece (%.2f s)" % (end - start))
running = dump("run.json")
check(running["generation"] > 0 and running["currentMusic"] in (3, 4, 5),
      "the run computes with its run piece (generation %d, piece %d)" % (running["generation"], running["currentMusic"]))
check(dump("end.json")["currentMusic"] == 2, "the mood piece is the piece at the end")
finish()
PY
