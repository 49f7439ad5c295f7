#!/usr/bin/env bash
# Runs shared as GIFs: lftool gif renders generations 0 to N of a pattern (one
# frame each, a picture that does not change lengthening its frame), and
# Shift+F12 records the screen to colony-NNN.gif; each file loops for ever and
# no two consecutive frames are the same. Frames are taken apart with
# ImageMagick.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
command -v convert >/dev/null || skip "ImageMagick's convert is needed to take the frames apart"
lftool="$build/lftool"
private_tmpdir

gosper_gun_rle >GUN.rle
printf 'x = 2, y = 2\n2o$2o!\n' >BLOCK.rle
"$lftool" from-rle GUN.rle -o GUN.lf --size medium 2>/dev/null || die "from-rle GUN.rle"
"$lftool" from-rle BLOCK.rle -o BLOCK.lf 2>/dev/null || die "from-rle BLOCK.rle"
"$lftool" gif GUN.lf 30 -o gun.gif --delay 40 || fail "lftool gif GUN.lf"
"$lftool" gif BLOCK.lf 30 -o block.gif || fail "lftool gif BLOCK.lf"
"$lftool" gif GUN.lf 5 -o scaled.gif --scale 3 || fail "lftool gif --scale 3"
for bad in "GUN.lf 5 -o x.gif --scale 0" "GUN.lf five -o x.gif" "GUN.lf 5 -o x.gif --delay 5" "GUN.rle 5 -o x.gif"; do
  # shellcheck disable=SC2086
  "$lftool" gif $bad 2>/dev/null && fail "lftool gif $bad was taken"
  [ -e x.gif ] && fail "lftool gif $bad wrote x.gif"
done

{
  echo "wait 1500"
  echo "key SHIFT+F12"; echo "wait 300"
  echo "click $RUN_BUTTON"; echo "wait 1500"   # run the gun for a while
  echo "click $RUN_BUTTON"; echo "wait 300"
  echo "key SHIFT+F12"; echo "wait 300"
  echo "key SHIFT+F12"; echo "wait 200"      # a second recording: the next name
  echo "key SHIFT+F12"; echo "wait 200"
  echo "dump end.json"
  echo "key F10"
} >record.txt
run_headless record 60 GUN.rle

frames() { mkdir -p "$2" && convert "$1" -coalesce "$2/f-%04d.ppm" && ls "$2" | wc -l; }
python3 - "$(frames gun.gif gun)" "$(frames block.gif block)" "$(frames colony-000.gif rec)" <<'PY'
import os, sys
from e2e_tools import check, dump, finish

gun_frames, block_frames, rec_frames = (int(n) for n in sys.argv[1:4])

def loops_for_ever(path):
    with open(path, "rb") as f:
        data = f.read()
    return data[:6] == b"GIF89a" and b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00" in data

def ppm(path):
    with open(path, "rb") as f:
        return f.read()

def consecutive_differ(folder):
    names = sorted(os.listdir(folder))
    frames = [ppm(os.path.join(folder, n)) for n in names]
    return all(a != b for a, b in zip(frames, frames[1:]))

def size_of(folder):
    head = ppm(os.path.join(folder, sorted(os.listdir(folder))[0])).split(b"\n")[1].split()
    return int(head[0]), int(head[1])

check(gun_frames == 31, "30 generations of the gun are 31 frames, got %d" % gun_frames)
check(loops_for_ever("gun.gif") and loops_for_ever("block.gif"), "lftool's GIFs loop for ever")
check(consecutive_differ("gun"), "every generation of the gun is a new picture")
check(size_of("gun") == (256, 162), "medium cells at the editor's 2 pixels: %r" % (size_of("gun"),))
check(block_frames == 1, "a still life is one frame, got %d" % block_frames)
scaled = os.popen("identify -format '%w %h\\n' scaled.gif").read().split("\n")[0]
check(scaled == "384 243", "--scale 3: %r" % scaled)

check(os.path.exists("colony-000.gif") and os.path.exists("colony-001.gif"), "Shift+F12 twice: colony-000.gif and colony-001.gif")
check(not os.path.exists("colony-002.gif"), "and no third")
check(dump("end.json")["generation"] >= 20, "the recorded run computed the gun on (%d generations)" % dump("end.json")["generation"])
check(rec_frames >= 20, "the recording of a running gun has many frames: %d" % rec_frames)
check(loops_for_ever("colony-000.gif"), "the recording loops for ever")
check(consecutive_differ("rec"), "no two consecutive frames of the recording are the same")
check(size_of("rec") == (320, 200), "the whole screen")
finish()
PY
