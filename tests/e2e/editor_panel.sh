#!/usr/bin/env bash
# The panel's state buttons: the speed arrows up to both ends, a colour-scheme
# square, the clrs button switching colour cycling with its swatch, and clicks
# that hit no button or come from the right button, which change nothing.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

slower="click $SLOWER_BUTTON"   # left arrow, towards 25 %
faster="click $FASTER_BUTTON"   # right arrow, towards 100 %
{
  echo "wait 2500"
  echo "move 150 60"
  echo "shot start.png"
  echo "dump start.json"
  echo "$faster"; echo "wait 300"; echo "move 150 60"; echo "dump fast_end.json"; echo "shot fast_end.png"
  for i in 1 2 3; do echo "$slower"; echo "wait 300"; echo "dump slower$i.json"; done
  echo "move 150 60"; echo "shot slow_end.png"
  echo "$slower"; echo "wait 300"; echo "dump slow_end.json"
  for i in 1 2 3; do echo "$faster"; echo "wait 300"; done
  echo "move 150 60"; echo "dump back.json"; echo "shot back.png"
  # Scheme 5 (top row, sixth square), then cycling off: the swatch in the scheme's colour.
  echo "click ${SCHEME[5]}"; echo "wait 300"; echo "dump scheme5.json"
  echo "click $CLRS_BUTTON"; echo "wait 300"; echo "move 150 60"; echo "dump clrs_off.json"; echo "shot clrs_off.png"
  echo "click 31 51"                     # a cell in the scheme's fixed colour
  echo "click ${SCHEME[0]}"; echo "wait 300"; echo "move 150 60"; echo "shot scheme0.png"; echo "dump scheme0.json"
  echo "click ${SCHEME[11]}"; echo "wait 300"                   # scheme 11 again, as at the start
  echo "click $CLRS_BUTTON"; echo "wait 300"; echo "move 150 60"; echo "dump clrs_on.json"; echo "shot clrs_on.png"
  # Nothing: the corner pixel, a right click in the idle editor, a click beside the buttons.
  echo "click 0 0"; echo "click 150 100 right"; echo "click 263 150"
  echo "wait 300"; echo "move 150 60"; echo "dump nothing.json"; echo "shot nothing.png"
  quit_unsaved
} >panel.txt
timeout 120 "$program" --script panel.txt --max-seconds 120 -- x >out.txt 2>err.txt
status=$?

python3 - "$status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells, same_region

check(int(sys.argv[1]) == 1, "ends with status 1")
speed_box = (279, 129, 305, 139)   # the speed picture
check(dump("fast_end.json")["speedLevel"] == 0, "at 100 % the right arrow does nothing")
check(same_region(Shot("start.png"), Shot("fast_end.png"), speed_box), "the speed picture is unchanged")
for i in (1, 2, 3):
    check(dump("slower%d.json" % i)["speedLevel"] == i, "left arrow %d: level %d" % (i, i))
check(dump("slow_end.json")["speedLevel"] == 3, "at 25 % the left arrow does nothing")
check(not same_region(Shot("start.png"), Shot("slow_end.png"), speed_box), "25 % shows another picture")
check(dump("back.json")["speedLevel"] == 0, "three right arrows: back at 100 %")
check(same_region(Shot("start.png"), Shot("back.png"), speed_box), "and the 100 % picture again")

check(dump("scheme5.json")["colourScheme"] == 5, "the sixth square chooses scheme 5")
off = dump("clrs_off.json")
check(off["colourCycling"] == 0, "clrs switches cycling off")
swatch = (77, 186, 90, 194)
off_shot, on_shot, start = Shot("clrs_off.png"), Shot("clrs_on.png"), Shot("start.png")
colours = {off_shot.pixel(x, y) for x in range(77, 91) for y in range(186, 195)}
check(len(colours) == 1, "with cycling off the clrs button is one swatch: %r" % colours)
scheme0 = Shot("scheme0.png")
check(scheme0.pixel(80, 190) != off_shot.pixel(80, 190), "another scheme, another swatch colour")
# The new cell is drawn again by the scheme's redraw, in the new colour.
check(scheme0.pixel(31, 51) == scheme0.pixel(80, 190), "a cell drawn with cycling off has the swatch colour")
check(dump("scheme0.json")["colourScheme"] == 0, "the first square chooses scheme 0")
on = dump("clrs_on.json")
check(on["colourCycling"] == 1 and on["colourStep"] == 1, "clrs again: cycling on from step 1")
check(on["colourScheme"] == 11, "the twelfth square chooses scheme 11")
check(same_region(start, on_shot, (76, 185, 95, 196)), "the clrs picture is back")

before, after = dump("clrs_on.json"), dump("nothing.json")
for name in before:
    check(before[name] == after[name], "a click on no button changed %s" % name)
check(same_region(on_shot, Shot("nothing.png"), (0, 0, 319, 199)), "and nothing on the screen")
finish()
PY
