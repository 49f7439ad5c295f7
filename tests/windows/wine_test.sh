#!/usr/bin/env bash
# The Windows build under Wine (Debian's wine64), in a Wine prefix of its own
# (WIN/wine, kept between runs): the zip holds what it should; lftool.exe
# writes the same bytes as the Linux lftool for every sample and command, and
# reads and replaces files of non-ASCII names;
# colony-headless.exe passes the files family of end-to-end scripts (saving,
# loading, the step files in %TEMP%, slots, dialogs) and dumps the same cells
# as the Linux program; colony.exe, started from a folder without lib.lib as
# the Start menu does, works in %APPDATA%\Colony\play with the samples and
# shows the editor in its window under Xvfb. Usage: wine_test.sh [BUILD] [WIN]
# with the native build folder and the Windows one (scripts/windows.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win=$(cd "${2:-$here/../../build-win}" && pwd)
source "$here/../e2e/common.bash"
e2e_begin "${1:-$here/../../build}" "$here/../.."
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || die "wine64 is missing (scripts/deps.sh installs it)"
zip=$(ls "$win"/colony-*-win64.zip 2>/dev/null | head -1)
[ -f "$zip" ] || die "no zip in $win (scripts/windows.sh builds it)"
require_program "$build/colony-headless"
require_program "$build/lftool"
for tool in x86_64-w64-mingw32-objdump python3 Xvfb xdotool compare import; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/deps.sh installs it)"
done
started=$SECONDS

# ---- the Wine prefix: made once (wineboot), its server kept up during the test
export WINEPREFIX=$win/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  boot=$SECONDS
  "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || die "wineboot failed: $(tail -3 "$work/wineboot.log")"
  # Until the new prefix's own programs are done with it.
  "$wineserver" -w
  echo "wineboot: $((SECONDS - boot)) s"
fi
"$wineserver" -p 60
trap '"$wineserver" -k 2>/dev/null; e2e_end' EXIT
user=$(id -un)
appdata="$WINEPREFIX/drive_c/users/$user/AppData/Roaming"

# ---- the zip
mkdir -p "$work/zip"
(cd "$work/zip" && python3 -m zipfile -e "$zip" .) || die "the zip does not unpack"
name=$(basename "$zip" .zip)
unpacked="$work/zip/$name"
for f in colony.exe lftool.exe libadplug.dll libbinio.dll lib.lib LICENSE.txt README.txt \
         licences/SDL2.txt licences/AdPlug.txt licences/libbinio.txt licences/LGPL-2.1.txt \
         licences/zlib.txt licences/libpng.txt licences/giflib.txt; do
  [ -s "$unpacked/$f" ] || fail "the zip lacks $name/$f"
done
samples=$(ls "$build"/patterns/*.lf | wc -l)
[ "$(ls "$unpacked"/patterns/*.lf 2>/dev/null | wc -l)" -eq "$samples" ] || fail "the zip does not hold the $samples samples"
cmp -s "$unpacked/lib.lib" "$build/lib.lib" || fail "the zip's lib.lib is not the native build's"
grep -q "MIT" "$unpacked/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
# (Each listing read whole: grep -q ending early would break objdump's pipe.)
headers() { x86_64-w64-mingw32-objdump -p "$1" 2>&1; }
grep -q 'Subsystem.*(Windows GUI)' <<<"$(headers "$unpacked/colony.exe")" || fail "colony.exe is not a windowed program"
grep -q 'Subsystem.*(Windows CUI)' <<<"$(headers "$unpacked/lftool.exe")" || fail "lftool.exe is not a console program"
grep -q '\.rsrc' <<<"$(x86_64-w64-mingw32-objdump -h "$unpacked/colony.exe")" || fail "colony.exe has no resources (icon)"
# Beside the system's own DLLs only the two in the zip.
for exe in colony.exe lftool.exe; do
  headers "$unpacked/$exe" | sed -n 's/.*DLL Name: //p' | grep -viE '^(kernel32|msvcrt|user32|gdi32|imm32|ole32|oleaut32|advapi32|setupapi|shell32|version|winmm)\.dll$' |
    grep -vxE 'lib(adplug|binio)\.dll' | while read -r dll; do echo "FAIL: $exe needs $dll, which the zip lacks"; done
done | tee "$work/dlls.txt"
[ -s "$work/dlls.txt" ] && failures=$((failures + 1))

# ---- lftool.exe: the same bytes as the Linux lftool
lin=$build/lftool
exe="$unpacked/lftool.exe"
mkdir -p "$work/lf" && cd "$work/lf" || exit 1
same() {  # same LABEL ARGS...: both write the same stdout and status
  local label=$1 s1 s2 try
  shift
  "$lin" "$@" >lin.out 2>/dev/null; s1=$?
  # A second try only for a start that Wine itself failed on a loaded machine
  # (once in some hundred runs); a fault of the program fails both.
  for try in 1 2; do
    "$wine" "$exe" "$@" >win.out 2>win.err; s2=$?
    [ "$s1" = "$s2" ] && cmp -s lin.out win.out && return
    echo "lftool $label, try $try: status $s2, $(head -c 300 win.err)"
  done
  [ "$s1" = "$s2" ] || fail "lftool $label: status $s2 under Wine, $s1 on Linux"
  cmp -s lin.out win.out || fail "lftool $label: other output under Wine ($(cmp lin.out win.out 2>&1 | head -1))"
}
compared=0
for lf in "$build"/patterns/*.lf; do
  base=$(basename "$lf" .lf)
  cp "$lf" "$base.lf"
  same "info $base" info "$base.lf"
  same "to-rle $base" to-rle "$base.lf"
  same "to-cells $base" to-cells "$base.lf"
  same "step $base" step "$base.lf" 30 -o -
  compared=$((compared + 4))
done
for rle in "$source"/patterns/*.rle; do
  base=$(basename "$rle" .rle)
  cp "$rle" "$base.rle"
  same "from-rle $base" from-rle "$base.rle" -o - --scheme 3
  compared=$((compared + 1))
done
# The GIF takes its colours from the lib.lib beside each program.
same "gif" gif GLIDER.lf 8 -o -
same "--version" --version
same "a missing file" info NOSUCH.lf
# Written through the system's replace call: over an existing file, twice.
"$wine" "$exe" step GLIDER.lf 4 -o out.lf && "$wine" "$exe" step GLIDER.lf 8 -o out.lf ||
  fail "lftool.exe cannot write over its own output"
"$lin" step GLIDER.lf 8 -o lin8.lf
cmp -s out.lf lin8.lf || fail "lftool.exe's replaced file is not the Linux lftool's"
compgen -G ".*.tmp" >/dev/null && fail "lftool.exe left a temporary file: $(ls -a | grep tmp)"
# A name beyond the code page: UTF-8 in the program, wide at the system's calls.
cp GLIDER.lf "Glïder ☺.lf"
"$wine" "$exe" step "Glïder ☺.lf" 4 -o "Ünïcode ✓.lf" 2>/dev/null &&
  "$wine" "$exe" step "Glïder ☺.lf" 8 -o "Ünïcode ✓.lf" 2>/dev/null ||
  fail "lftool.exe cannot read and write files of non-ASCII names"
cmp -s "Ünïcode ✓.lf" lin8.lf || fail "lftool.exe wrote no \"Ünïcode ✓.lf\" (files: $(ls | tr '\n' ' '))"
echo "lftool: $compared comparisons with the Linux lftool"

# ---- colony-headless.exe: the files family of end-to-end scripts, as the
# Linux program runs them, and the same dump. A folder like a build folder,
# whose colony-headless runs the Windows program; the scripts' TMPDIR is its
# %TEMP%.
e2ebuild="$work/e2ebuild"
mkdir -p "$e2ebuild"
cp "$win/colony-headless.exe" "$unpacked"/*.dll "$build/lib.lib" "$build/layout.bash" "$build/layout.json" "$e2ebuild/"
cat >"$e2ebuild/colony-headless" <<WRAPPER
#!/usr/bin/env bash
temp="$WINEPREFIX/drive_c/users/$user/Temp"
if [ -n "\${TMPDIR:-}" ]; then rm -rf "\$temp"; ln -sfn "\$TMPDIR" "\$temp"; fi
TMPDIR=/tmp exec "$wine" "$e2ebuild/colony-headless.exe" "\$@"
WRAPPER
chmod +x "$e2ebuild/colony-headless"
for script in "$source"/tests/e2e/files_*.sh; do
  (unset TMPDIR; bash "$script" "$e2ebuild" "$source") >"$work/$(basename "$script").log" 2>&1 ||
    fail "$(basename "$script") under Wine: $(grep -m3 FAIL "$work/$(basename "$script").log" | tr '\n' ' ')"
done
mkdir -p "$work/dump/lin" "$work/dump/win" && cd "$work/dump" || exit 1
{
  echo "wait 2500"; echo "click $FILE_BUTTON"; echo "wait 500"; row 0; echo "wait 200"
  echo "click $LOAD_BUTTON"; echo "wait 800"
  for _ in 1 2 3 4 5; do echo "click $STEP_BUTTON"; echo "wait 200"; done
  echo "click $BACKSTEP_BUTTON"; echo "wait 300"
  echo "dump state.json"; echo "shot field.png"; echo "key F10"
} >script.txt
for side in lin win; do
  cp "$build/lib.lib" "$build"/patterns/*.lf script.txt "$side/"
  # A name the selector does not list, which its listing must pass over.
  cp "$build/patterns/GLIDER.lf" "$side/Ünïcode ✓.lf"
done
(cd lin && timeout 60 "$build/colony-headless" --script script.txt --max-seconds 60 -- x >out.txt 2>&1)
(cd win && timeout 60 "$e2ebuild/colony-headless" --script script.txt --max-seconds 60 -- x >out.txt 2>&1)
[ -s win/state.json ] || fail "colony-headless.exe wrote no dump"
cmp -s lin/state.json win/state.json || fail "colony-headless.exe dumps other state: $(python3 -c "
import json
a, b = (json.load(open(f)) for f in ('lin/state.json', 'win/state.json'))
print(', '.join('%s %s, not %s' % (k, str(b.get(k))[:60], str(a.get(k))[:60]) for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)))" 2>&1)"
cmp -s lin/field.png win/field.png || fail "colony-headless.exe shows another frame"
python3 -c "import json,sys; sys.exit(0 if 'o' in ''.join(json.load(open('win/state.json'))['cells']) else 1)" ||
  fail "the compared dump holds no cells"

# ---- colony.exe under Xvfb, started in a folder without lib.lib
cd "$work" || exit 1
printf 'wait 2500\nmove 100 80\nwait 100\nshot editor.png\nkey F10\n' >editor.txt
mkdir -p reference start
cp "$build/lib.lib" reference/
(cd reference && timeout 60 "$build/colony-headless" --script ../editor.txt -- x >out.txt 2>&1)
[ -s reference/editor.png ] || die "no reference shot from the headless program"
start_xvfb || die "Xvfb did not start: $(cat "$work/xvfb.log")"
rm -rf "$appdata/Colony"
play="$appdata/Colony/play"
(cd start && SDL_AUDIODRIVER=dummy exec "$wine" "$unpacked/colony.exe" x >"$work/colony_out.txt" 2>&1) &
program_pid=$!
if ! find_window; then
  fail "colony.exe opened no window ($no_window): $(head -5 "$work/colony_out.txt")"
else
  focus_window
  shoot_until_editor "$play" reference/editor.png
  [ -n "$shown" ] || fail "colony.exe does not show the editor (last shot: ${differ:-none} pixels differ)"
  # What the window shows on the X server: the editor's colours, at the window's scale.
  import -window "$win" window.png 2>/dev/null
  convert reference/editor.png -filter point -resize "${WIDTH}x${HEIGHT}!" scaled.png
  shown_differ=$(compare -metric AE -fuzz 3% window.png scaled.png null: 2>&1)
  [ "${shown_differ%% *}" = 0 ] 2>/dev/null ||
    fail "the window's pixels are not the editor's: ${shown_differ} of ${WIDTH}x${HEIGHT} differ"
  xdotool key --window "$win" F10 2>/dev/null
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
fi
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
program_pid=""
[ "$(ls "$play"/*.lf 2>/dev/null | wc -l)" -eq "$samples" ] || fail "%APPDATA%\\Colony\\play does not hold the $samples samples"
compgen -G "start/*" >/dev/null && fail "colony.exe wrote into the folder it was started in: $(ls start)"

echo "wine tests: $((SECONDS - started)) s"
e2e_finish "Windows build under Wine"
