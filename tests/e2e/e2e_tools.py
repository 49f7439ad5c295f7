"""What the end-to-end scripts read and write, with the standard library only:
the headless runner's state dumps (JSON), frame shots (RGB PNG) and recordings
(WAV), the installed icons (RGBA PNG), and pattern files (.lf) built from cells
and settings and read back field by field.

Imported by the scripts' Python parts (common.bash puts this folder on
PYTHONPATH); `python3 -m e2e_tools COMMAND ...` answers the shell scripts'
questions (see main)."""

import array
import itertools
import json
import math
import struct
import sys
import zlib

failures = 0


def check(condition, message):
    """Records a failed expectation and goes on, so one run reports them all."""
    global failures
    if not condition:
        failures += 1
        print("FAIL: " + message)
    return condition


def finish():
    if failures:
        print("%d check(s) failed" % failures)
        sys.exit(1)


def dump(path):
    with open(path) as f:
        return json.load(f)


def live_cells(state):
    """The live cells of a dump's active field as a set of (column, row)."""
    return {(c, r) for r, row in enumerate(state["cells"]) for c, ch in enumerate(row) if ch == "o"}


class Png:
    """An 8-bit RGB or RGBA PNG without interlacing: the runner's shots and the icons."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(path + " is not a PNG")
        pos, idat, head = 8, b"", None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                head = struct.unpack(">IIBBBBB", body[:13])
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        if head is None:
            raise ValueError(path + ": no IHDR")
        self.width, self.height, self.depth, self.colour, _, _, self.interlace = head
        if self.depth != 8 or self.colour not in (2, 6) or self.interlace != 0:
            raise ValueError(path + ": not 8-bit RGB or RGBA without interlacing")
        self.channels = 3 if self.colour == 2 else 4
        self.rows = _unfilter(zlib.decompress(idat), self.width * self.channels, self.height, self.channels)

    def pixel(self, x, y):
        n = self.channels
        return tuple(self.rows[y][n * x:n * x + n])

    def region(self, x1, y1, x2, y2):
        """The pixels of the rectangle with both corners included."""
        n = self.channels
        return [self.rows[y][n * x1:n * (x2 + 1)] for y in range(y1, y2 + 1)]


def _unfilter(raw, stride, height, step):
    """The rows of the image data, each filter undone (step: bytes a pixel)."""
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        prev = line
    return rows


class Shot(Png):
    """A 320x200 frame as the headless runner writes it (8-bit RGB, not interlaced)."""

    def __init__(self, path):
        super().__init__(path)
        if self.colour != 2:
            raise ValueError(path + ": not 8-bit RGB")


def same_region(a, b, box):
    return a.region(*box) == b.region(*box)


class Wav:
    """A mono 16-bit PCM WAV file as the headless runner records it."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
            raise ValueError(path + " is not a WAV file")
        pos, fmt, raw = 12, None, b""
        while pos + 8 <= len(data):
            kind, length = struct.unpack("<4sI", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"fmt ":
                fmt = struct.unpack("<HHIIHH", body[:16])
            elif kind == b"data":
                raw = body
            pos += 8 + length + (length & 1)
        if fmt is None:
            raise ValueError(path + ": no fmt chunk")
        encoding, self.channels, self.rate, _, _, self.bits = fmt
        if encoding != 1 or self.channels != 1 or self.bits != 16:
            raise ValueError(path + ": not mono 16-bit PCM")
        self.samples = struct.unpack("<%dh" % (len(raw) // 2), raw[:len(raw) // 2 * 2])

    def seconds(self):
        return len(self.samples) / self.rate

    def part(self, t0, t1):
        """The samples from t0 to t1 seconds (none when the window is empty)."""
        return self.samples[int(t0 * self.rate):min(int(t1 * self.rate), len(self.samples))]

    def rms(self, t0, t1):
        """RMS between t0 and t1 seconds (0 when the window is empty)."""
        part = self.part(t0, t1)
        if not part:
            return 0.0
        return math.sqrt(sum(v * v for v in part) / len(part))

    def peak(self, t0, t1):
        """The largest sample between t0 and t1 seconds, as a magnitude (0 when none)."""
        return max((abs(v) for v in self.part(t0, t1)), default=0)

    def longest_quiet(self, t0, t1, below=50):
        """The longest run of samples under the level between t0 and t1, in samples."""
        run = best = 0
        for v in self.part(t0, t1):
            run = run + 1 if abs(v) < below else 0
            best = max(best, run)
        return best

    def onset(self, after, level=200):
        """The first time from `after` on at which a sample reaches the level, or None."""
        for i in range(int(after * self.rate), len(self.samples)):
            if abs(self.samples[i]) >= level:
                return i / self.rate
        return None

    def envelope(self, t0, duration, window=0.02):
        n = int(duration / window)
        return [self.rms(t0 + k * window, t0 + (k + 1) * window) for k in range(n)]


def sound_edges(w, silence=0.01, before=0.001):
    """The silences of a recording and what happens at their edges.

    A silence is a stretch of at least `silence` seconds of exact zeros. For each
    one: (start s, end s, the largest sample in the `before` seconds going into
    it, the first sample coming out of it or None at the end). Also the largest
    mean over any 1 s window, 10 ms apart: (silences, worst mean, its time).
    """
    raw = array.array("h", w.samples).tobytes()
    run = int(silence * w.rate)
    zeros = bytes(2 * run)
    silences = []
    at = raw.find(zeros)
    while at >= 0:
        start = (at + 1) // 2
        end = start
        while end < len(w.samples) and w.samples[end] == 0:
            end += 1
        if end - start >= run:
            lead = w.samples[max(0, start - int(before * w.rate)):start]
            silences.append((start / w.rate, end / w.rate, max((abs(v) for v in lead), default=0),
                             w.samples[end] if end < len(w.samples) else None))
        at = raw.find(zeros, 2 * end + 2)
    sums = [0] + list(itertools.accumulate(w.samples))
    worst, worst_at = 0.0, 0.0
    for k in range(0, len(w.samples) - w.rate + 1, w.rate // 100):
        mean = (sums[k + w.rate] - sums[k]) / w.rate
        if abs(mean) > abs(worst):
            worst, worst_at = mean, k / w.rate
    return silences, worst, worst_at


def sound_faults(w, sounding=33, first_step=328, dc_limit=103.6):
    """What a recording does wrong at the edges of its silences and in its DC level.

    Going into a silence the last millisecond stays below `sounding` (-60 dBFS);
    coming out, the first sample is at most `first_step` (0.01 of full scale); the
    mean over any second stays below `dc_limit` (-50 dBFS). Returns the messages
    (none when all is well) and the silences as (start, end) in seconds.
    """
    silences, worst, worst_at = sound_edges(w)
    faults = []
    for start, end, lead, first in silences:
        if lead >= sounding:
            faults.append("drops into silence at %.3f s from %d" % (start, lead))
        if first is not None and abs(first) > first_step:
            faults.append("leaves silence at %.3f s with a step of %d" % (end, first))
    if abs(worst) >= dc_limit:
        faults.append("a mean of %.1f over the second from %.2f s" % (worst, worst_at))
    return faults, [(s[0], s[1]) for s in silences]


def envelope_distance(a, b):
    """Mean absolute difference of two envelopes relative to their mean level."""
    n = min(len(a), len(b))
    level = (sum(a[:n]) + sum(b[:n])) / (2 * n) or 1.0
    return sum(abs(x - y) for x, y in zip(a[:n], b[:n])) / n / level


# Pattern files: (words, rows) of each field size.
SIZES = {0: (4, 40), 1: (8, 81), 2: (16, 162)}


def lf_bytes(size, cells=(), description=("", "", "", ""), password="", colour_step=1,
             neighbours=(0,) * 8, birth=(0,) * 9, survival=(0,) * 9, trailer=(0, 1, 11)):
    """A file of the field size with the live cells (column, row); trailer is
    (palette rotation, colour cycling, colour scheme) or None."""
    words, rows = SIZES[size]
    out = bytearray()
    for line in description:
        raw = line.encode("cp866")[:24]
        out += raw + bytes(25 - len(raw))
    pw = bytes((~b) & 0xFF for b in password.encode("ascii")[:8])
    out += pw + bytes(9 - len(pw))
    out += struct.pack("<hh", colour_step, size)
    out += bytes(neighbours) + bytes(birth) + bytes(survival)
    grid = [[0] * words for _ in range(rows)]
    for c, r in cells:
        grid[r][c // 16] |= 0x8000 >> (c % 16)
    for row in grid:
        for w in row:
            out += struct.pack("<H", w)
    if trailer is not None:
        out += b"L2" + struct.pack("<hhh", *trailer)
    return bytes(out)


def parse_lf(data):
    """The fields of a file as a dict; cells as a set of (column, row)."""
    size = struct.unpack("<h", data[111:113])[0]
    words, rows = SIZES[size]
    cells = set()
    at = 139
    for r in range(rows):
        for w in range(words):
            v = struct.unpack("<H", data[at:at + 2])[0]
            at += 2
            for b in range(16):
                if v & (0x8000 >> b):
                    cells.add((16 * w + b, r))
    fields = {
        "description": [data[25 * i:25 * i + 25].split(b"\0")[0].decode("cp866") for i in range(4)],
        "password": data[100:109],
        "colourStep": struct.unpack("<h", data[109:111])[0],
        "fieldSize": size,
        "neighbourFlags": list(data[113:121]),
        "birthFlags": list(data[121:130]),
        "survivalFlags": list(data[130:139]),
        "cells": cells,
        "length": len(data),
        "trailer": None,
    }
    end = 139 + 2 * words * rows
    if len(data) >= end + 8 and data[len(data) - 8:len(data) - 6] == b"L2":
        fields["trailer"] = struct.unpack("<hhh", data[len(data) - 6:])
    return fields


def read_lf(path):
    with open(path, "rb") as f:
        return parse_lf(f.read())


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def rle_cells(text):
    """An RLE text's live cells as a set of (column, row) from its top-left, and
    the header's width and height: a reader of its own, for the tests' oracle."""
    width = height = 0
    cells, x, y, count = set(), 0, 0, ""
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#") or not line:
            continue
        if line.startswith("x"):
            parts = dict(p.split("=") for p in line.replace(" ", "").split(",")[:2])
            width, height = int(parts["x"]), int(parts["y"])
            continue
        for ch in line:
            if ch.isdigit():
                count += ch
                continue
            run = int(count or "1")
            count = ""
            if ch == "$":
                y, x = y + run, 0
            elif ch == "b":
                x += run
            elif ch == "o":
                cells.update((x + k, y) for k in range(run))
                x += run
            elif ch == "!":
                return cells, width, height
    return cells, width, height


def main(argv):
    """The shell scripts' questions; a box is x1 y1 x2 y2, the whole frame when left out."""
    cmd, args = argv[0], argv[1:]
    if cmd == "max":          # SHOT [BOX]: the brightest channel value
        box = list(map(int, args[1:])) or [0, 0, 319, 199]
        print(max(max(r) for r in Shot(args[0]).region(*box)))
    elif cmd == "same":       # SHOT SHOT [BOX]: status 0 when the two agree
        box = list(map(int, args[2:])) or [0, 0, 319, 199]
        return 0 if same_region(Shot(args[0]), Shot(args[1]), box) else 1
    elif cmd == "field":      # DUMP KEY: one value of a state dump
        print(dump(args[0])[args[1]])
    elif cmd == "loudness":   # WAV T0 T1: the largest sample between two times (seconds)
        print(Wav(args[0]).peak(float(args[1]), float(args[2])))
    elif cmd == "quiet":      # WAV T0 T1 LENGTH: status 0 when LENGTH seconds in between stay quiet
        w = Wav(args[0])
        t0, t1, length = (float(a) for a in args[1:4])
        return 0 if w.longest_quiet(t0, t1) >= length * w.rate else 1
    elif cmd == "edges":      # WAV: the silences, their edges and the worst 1 s mean
        silences, worst, worst_at = sound_edges(Wav(args[0]))
        for start, end, lead, first in silences:
            print("silence %8.3f-%8.3f s  last ms before it up to %5d  first sample after %s"
                  % (start, end, lead, "-" if first is None else first))
        print("largest mean over a second: %.1f (%.1f dBFS) from %.2f s"
              % (worst, 20 * math.log10(max(abs(worst), 1e-9) / 32768), worst_at))
        faults, _ = sound_faults(Wav(args[0]))
        print("\n".join(faults) if faults else "no clicks, no DC")
    else:
        raise SystemExit("e2e_tools: unknown command " + repr(cmd))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
