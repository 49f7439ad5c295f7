#!/usr/bin/env bash
# Paging through 30 files, thirteen rows a page and twelve names a step: the
# second page starts with name 12, the third shows 24 to 29 and seven empty
# rows, a third step down does nothing, up goes back to 12. Which name stands
# in a row is read from the file that a click on the row loads.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

# Names P00 to P29 sort in their number's order; file i has its live cell at (i, i).
python3 - <<'PY'
from e2e_tools import lf_bytes, write
for i in range(30):
    write("P%02d.lf" % i, lf_bytes(0, cells={(i, i)}))
PY

down="click $DOWN_BUTTON"
up="click $UP_BUTTON"
open_list() { echo "click $FILE_BUTTON"; echo "wait 500"; }
# A second click on a row that is not highlighted yet: the first highlights it.
load_row() { row "$1"; echo "wait 300"; row "$1"; echo "wait 500"; echo "dump $2"; }

{
  echo "wait 2500"
  open_list
  echo "move 230 120"; echo "shot page1.png"
  load_row 12 first_page_row12.json
  open_list
  echo "$down"; echo "wait 500"
  echo "move 230 120"; echo "shot page2.png"
  row 0; echo "wait 500"               # highlighted after the step: one click loads
  echo "dump second_page_row0.json"
  open_list
  echo "$down"; echo "wait 500"; echo "$down"; echo "wait 500"
  echo "move 230 120"; echo "shot page3.png"
  row 6; echo "wait 300"                # an empty row: ignored
  echo "move 230 120"; echo "shot page3_after_empty.png"
  echo "$down"; echo "wait 500"         # 24 + 12 >= 30: nothing
  echo "move 230 120"; echo "shot page3_again.png"
  load_row 5 third_page_row5.json
  open_list
  echo "$down"; echo "wait 500"; echo "$down"; echo "wait 500"; echo "$up"; echo "wait 500"
  echo "move 230 120"; echo "shot page2_again.png"
  load_row 1 second_page_row1.json
  open_list
  echo "$up"; echo "wait 500"           # on the first page: nothing
  row 0; echo "wait 500"
  echo "dump first_page_row0.json"
  echo "key F10"
} >paging.txt
timeout 120 "$program" --script paging.txt --max-seconds 120 -- x >out.txt 2>err.txt
status=$?
# The rows without names, from a folder without files.
mkdir empty
printf 'wait 2500\nclick %s\nwait 500\nmove 230 120\nshot empty.png\nkey F10\n' "$FILE_BUTTON" >empty/empty.txt
(cd empty && timeout 60 "$program" --script empty.txt --max-seconds 60 -- x >/dev/null 2>&1)

python3 - "$status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells, same_region

check(int(sys.argv[1]) == 1, "the run ends with status 1, got %s" % sys.argv[1])
for name, index in (("first_page_row12", 12), ("second_page_row0", 12), ("third_page_row5", 29),
                    ("second_page_row1", 13), ("first_page_row0", 0)):
    d = dump(name + ".json")
    check(d["currentFileName"] == "P%02d.lf" % index,
          "%s holds P%02d, loaded %r" % (name, index, d["currentFileName"]))
    check(live_cells(d) == {(index, index)}, "%s: the file's own cell" % name)

rows = lambda r: (88, 8 * (r + 5), 167, 8 * (r + 5) + 7)
p1, p2, p3 = Shot("page1.png"), Shot("page2.png"), Shot("page3.png")
check(not same_region(p1, p2, rows(5)), "the second page shows other names")
check(all(not same_region(p3, p2, rows(r)) for r in range(6)), "the third page's names")
empty = Shot("empty/empty.png")
check(all(same_region(p3, empty, rows(r)) for r in range(6, 13)), "seven empty rows")
check(not any(same_region(p3, empty, rows(r)) for r in range(6)), "six names on the third page")
check(same_region(p3, Shot("page3_after_empty.png"), (88, 40, 167, 143)), "a click on an empty row changes nothing")
check(same_region(p3, Shot("page3_again.png"), (88, 40, 167, 143)), "a third step down does nothing")
check(same_region(p2, Shot("page2_again.png"), (88, 40, 167, 143)), "up goes back to the second page")
finish()
PY
