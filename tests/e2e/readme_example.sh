#!/usr/bin/env bash
# The headless runner's example in README.md, taken from the README as it
# stands and run with the README's own command line: it must do what the
# README says it does (Conway's rule set by hand, a glider painted, a run of
# two seconds, the field back after it, F10 and its question ending the
# program with status 1), so that a change of behaviour shows in the example.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
private_tmpdir

# The first text block after "For example," in the runner's section is the
# script; the sh block after it the command line, run from the source tree's
# top with build/ standing for the build folder.
python3 - "$source/README.md" <<'PY' || die "README.md has no runner example"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
section = text[text.index("## The headless runner"):]
section = section[section.index("For example,"):]
blocks = re.findall(r"^```(\w*)\n(.*?)^```$", section, re.S | re.M)
script = next(body for kind, body in blocks if kind == "")
command = next(body for kind, body in blocks if kind == "sh").split("#")[0].split()
open("example.txt", "w").write(script)
open("command.txt", "w").write("\n".join(command) + "\n")
PY
mapfile -t command <command.txt
[[ ${command[0]} == build/colony-headless ]] || die "the README runs ${command[0]}, not build/colony-headless"
script_name=$(awk '$0 == "--script" { getline; print; exit }' command.txt)
[ -n "$script_name" ] || die "the README's command names no script"
mv example.txt "$script_name"

timeout 120 "$build/colony-headless" "${command[@]:1}" >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "the example ended with status $status, not 1 (F10): $(cat err.txt)"
[ -f state.json ] || die "the example wrote no state.json"

python3 - <<'PY' || fail "the example's state is not what the README says"
import json
s = json.load(open("state.json"))
ok = True
def check(cond, what):
    global ok
    if not cond:
        print("FAIL:", what)
        ok = False
check(s["neighbourFlags"] == [1] * 8, "all eight neighbours count: %s" % s["neighbourFlags"])
check([d for d in range(9) if s["birthFlags"][d]] == [3], "born on 3: %s" % s["birthFlags"])
check([d for d in range(9) if s["survivalFlags"][d]] == [2, 3], "survive on 2 and 3: %s" % s["survivalFlags"])
# Two seconds of a run compute generation after generation, not one.
check(s["generation"] > 20, "the run computed %d generations" % s["generation"])
check(s["runStopRequested"] == 1, "the run stopped")
live = {(c, r) for r, row in enumerate(s["cells"]) for c, ch in enumerate(row) if ch == "o"}
check(live == {(2, 0), (3, 1), (1, 2), (2, 2), (3, 2)},
      "the glider as it was painted, back after the run: %s" % sorted(live))
check(s["patternModified"] == 1, "the painted pattern counts as changed")
raise SystemExit(0 if ok else 1)
PY
e2e_finish "the README's runner example"
