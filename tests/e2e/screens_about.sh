#!/usr/bin/env bash
# The about screen end to end on the headless program (title skipped): F1
# slides the picture in over the editor with its own piece, a key slides it
# out and the editor is back pixel for pixel with the mood piece; left alone
# it closes when its piece has played once; without sound it waits for a key;
# F1 during a run does nothing.
set -euo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

# The editor is up a few seconds after start; the pointer is moved off the
# buttons so that nothing but the about screen changes the picture.
# ---- 1. opened with F1, closed with a key.
cat > key.txt <<'EOF'
wait 4000
move 120 90
wait 500
shot key_editor.png
key F1
wait 600
shot key_sliding.png
wait 2000
shot key_about.png
dump key_about.json
key A
wait 2500
shot key_back.png
dump key_back.json
key F10
EOF
run_headless key 60 skip-title
expect_field key_about.json currentMusic 6 "while the about screen shows"
[[ $(field key_about.json currentMusic) == 6 ]] || die "F1 does not open the about screen"
expect_field key_about.json editEnabled 0 "while the about screen shows"
expect_field key_about.json musicPlaying 1 "while the about screen shows"
look same key_editor.png key_about.png && die "the about picture did not come"
look same key_sliding.png key_editor.png && die "nothing moved 0.6 s after F1"
look same key_sliding.png key_about.png && die "the about picture was there at once, without sliding"
look same key_editor.png key_back.png || die "the editor screen is not as it was after the about screen"
expect_field key_back.json currentMusic 2 "after the about screen"
expect_field key_back.json editEnabled 1 "after the about screen"
expect_field key_back.json patternUnlocked 1 "after the about screen"
expect_field key_back.json musicPlaying 1 "after the about screen"

# ---- 2. left alone it closes once its piece has played (about 34 s).
cat > alone.txt <<'EOF'
wait 4000
move 120 90
wait 500
shot alone_editor.png
key F1
wait 20000
dump alone_25s.json
wait 30000
shot alone_55s.png
dump alone_55s.json
key F10
EOF
run_headless alone 90 skip-title
expect_field alone_25s.json currentMusic 6 "20 s into the about piece"
expect_field alone_55s.json currentMusic 2 "after the about piece ended"
expect_field alone_55s.json editEnabled 1 "after the about piece ended"
look same alone_editor.png alone_55s.png || die "the editor screen is not as it was after the about piece ended"

# ---- 3. without sound ("/s", which shows the title: a key ends it) it waits for a key.
cat > quiet.txt <<'EOF'
wait 1000
key A
wait 13000
key F1
wait 60000
dump quiet_74s.json
key A
wait 2500
dump quiet_76s.json
key F10
EOF
run_headless quiet 120 /s
expect_field quiet_74s.json currentMusic 6 "a minute into the about screen without sound"
expect_field quiet_74s.json editEnabled 0 "a minute into the about screen without sound"
expect_field quiet_76s.json editEnabled 1 "after the key without sound"
[[ $(look loudness quiet.wav 0 76) == 0 ]] || die "music was heard with /s"

# ---- 4. F1 during a run does nothing; F1 while the about screen shows does nothing.
cat > run.txt <<EOF
wait 4000
click $RUN_BUTTON
wait 1000
key F1
wait 1000
dump run_f1.json
click 200 100 right
wait 2000
key F1
wait 3000
key F1
wait 1000
dump about_f1.json
key A
wait 2500
dump back.json
key F10
EOF
run_headless run 60 skip-title
[[ $(field run_f1.json runStopRequested) == 0 ]] || die "the run button does not start a run"
[[ $(field run_f1.json currentMusic) != 6 ]] || die "F1 during a run opened the about screen"
expect_field about_f1.json currentMusic 6 "F1 pressed again on the about screen"
expect_field back.json editEnabled 1 "one key closes the about screen after a second F1"
expect_field back.json currentMusic 2 "one key closes the about screen after a second F1"

echo "PASS: about screen"
