"""Runner script lines that click the program's controls, at the places the
build wrote from src/gfx/layout.h into layout.json (its path in E2E_LAYOUT,
set by common.bash's e2e_begin): click("RUN_BUTTON"), click("FILE_ROW", 3),
the same names as common.bash's."""

import json
import os

with open(os.environ["E2E_LAYOUT"]) as _f:
    PLACES = json.load(_f)


def at(name, k=None):
    """The point NAME (or the K-th of the list NAME) as "X Y"."""
    x, y = PLACES[name] if k is None else PLACES[name][k]
    return "%d %d" % (x, y)


def click(name, k=None):
    return "click " + at(name, k)


def cell(column, row):
    """A click on a large cell (4x4 pixels each from the field's corner)."""
    pitch = PLACES["LARGE_CELL_PIXELS"]
    return "click %d %d" % (PLACES["FIELD_X1"] + pitch * column + 1, PLACES["FIELD_Y1"] + pitch * row + 1)


def row(n):
    """A click on row N of the file list."""
    return click("FILE_ROW", n)


def conway_rule():
    """Conway's rule on the rule panel: the eight neighbour toggles, then birth
    digit 3 and survival digits 2 and 3."""
    return [click("NEIGHBOUR_TOGGLE", k) for k in range(8)] + \
        [click("BIRTH_DIGIT", 3), click("SURVIVAL_DIGIT", 2), click("SURVIVAL_DIGIT", 3)]


# F10, and "no" should the program ask whether to save the changes first.
QUIT_UNSAVED = ["key F10", "wait 300", click("SAVE_CHANGES_NO"), "wait 300"]
