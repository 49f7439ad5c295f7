"""Text on a shot in the program's built-in 8x8 font, read back as a string:
the glyphs come from the font's own pixel art in src/gfx/font_data.cpp, and
each 8x8 text cell of the shot is matched against them (a pixel of the
foreground colour is a set pixel)."""

import os
import re

_glyphs = None


def _font(source):
    global _glyphs
    if _glyphs is None:
        with open(os.path.join(source, "src", "gfx", "font_data.cpp"), encoding="utf-8") as f:
            text = f.read()
        art = text[text.index("fontArt"):]
        rows = re.findall(r'"([.# ]{71})"', art)
        _glyphs = {}
        for band in range(len(rows) // 8):
            for g in range(8):
                cell = tuple(rows[band * 8 + r][9 * g:9 * g + 8] for r in range(8))
                code = band * 8 + g
                # A look shared with a printable character stands for that
                # character (a blank cell is a space, not NUL).
                if 32 <= code < 127 and _glyphs.get(cell, "?") == "?":
                    _glyphs[cell] = chr(code)
                else:
                    _glyphs.setdefault(cell, "?")
    return _glyphs


def text_at(shot, x, y, length, foreground, source):
    """The characters of LENGTH 8x8 cells from pixel (X, Y), where pixels of
    the RGB colour FOREGROUND are the set ones; "?" for a cell that is no glyph."""
    glyphs = _font(source)
    out = ""
    for i in range(length):
        x0, y0 = x + 8 * i, y
        cell = tuple("".join("#" if shot.pixel(x0 + x, y0 + y) == foreground else "." for x in range(8))
                     for y in range(8))
        out += glyphs.get(cell, "?")
    return out


def text_on(shot, x, y, length, source):
    """As text_at, for text drawn in one colour on another: the colour that
    most of the cells' pixels have is the background, the next the foreground."""
    counts = {}
    for i in range(8 * length):
        for j in range(8):
            p = shot.pixel(x + i, y + j)
            counts[p] = counts.get(p, 0) + 1
    ranked = sorted(counts, key=counts.get, reverse=True)
    if len(ranked) < 2:
        return " " * length
    return text_at(shot, x, y, length, ranked[1], source)


def disk_problem(shot, source):
    """The DISK PROBLEM screen's heading and reason line when the shot shows
    it, else None: (heading, reason) with the spaces around them cut."""
    box = shot.pixel(32, 20)
    if not (box == shot.pixel(256, 68) == shot.pixel(250, 60)):
        return None
    white = None
    for x in range(40, 256):
        for y in range(24, 32):
            if shot.pixel(x, y) != box:
                white = shot.pixel(x, y)
                break
        if white:
            break
    if white is None:
        return None
    heading = text_at(shot, 32, 24, 28, white, source).strip()
    reason = text_at(shot, 32, 32, 28, white, source).strip()
    return heading, reason
