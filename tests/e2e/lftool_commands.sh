#!/usr/bin/env bash
# lftool from the outside: exit statuses, the messages on stderr, nothing
# written on failure, and the sample collection the build made.
set -u
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
lftool=$build/lftool

# run EXPECTED_STATUS ARGS...: runs lftool, keeps stdout in $work/out and
# stderr in $work/err, and checks the exit status.
run() {
  local expected=$1
  shift
  "$lftool" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq "$expected" ] || fail "lftool $* exited $status, not $expected ($(cat "$work/err"))"
}

expect_err() { grep -qF -- "$1" "$work/err" || fail "stderr lacks \"$1\": $(cat "$work/err")"; }
expect_out() { grep -qxF -- "$1" "$work/out" || fail "stdout lacks line \"$1\""; }
expect_absent() { [ ! -e "$1" ] || fail "$1 was written"; }

require_program "$lftool"

# A glider in, info, four generations, out again.
printf '#N Glider\n#C Richard K. Guy, 1970\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' >"$work/glider.rle"
run 0 from-rle "$work/glider.rle" -o "$work/glider.lf"
[ "$(stat -c %s "$work/glider.lf")" -eq 467 ] || fail "a 64x40 file is not 467 bytes"
run 0 info "$work/glider.lf"
expect_out "field: large, 64x40 cells"
expect_out "rule: B3/S23"
expect_out "population: 5"
expect_out "  Glider"
expect_out "colour cycling: on"
run 0 step "$work/glider.lf" 4 -o "$work/moved.lf"
run 0 to-rle "$work/moved.lf"
expect_out "x = 64, y = 40, rule = B3/S23:T64,40"
expect_out '$2bo$3bo$b3o!'
run 0 to-cells "$work/moved.lf" -o "$work/moved.cells"
[ "$(grep -c '^[.O]' "$work/moved.cells")" -eq 40 ] || fail "to-cells does not write 40 rows"
run 0 from-cells "$work/moved.cells" -o "$work/again.lf" --scheme 11
cmp -s <(tail -c +140 "$work/again.lf") <(tail -c +140 "$work/moved.lf") || fail "cells trip changed the cells"

# Other rules: a MAP rule with its mask, a suffix that is no field.
printf 'x = 3, y = 3, rule = B2/S013V:T100,100\nobo$bo$obo!\n' >"$work/vn.rle"
run 0 from-rle "$work/vn.rle" -o "$work/vn.lf" --size medium
expect_err "note: the rule's topology :T100,100 is not this field; the pattern runs on the 128x81 torus"
run 0 info "$work/vn.lf"
expect_out "neighbours: N S W E"
expect_out "field: medium, 128x81 cells"
run 0 to-rle "$work/vn.lf"
grep -q '^x = 128, y = 81, rule = MAP[A-Za-z0-9+/]\{86\}:T128,81$' "$work/out" || fail "no MAP rule for a masked rule"

# The other formats, compressed or not, by every command that reads a pattern.
printf '[M2] (by hand)\n#R B3/S23\n#C A glider\n.*$..*$***$\n4 1 0 0 0\n' >"$work/glider.mc"
gzip -c "$work/glider.mc" >"$work/glider.mc.gz"
printf '#Life 1.05\n#D Blinker\n#N\n#P -1 0\n***\n' >"$work/blinker.lif"
printf '#Life 1.06\n0 0\n1 0\n0 1\n1 1\n' >"$work/block.life"
run 0 identify "$work/glider.mc.gz"
expect_out "spaceship, period 4, moves (1,1)"
run 0 identify "$work/blinker.lif" --json
expect_out '{"kind": "oscillator", "generation": 0, "period": 2, "dx": 0, "dy": 0, "line": "oscillator, period 2"}'
run 0 identify "$work/block.life"
expect_out "still life"
run 0 identify "$work/glider.lf"
expect_out "spaceship, period 4, moves (1,1)"
run 0 from-mc "$work/glider.mc.gz" -o "$work/fromgz.lf"
cmp -s <(tail -c +140 "$work/fromgz.lf") <(tail -c +140 "$work/glider.lf") || fail "from-mc of the .mc.gz is not the glider"
run 0 from-lif "$work/blinker.lif" -o "$work/blinker.lf"
run 0 info "$work/blinker.lf"
expect_out "  Blinker"
run 0 to-rle "$work/glider.mc"
expect_out "x = 64, y = 40, rule = B3/S23:T64,40"
run 0 step "$work/glider.mc" 1000000000000 -o "$work/far.lf"
cmp -s <(tail -c +140 "$work/far.lf") <(tail -c +140 "$work/glider.lf") || fail "10^12 generations of the glider are not where it began"
run 0 gif "$work/blinker.lif" 2 -o "$work/blinker.gif"
printf 'x = 72, y = 48, rule = B3/S23:T72,48\no!\n' >"$work/torus.rle"
run 0 info "$work/torus.rle"
expect_out "  TORUS 72X48 ON 128X81"
expect_err "note: the rule's topology :T72,48 is not this field; the pattern runs on the 128x81 torus"
printf 'not a pattern\n' >"$work/notes.txt"
run 2 info "$work/notes.txt"
printf 'x = 3\x1f\x8b' | gzip -c | head -c 20 >"$work/torn.rle.gz"
run 2 info "$work/torn.rle.gz"
expect_err "damaged gzip data"

# Bad input: status 2, "lftool: FILE: reason", nothing written.
head -c 100 /dev/zero >"$work/short.lf"
run 2 info "$work/short.lf"
expect_err "lftool: $work/short.lf: file is 100 bytes, shorter than the 139-byte header"
{ head -c 111 /dev/zero; printf '\007\000'; head -c 354 /dev/zero; } >"$work/size7.lf"
run 2 step "$work/size7.lf" 1 -o "$work/x.lf"
expect_err "lftool: $work/size7.lf: field size word is 7, not 0, 1 or 2"
expect_absent "$work/x.lf"
head -c 400 "$work/glider.lf" >"$work/cut.lf"
run 2 to-rle "$work/cut.lf" -o "$work/x.rle"
expect_err "lftool: $work/cut.lf: file is 400 bytes, shorter than the 459 bytes of a 64x40 pattern"
expect_absent "$work/x.rle"
run 2 info "$work/missing.lf"
expect_err "lftool: $work/missing.lf: cannot read: No such file or directory"

printf 'x = 3, y = 1, rule = B2a3/S23\n3o!\n' >"$work/iso.rle"
run 2 from-rle "$work/iso.rle" -o "$work/x.lf"
expect_err "lftool: $work/iso.rle: isotropic non-totalistic rule B2a3/S23"
printf 'x = 3, y = 1, rule = B2/S34H\n3o!\n' >"$work/hex.rle"
run 2 from-rle "$work/hex.rle" -o "$work/x.lf"
expect_err "lftool: $work/hex.rle: hexagonal rule B2/S34H"
printf 'x = 300, y = 170\n3o!\n' >"$work/big.rle"
run 2 from-rle "$work/big.rle" -o "$work/x.lf"
expect_err "lftool: $work/big.rle: pattern is 300x170 cells, larger than the 256x162 field"
printf 'x = 70, y = 3\n70o!\n' >"$work/wide.rle"
run 2 from-rle "$work/wide.rle" -o "$work/x.lf" --size large
expect_err "lftool: $work/wide.rle: pattern is 70x3 cells, larger than the large field (64x40)"
expect_absent "$work/x.lf"
printf '.O\n..O\nOOO\n' >"$work/g.cells"
run 2 from-cells "$work/g.cells" -o "$work/x.lf" --rule B2/S/C3
expect_err "lftool: $work/g.cells: Generations rule B2/S/C3"
expect_absent "$work/x.lf"

# A bad command line is status 2 with the usage.
run 2
expect_err "lftool: no command"
run 2 frobnicate "$work/glider.lf"
expect_err 'lftool: unknown command "frobnicate"'
run 2 step "$work/glider.lf" -4 -o "$work/x.lf"
expect_err '"-4" is not a number of generations'
run 2 step "$work/glider.lf" 4
expect_err "step needs -o OUT"
run 2 from-rle "$work/glider.rle" -o "$work/x.lf" --size huge
expect_err "--size is large, medium or small"
run 2 from-rle "$work/glider.rle" -o "$work/x.lf" --scheme 16
expect_err "--scheme is a colour scheme 0 to 15"
run 2 info "$work/glider.lf" -o "$work/x"
expect_err "option -o does not belong to info"
expect_absent "$work/x.lf"
run 0 --help
expect_out "usage: lftool info FILE"
run 0 --version
expect_out "lftool $(sed -n 's/^project(colony VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")"

# An output that cannot be written: status 1, no temporary file left.
run 1 step "$work/glider.lf" 1 -o "$work/no/such/folder/out.lf"
expect_err "lftool: $work/no/such/folder/out.lf: cannot create"
[ -z "$(find "$work" -name '*.tmp*')" ] || fail "a temporary file was left behind"

# The sample collection of the normal build.
count=0
for f in "$build"/patterns/*.lf; do
  [ -e "$f" ] || continue
  count=$((count + 1))
  name=$(basename "$f" .lf)
  [[ "$name" =~ ^[A-Z0-9]{1,8}$ ]] || fail "sample name $name is not 1 to 8 letters and digits"
  run 0 info "$f"
  grep -q '^description:$' "$work/out" || fail "$name has no description"
done
[ "$count" -ge 30 ] || fail "only $count samples in $build/patterns"
run 0 info "$build/patterns/PARITYVN.lf"
expect_out "neighbours: N S W E"

e2e_finish lftool
