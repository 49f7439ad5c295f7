#!/usr/bin/env bash
# The Debian package as scripts/package.sh builds it (here in
# build/package-check, kept between runs so that a second run only builds what
# changed): its control fields, a Depends line that names the package of every
# library the programs link, exactly the files it should hold, lintian with no
# error, the same package again from a second run (every time stamp the
# commit's, no build folder in the programs), manual pages that name every
# command and option the programs take,
# and the package unpacked with dpkg -x into a folder of its own working from
# there: colony --version, lftool on a sample (and its GIF in the colours of
# the unpacked lib.lib), colony holding the unpacked
# lib.lib open and filling its play folder from the unpacked samples, and
# under Xvfb its window showing the editor.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
have() { command -v "$1" >/dev/null 2>&1; }

for tool in dpkg-deb dpkg-shlibdeps lintian groff readelf; do
  have "$tool" || die "$tool is missing (scripts/deps.sh installs it)"
done
[ -x "$build/colony" ] || skip "no SDL build: the package holds the window program"
version=$("$build/colony" --version)
version=${version#colony }

pbuild="$build/package-check"
if ! COLONY_SKIP_DEPS=1 bash "$source/scripts/package.sh" "$pbuild" >"$work/package.out" 2>"$work/package.log"; then
  tail -40 "$work/package.log"
  die "scripts/package.sh failed"
fi
deb="$pbuild/colony_${version}_amd64.deb"
[ -f "$deb" ] || die "no $deb; the folder holds: $(ls "$pbuild"/*.deb 2>&1)"
# What apt install "$(scripts/package.sh)" takes.
[ "$(cat "$work/package.out")" = "$deb" ] || fail "package.sh printed '$(head -3 "$work/package.out")', not the package's path alone"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- reproducible: built again (nothing to compile, a new archive) the package
# is the same file; every time stamp in it is the commit's; the build folder's
# name is in no program, so a build elsewhere links the same bytes.
cp "$deb" "$work/first.deb"
sleep 1
COLONY_SKIP_DEPS=1 bash "$source/scripts/package.sh" "$pbuild" >/dev/null 2>"$work/package2.log" ||
  die "scripts/package.sh failed the second time: $(tail -5 "$work/package2.log")"
cmp -s "$deb" "$work/first.deb" || fail "a second run of scripts/package.sh made another package"
if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
  stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
  TZ=UTC dpkg-deb -c "$deb" | awk -v s="$stamp" '$4 " " $5 != s' >"$work/stamps.txt"
  [ -s "$work/stamps.txt" ] && fail "files not stamped with the commit's time $stamp: $(head -2 "$work/stamps.txt")"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/colony ./usr/bin/lftool | grep -aqF "$pbuild" &&
  fail "the programs hold the build folder's name $pbuild"

# --- control fields
control() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=colony" "Version=$version" "Architecture=amd64" "Section=science" \
            "Priority=optional"; do
  [ "$(control "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(control "${pair%%=*}")', not '${pair#*=}'"
done
control Maintainer | grep -qE '^[^<]+ <[^>]+@[^>]+>$' || fail "Maintainer is '$(control Maintainer)'"
depends=$(control Depends)
echo "Depends: $depends"

# --- the files: exactly these, all root's, all below /usr
expected="$work/expected.txt"
{
  printf '%s\n' usr/bin/colony usr/bin/lftool usr/share/colony/lib.lib \
    usr/share/applications/colony.desktop usr/share/mime/packages/colony.xml \
    usr/share/metainfo/example.c_seed_685f58a8.Colony.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/colony.png usr/share/icons/hicolor/128x128/apps/colony.png \
    usr/share/man/man6/colony.6.gz usr/share/man/man1/lftool.1.gz \
    usr/share/doc/colony/copyright usr/share/doc/colony/changelog.gz
  grep -oE '^[A-Z0-9]+' "$source/patterns/collection.txt" | sed 's|.*|usr/share/colony/patterns/&.lf|'
} | sort >"$expected"
dpkg-deb -c "$deb" >"$work/contents.txt" || die "dpkg-deb cannot list the package"
awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' "$work/contents.txt" | sort >"$work/files.txt"
cmp -s "$expected" "$work/files.txt" ||
  fail "the package's files differ from the expected ones: $(diff "$expected" "$work/files.txt" | grep '^[<>]' | head -8 | tr '\n' ' ')"
awk '$2 != "root/root"' "$work/contents.txt" | grep -q . && fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents.txt" | head -3)"
grep -E '\./usr/bin/(colony|lftool)$' "$work/contents.txt" | grep -qv '^-rwxr-xr-x' && fail "a program is not mode 755"

# --- lintian: no error; its warnings are shown
lintian "$deb" >"$work/lintian.txt" 2>&1
status=$?
grep -E '^[EW]: ' "$work/lintian.txt" | sed 's/^/lintian: /'
grep -q '^E: ' "$work/lintian.txt" && fail "lintian reports errors"
[ "$status" -eq 0 ] || fail "lintian ended with $status: $(grep -v '^N:' "$work/lintian.txt" | head -5)"

# --- unpacked into a root of its own
root="$work/root"
dpkg -x "$deb" "$root" || die "dpkg -x failed"
for f in usr/bin/colony usr/bin/lftool; do
  readelf -d "$root/$f" | grep -oE 'Shared library: \[[^]]+\]' | tr -d '[]' | cut -d' ' -f3
done | sort -u >"$work/needed.txt"
[ -s "$work/needed.txt" ] || fail "the programs link no shared library?"
while read -r soname; do
  owners=$(dpkg-query -S "*/$soname" 2>/dev/null | cut -d: -f1 | sort -u)
  found=""
  for pkg in $owners; do
    [[ ", $depends," == *", $pkg ("* ]] && found=$pkg
  done
  [ -n "$found" ] || fail "Depends names no package of $soname (installed by: $(echo $owners))"
done <"$work/needed.txt"

# The manual pages, as man shows them, name every command, option, key and
# variable that the programs' own --help names, and the editor's keys.
page() { zcat "$root/usr/share/man/$1" | groff -t -man -Tascii -P-cbou 2>"$work/groff.txt"; }
page man6/colony.6.gz >"$work/colony.txt"
page man1/lftool.1.gz >"$work/lftool.txt"
"$root/usr/bin/colony" --help >"$work/colony_help.txt" 2>&1
"$root/usr/bin/lftool" --help >"$work/lftool_help.txt" 2>&1
words=("colony -" "lftool(1)" F1 F2 F3 F7 F8 F9 F10 Ctrl+C Ctrl+V /usr/share/colony/lib.lib
       $(grep -oE '(^|[ [|])(/s|--?[a-z-]+|FILE|ARG)' "$work/colony_help.txt" | tr -d ' [|')
       $(grep -oE '((Shift|Alt|Ctrl)\+)?F[0-9]+|COLONY_[A-Z_]+|XDG_DATA_HOME' "$work/colony_help.txt"))
for word in "${words[@]}"; do
  grep -qF -- "$word" "$work/colony.txt" || fail "colony(6) does not mention '$word'"
done
words=("lftool -" "colony(6)"
       $(grep -oE 'lftool [a-z-]+' "$work/lftool_help.txt" | cut -d' ' -f2)
       $(grep -oE '(^|[ [])--?[a-z-]+' "$work/lftool_help.txt" | tr -d ' ['))
[ "${#words[@]}" -gt 8 ] || fail "lftool --help names no commands: $(head -3 "$work/lftool_help.txt")"
for word in "${words[@]}"; do
  grep -qF -- "$word" "$work/lftool.txt" || fail "lftool(1) does not mention '$word'"
done
grep -q "colony $version" "$work/colony.txt" || fail "colony(6) does not carry version $version"

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
[ "$("$root/usr/bin/colony" --version)" = "colony $version" ] || fail "the unpacked colony --version: $("$root/usr/bin/colony" --version 2>&1)"
"$root/usr/bin/lftool" info "$root/usr/share/colony/patterns/GLIDER.lf" >info.txt 2>&1 ||
  fail "the unpacked lftool: $(cat info.txt)"
grep -qx 'rule: B3/S23' info.txt || fail "the unpacked lftool read the glider as: $(head -3 info.txt)"
# lftool gif takes its colours from the unpacked lib.lib.
"$root/usr/bin/lftool" gif "$root/usr/share/colony/patterns/GLIDER.lf" 4 -o glider.gif >gif.txt 2>&1 ||
  fail "the unpacked lftool gif: $(cat gif.txt)"
[ "$(head -c 6 glider.gif 2>/dev/null)" = "GIF89a" ] || fail "the unpacked lftool gif wrote no GIF"

# Started in a home folder, colony moves to its play folder and copies the
# samples it finds into it: the unpacked ones, one of them removed to tell them
# from any other; it holds the unpacked lib.lib open while it runs.
home="$work/home"
play="$home/.local/share/colony/play"
mkdir -p "$home"
rm "$root/usr/share/colony/patterns/GLIDER.lf"
(cd "$home" && HOME="$home" XDG_DATA_HOME="" TMPDIR="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
   exec "$root/usr/bin/colony" x >"$work/colony_out.txt" 2>"$work/colony_err.txt") &
program_pid=$!
archive=""
for _ in $(seq 300); do
  archive=$(find "/proc/$program_pid/fd" -lname '*lib.lib' -printf '%l\n' 2>/dev/null | head -1)
  [ -n "$archive" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
[ "$archive" = "$root/usr/share/colony/lib.lib" ] ||
  fail "the unpacked colony opened '$archive', not $root/usr/share/colony/lib.lib: $(cat "$work/colony_err.txt")"
[ "$(readlink "/proc/$program_pid/cwd")" = "$play" ] || fail "the unpacked colony works in '$(readlink "/proc/$program_pid/cwd")', not $play"
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
program_pid=""
samples=$(find "$play" -maxdepth 1 -name '*.lf' 2>/dev/null | wc -l)
[ "$samples" -eq $(($(grep -cE '^[A-Z0-9]' "$source/patterns/collection.txt") - 1)) ] ||
  fail "the play folder holds $samples samples, not those unpacked"
[ -e "$play/GLIDER.lf" ] && fail "the play folder got a GLIDER.lf that is not among the unpacked samples"

# Under Xvfb, started in an empty folder: screenshots (F12) until one shows the
# editor as the main build's headless program beside its archive does.
if have Xvfb && have xdotool && have compare; then
  printf 'wait 2500\nmove 100 80\nwait 100\nshot editor.png\nkey F10\n' >"$work/editor.txt"
  mkdir -p "$work/reference" "$work/run"
  cp "$build/lib.lib" "$work/reference/"
  (cd "$work/reference" && timeout 60 "$build/colony-headless" --script "$work/editor.txt" -- x >out.txt 2>&1)
  [ -s "$work/reference/editor.png" ] || die "no reference shot from the headless program"
  start_xvfb || die "Xvfb did not start: $(cat "$work/xvfb.log")"
  unset COLONY_ASPECT
  (cd "$work/run" && HOME="$home" TMPDIR="$work" SDL_AUDIODRIVER=dummy \
     exec "$root/usr/bin/colony" x >"$work/colony_out.txt" 2>"$work/colony_err.txt") &
  program_pid=$!
  if ! find_window; then
    fail "the unpacked colony opened no window: $(cat "$work/colony_err.txt")"
  else
    focus_window
    shoot_until_editor "$work/run" "$work/reference/editor.png"
    xdotool key --window "$win" F10 2>/dev/null
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    [ -n "$shown" ] || fail "the unpacked colony does not show the editor (last shot: ${differ:-none} pixels differ)"
  fi
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
else
  echo "no Xvfb: the unpacked colony's window was not checked"
fi

e2e_finish "Debian package"
