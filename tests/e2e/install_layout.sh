#!/usr/bin/env bash
# The installed product: a build of its own with a prefix of its own
# (build/install-check, kept between runs so that a second run only builds what
# changed), installed the ordinary way and with DESTDIR. Checks the files and
# where they land, the desktop entry and the icons, the AppStream metainfo, the
# pattern file types with Colony as their application, lftool and colony --version
# from the installed bin/, and that the installed program finds its lib.lib in
# the data folder when started elsewhere: the headless program of that build
# from a folder with no archive in it or beside it shows the same editor as the
# main build's, and under Xvfb the installed colony, started in a home folder as
# a desktop launcher does, works in the play folder with the sample patterns and
# shows the editor there.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
have() { command -v "$1" >/dev/null 2>&1; }

ibuild="$build/install-check"
prefix="$ibuild/prefix"

# --- configure, build, install
if ! cmake -S "$source" -B "$ibuild" -DCMAKE_INSTALL_PREFIX="$prefix" \
     -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: the install build does not configure"
  exit 1
fi
targets=(colony-headless lftool library patterns icons)
[ -x "$build/colony" ] && targets+=(colony)  # the window program needs SDL
if ! cmake --build "$ibuild" -j"$(nproc)" --target "${targets[@]}" >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log"
  echo "FAIL: the install build does not build"
  exit 1
fi
rm -rf "$prefix"
if ! cmake --install "$ibuild" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi

# --- the files
share="$prefix/share"
for f in bin/lftool share/colony/lib.lib share/applications/colony.desktop share/mime/packages/colony.xml \
         share/icons/hicolor/48x48/apps/colony.png share/icons/hicolor/128x128/apps/colony.png; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/lftool" ] || fail "bin/lftool is not executable"
if [[ " ${targets[*]} " == *" colony "* ]]; then
  [ -x "$prefix/bin/colony" ] || fail "bin/colony is not installed"
fi
[ -e "$prefix/bin/colony-headless" ] && fail "colony-headless is installed; it is a tool of the tests"
cmp -s "$ibuild/lib.lib" "$share/colony/lib.lib" || fail "the installed lib.lib is not the built one"

# Every pattern of the collection, each a file that lftool reads.
expected=$(grep -cE '^[A-Z0-9]' "$source/patterns/collection.txt")
installed=$(find "$share/colony/patterns" -maxdepth 1 -name '*.lf' | wc -l)
[ "$installed" -eq "$expected" ] || fail "$installed sample patterns installed, the collection lists $expected"
while read -r name scheme _; do
  [[ $name =~ ^[A-Z0-9]+$ ]] || continue
  lf="$share/colony/patterns/$name.lf"
  (cd "$work" && "$prefix/bin/lftool" info "$lf" >info.txt 2>&1) ||
    fail "installed lftool cannot read $name.lf: $(cat "$work/info.txt")"
done <"$source/patterns/collection.txt"

# The desktop entry: the keys a menu needs, each once.
entry="$share/applications/colony.desktop"
[ "$(head -1 "$entry")" = "[Desktop Entry]" ] || fail "colony.desktop does not start with [Desktop Entry]"
for line in "Type=Application" "Name=Colony" "Exec=colony %f" "Icon=colony" "Terminal=false" \
            "Categories=Game;Simulation;"; do
  [ "$(grep -cxF "$line" "$entry")" -eq 1 ] || fail "colony.desktop lacks '$line'"
done
grep -qE '^Comment=.{10,}' "$entry" || fail "colony.desktop has no Comment"
for tool in desktop-file-validate update-desktop-database update-mime-database appstreamcli gio; do
  have "$tool" || die "$tool is missing (scripts/deps.sh installs it)"
done
desktop-file-validate "$entry" >"$work/validate.txt" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.txt")"
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
if [ "$(echo "$metainfo" | grep -c .)" -ne 1 ]; then
  fail "share/metainfo holds '$metainfo', not one metainfo file"
else
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(grep -v '^$' "$work/appstream.txt" | head -5)"
  grep -qF "<release version=\"$("$prefix/bin/lftool" --version | cut -d' ' -f2)\"" "$metainfo" ||
    fail "the metainfo names no release of this version"
  [ "$(basename "$metainfo")" = "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo").metainfo.xml" ] ||
    fail "$(basename "$metainfo") is not named by its component id"
fi

# A file manager offers Colony for each kind of pattern file: the installed
# MIME description and desktop entry, with the system's own types beside
# them, give each sample's content type, and the entry as its application.
desk="$work/desktop"
mkdir -p "$desk/data/mime/packages" "$desk/data/applications" "$desk/home" "$desk/bin" "$desk/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/colony.xml" "$desk/data/mime/packages/" 2>/dev/null ||
  fail "share/mime/packages/colony.xml is not installed"
cp "$entry" "$desk/data/applications/"
update-mime-database "$desk/data/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the installed colony.xml"
update-desktop-database "$desk/data/applications" 2>/dev/null
# GLib offers only an entry whose command is on the PATH.
ln -sf "$prefix/bin/lftool" "$desk/bin/colony"
cp "$share/colony/patterns/GLIDER.lf" "$source/patterns/GLIDER.rle" "$desk/files/"
"$prefix/bin/lftool" to-cells "$desk/files/GLIDER.lf" -o "$desk/files/GLIDER.cells" >/dev/null 2>&1
printf '[M2] (a glider)\n#R B3/S23\n.*$..*$***$\n' >"$desk/files/GLIDER.mc"
printf '#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n' >"$desk/files/GLIDER.lif"
desktop() { PATH="$desk/bin:$PATH" XDG_DATA_HOME="$desk/home" XDG_DATA_DIRS="$desk/data" "$@"; }
for pair in GLIDER.lf=application/x-colony-lf GLIDER.rle=text/x-life-rle GLIDER.cells=text/x-life-cells \
            GLIDER.mc=text/x-life-macrocell GLIDER.lif=text/x-life-lif; do
  file=${pair%%=*} type=${pair#*=}
  got=$(desktop gio info -a standard::content-type "$desk/files/$file" 2>&1 | sed -n 's/.*content-type: //p')
  [ "$got" = "$type" ] || fail "$file is taken for '$got', not $type"
  grep -qE "^MimeType=(.*;)?$type;" "$entry" || fail "colony.desktop does not name $type"
  offered=$(desktop gio mime "$type" 2>&1)
  grep -q "^Default application for .*colony.desktop" <<<"$offered" ||
    fail "no file manager would offer Colony for $file: $(head -2 <<<"$offered")"
done
# An RLE image of the other kind, without Life's text, stays what it was.
printf '\x52\xcc\x00\x00\x00\x00' >"$desk/files/picture.rle"
got=$(desktop gio info -a standard::content-type "$desk/files/picture.rle" 2>&1 | sed -n 's/.*content-type: //p')
[ "$got" = "image/rle" ] || fail "a Utah RLE image is taken for '$got'"

# The icons: RGBA PNGs of their size, the corners see-through, the middle solid.
for size in 48 128; do
  python3 - "$share/icons/hicolor/${size}x${size}/apps/colony.png" "$size" >"$work/icon.txt" 2>&1 <<'EOF' ||
import sys
from e2e_tools import Png
path, size = sys.argv[1], int(sys.argv[2])
icon = Png(path)
w, h = icon.width, icon.height
assert (w, h) == (size, size), 'is %dx%d' % (w, h)
assert icon.depth == 8 and icon.colour == 6 and icon.interlace == 0, 'not 8-bit RGBA'
alpha = lambda x, y: icon.pixel(x, y)[3]
for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
    assert alpha(x, y) == 0, 'corner (%d, %d) is not transparent' % (x, y)
assert all(alpha(x, h // 2) == 255 for x in range(w // 8, w - w // 8)), 'the middle row is not solid'
colours = {icon.pixel(x, y)[:3] for y in range(h) for x in range(w)}
assert len(colours) >= 8, 'only %d colours' % len(colours)
EOF
    fail "icon ${size}x${size}: $(tail -1 "$work/icon.txt")"
done

# --- DESTDIR: the same tree below the staging folder, nothing under the prefix itself.
stage="$work/stage"
DESTDIR="$stage" cmake --install "$ibuild" >"$work/destdir.log" 2>&1 || fail "DESTDIR install failed"
(cd "$prefix" && find . -type f | sort) >"$work/tree.txt"
(cd "$stage$prefix" 2>/dev/null && find . -type f | sort) >"$work/staged.txt"
cmp -s "$work/tree.txt" "$work/staged.txt" || fail "the DESTDIR install differs: $(diff "$work/tree.txt" "$work/staged.txt" | head -5)"

# --- the installed tools from another folder
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
if [ -x "$prefix/bin/colony" ]; then
  version=$("$prefix/bin/colony" --version 2>&1)
  [[ $version =~ ^colony\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "colony --version said '$version'"
  "$prefix/bin/colony" --help 2>&1 | grep -qF "$share/colony" ||
    fail "colony --help does not name its data folder $share/colony"
fi
"$prefix/bin/lftool" info "$share/colony/patterns/GLIDER.lf" >glider.txt 2>&1 || fail "installed lftool: $(cat glider.txt)"

# --- the archive found in the data folder: the headless program of the
# install build, alone in a folder, run from a folder without lib.lib, shows
# the editor exactly as the main build's program beside its archive does.
printf 'wait 2500\nmove 100 80\nwait 100\nshot editor.png\nkey F10\n' >"$work/editor.txt"
mkdir -p "$work/alone" "$work/run" "$work/reference"
cp "$ibuild/colony-headless" "$work/alone/"
(cd "$work/run" && timeout 60 "$work/alone/colony-headless" --script "$work/editor.txt" -- x >out.txt 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the program away from its archive ended with $status, not 1 (F10)"
cp "$build/lib.lib" "$work/reference/"
(cd "$work/reference" && timeout 60 "$build/colony-headless" --script "$work/editor.txt" -- x >out.txt 2>&1)
[ -s "$work/run/editor.png" ] || fail "no shot from the program away from its archive"
cmp -s "$work/run/editor.png" "$work/reference/editor.png" ||
  fail "away from its archive the program does not show the editor (OUT OF MEMORY?)"
[ -e "$work/run/lib.lib" ] && fail "the program left a lib.lib in the folder it ran in"

# --- the installed colony as a desktop launcher starts it: in the home folder.
home="$work/home"
play="$home/.local/share/colony/play"
mkdir -p "$home"
# start_colony FOLDER ARGS...: the installed colony in the background, its id
# in $program_pid, with a temporary folder of its own for its step files.
start_colony() {
  local folder=$1
  shift
  steps="$work/tmp$RANDOM"
  mkdir -p "$steps"
  (cd "$folder" && HOME="$home" XDG_DATA_HOME="" TMPDIR="$steps" exec "$prefix/bin/colony" "$@" \
     >"$work/colony_out.txt" 2>"$work/colony_err.txt") &
  program_pid=$!
}
# The folder the program works in, once its start-up has gone past choosing
# it (the archive, which it keeps open, is opened after); empty when it never
# got there.
archive_open() { ls -l "/proc/$program_pid/fd" 2>/dev/null | grep -q 'lib\.lib$'; }
folder_of_colony() {
  for _ in $(seq 100); do
    archive_open && break
    sleep 0.1
  done
  archive_open && readlink "/proc/$program_pid/cwd"
}
# stop_colony SECONDS: waits that long at most for the program to end by
# itself, then ends it; its exit status in $status.
stop_colony() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$program_pid" 2>/dev/null
  wait "$program_pid"
  status=$?
  program_pid=""
}
if [ ! -x "$prefix/bin/colony" ]; then
  echo "no SDL build: the installed window program was not checked"
elif have Xvfb && have xdotool && have compare; then
  start_xvfb || { fail "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
  unset COLONY_ASPECT
  SDL_AUDIODRIVER=dummy start_colony "$home" x
  if ! find_window; then
    fail "the installed colony opened no window: $(cat "$work/colony_err.txt")"
  else
    focus_window
    shoot_until_editor "$play" "$work/reference/editor.png"
    xdotool key --window "$win" F10 2>/dev/null
    stop_colony 10
    [ "$status" -eq 1 ] || fail "the installed colony ended with $status, not 1 (F10)"
    if ! compgen -G "$play/colony-*.png" >/dev/null; then
      fail "F12 wrote no screenshot into the play folder $play"
    elif [ -z "$shown" ]; then
      fail "the installed colony does not show the editor (last shot: $differ pixels differ)"
    fi
    compgen -G "$home/colony-*.png" >/dev/null && fail "the screenshot went into the home folder"
  fi
else
  echo "no Xvfb: the installed colony's screen was not checked"
fi
if [ -x "$prefix/bin/colony" ]; then
  # SDL's dummy drivers run the program without a display or a sound device.
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  rm -rf "$home/.local"
  start_colony "$home" x
  cwd=$(folder_of_colony)
  stop_colony 0
  [ "$cwd" = "$play" ] || fail "started in the home folder, colony works in '$cwd', not $play"
  samples=$(find "$play" -maxdepth 1 -name '*.lf' 2>/dev/null | wc -l)
  [ "$samples" -eq "$expected" ] || fail "the play folder holds $samples sample patterns, not $expected"
  compgen -G "$home/*.lf" >/dev/null && fail "sample patterns went into the home folder"
  # A second start keeps the folder as the player left it: a deleted sample stays deleted.
  rm -f "$play/GLIDER.lf"
  start_colony "$home" x
  cwd=$(folder_of_colony)
  stop_colony 0
  [ "$cwd" = "$play" ] || fail "the second start works in '$cwd', not $play"
  [ -e "$play/GLIDER.lf" ] && fail "a second start copied the deleted GLIDER.lf back"
  # Anywhere else, and in a home folder with a lib.lib of its own, it stays put.
  mkdir -p "$work/own"
  start_colony "$work/own" x
  cwd=$(folder_of_colony)
  stop_colony 0
  [ "$cwd" = "$work/own" ] || fail "started in $work/own, colony works in '$cwd'"
  cp "$build/lib.lib" "$home/"
  start_colony "$home" x
  cwd=$(folder_of_colony)
  stop_colony 0
  [ "$cwd" = "$home" ] || fail "with a lib.lib in the home folder, colony works in '$cwd'"
  rm -f "$home/lib.lib"
fi

e2e_finish "install layout"
