#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico), each picture kept as
PNG, which Windows reads at every size: make_ico.py OUT.ico A.png B.png ..."""
import struct
import sys


def main():
    out, pictures = sys.argv[1], [open(p, 'rb').read() for p in sys.argv[2:]]
    header = struct.pack('<HHH', 0, 1, len(pictures))
    entries, offset = b'', 6 + 16 * len(pictures)
    for png in pictures:
        width, height = struct.unpack('>II', png[16:24])
        # 256 is written as 0, as the format has it.
        entries += struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(out, 'wb') as f:
        f.write(header + entries + b''.join(pictures))


if __name__ == '__main__':
    main()
