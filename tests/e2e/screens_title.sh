#!/usr/bin/env bash
# The title sequence end to end on the headless program: black at the start,
# the colours coming up, the word sliding in over a still background, the
# title piece playing once and the sequence ending by itself into the editor;
# a click during the slide (music off at once) and a key during the letters
# cutting it short; without sound ("/s") it waits for a key.
set -euo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

# ---- 1. left alone: the stages, then the end of the piece ends the title.
cat > alone.txt <<'EOF'
wait 120
shot alone_start.png
wait 2880
shot alone_3s.png
wait 3000
shot alone_6s.png
wait 2000
shot alone_8s.png
wait 2000
shot alone_10s.png
dump alone_10s.json
wait 20000
dump alone_30s.json
wait 30000
dump alone_60s.json
key F10
EOF
run_headless alone 120
[[ $(field alone_10s.json currentMusic) == 1 && $(field alone_10s.json patternUnlocked) == 0 ]] ||
  die "the program does not show the title (10 s in, currentMusic $(field alone_10s.json currentMusic))"

[[ $(look max alone_start.png) == 0 ]] || die "the title does not start black"
[[ $(look max alone_3s.png) -gt 0 ]] || die "nothing of the background shows after 3 s"
look same alone_3s.png alone_6s.png && die "the colours did not come up between 3 s and 6 s"
# The word moves in its band while the background below stays as it is.
look same alone_8s.png alone_10s.png 0 0 319 75 && die "the word did not move between 8 s and 10 s"
look same alone_8s.png alone_10s.png 0 80 319 150 || die "the background changed under the sliding word"
expect_field alone_10s.json editEnabled 0 "during the title"
expect_field alone_10s.json musicPlaying 1 "during the title"
expect_field alone_30s.json currentMusic 1 "30 s in, the title still waiting for its piece"
expect_field alone_30s.json editEnabled 0 "30 s in"
expect_field alone_60s.json currentMusic 2 "after the title piece ended"
expect_field alone_60s.json editEnabled 1 "after the title piece ended"
expect_field alone_60s.json patternUnlocked 1 "after the title piece ended"
expect_field alone_60s.json musicPlaying 1 "after the title piece ended"
# The title piece plays during the title; it stops before the editor's piece
# begins: the fade and the editor's slide leave a quiet gap.
[[ $(look loudness alone.wav 6 12) -gt 500 ]] || die "the title piece is not heard"
look quiet alone.wav 30 60 2 || die "no quiet gap between the title piece and the mood piece"

# ---- 2. a click during the slide: the music stops at once, the screen fades,
# and the editor comes up while the title would still be sliding its word in.
cat > click.txt <<'EOF'
wait 9000
click 160 100
wait 300
shot click_9.3s.png
wait 400
dump click_9.7s.json
wait 1800
shot click_11.5s.png
wait 4500
dump click_16s.json
key F10
EOF
run_headless click 60
[[ $(look max click_11.5s.png) -lt $(look max click_9.3s.png) ]] || die "the screen did not fade after the click"
expect_field click_9.7s.json musicPlaying 0 "after the click"
expect_field click_9.7s.json currentMusic 1 "after the click"
[[ $(look loudness click.wav 8 9) -gt 500 ]] || die "no title piece before the click"
[[ $(look loudness click.wav 9.1 12) -lt 50 ]] || die "the music went on after the click"
expect_field click_16s.json currentMusic 2 "after the click and the fade"
expect_field click_16s.json editEnabled 1 "after the click and the fade"

# ---- 3. a key while the letters grow (the slide ends about 15.2 s in).
cat > letters.txt <<'EOF'
wait 16500
key A
wait 300
dump letters_16.8s.json
wait 7000
dump letters_24s.json
key F10
EOF
run_headless letters 60
expect_field letters_16.8s.json musicPlaying 0 "after a key during the letters"
expect_field letters_24s.json currentMusic 2 "after a key during the letters"
expect_field letters_24s.json editEnabled 1 "after a key during the letters"

# ---- 4. without sound the title waits, cycling its colours, until a key.
cat > quiet.txt <<'EOF'
wait 59000
shot quiet_59s.png
wait 1000
shot quiet_60s.png
dump quiet_60s.json
key A
wait 7000
dump quiet_67s.json
key F10
EOF
run_headless quiet 120 /s
expect_field quiet_60s.json currentMusic 1 "a minute in without sound"
expect_field quiet_60s.json editEnabled 0 "a minute in without sound"
look same quiet_59s.png quiet_60s.png && die "the colours do not cycle while the title waits"
expect_field quiet_67s.json currentMusic 2 "after the key without sound"
expect_field quiet_67s.json editEnabled 1 "after the key without sound"
[[ $(look loudness quiet.wav 0 67) == 0 ]] || die "music was heard with /s"

echo "PASS: title sequence"
