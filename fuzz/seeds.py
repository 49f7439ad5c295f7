#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<harness>/ from the project's own
files (the entries of a built lib.lib, the sample patterns and the .lf files
lftool builds from them) and a few hand-made edge cases. Each seed is laid out
as its harness reads its input (see fuzz/harness/*.cpp).

    fuzz/seeds.py BUILD_DIR      (a normal build: BUILD_DIR/lib.lib, BUILD_DIR/lftool)

The corpora are then merged down with libFuzzer's -merge=1 (fuzz/README.md)."""
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def unpack_lzss(stream, size):
    window = bytearray(b' ' * 4078 + b'\0' * 18)
    r, out, i, flags = 4078, bytearray(), 0, 0
    while i < len(stream) and len(out) < size:
        flags >>= 1
        if not flags & 0x100:
            flags = stream[i] | 0xFF00
            i += 1
            if i >= len(stream):
                break
        if flags & 1:
            c = stream[i]
            i += 1
            out.append(c)
            window[r] = c
            r = (r + 1) & 4095
        else:
            if i + 1 >= len(stream):
                break
            b0, b1 = stream[i], stream[i + 1]
            i += 2
            p = b0 | ((b1 & 0x0F) << 8)
            for _ in range((b1 >> 4) + 3):
                c = window[p]
                out.append(c)
                window[r] = c
                r = (r + 1) & 4095
                p = (p + 1) & 4095
    return bytes(out[:size]) + bytes(max(0, size - len(out)))


def read_library(path):
    data = open(path, 'rb').read()
    count = struct.unpack_from('<h', data, 23)[0]
    entries = {}
    for k in range(count):
        e = data[33 + 22 * k:55 + 22 * k]
        name = e[:13].split(b'\0')[0].decode()
        packed, offset, stored, unpacked = e[13], *struct.unpack_from('<IHH', e, 14)
        raw = data[offset:offset + stored]
        entries[name] = {'packed': packed, 'raw': raw, 'unpacked_size': unpacked,
                         'data': unpack_lzss(raw, unpacked) if packed == 1 else raw}
    return data, entries


def archive(entries):
    """entries: (name, packed, unpacked_size, data); names stored as given."""
    out = bytearray(33 + 22 * len(entries))
    struct.pack_into('<h', out, 23, len(entries))
    for k, (name, packed, unpacked, data) in enumerate(entries):
        at = 33 + 22 * k
        out[at:at + len(name)] = name.encode()
        struct.pack_into('<BIHH', out, at + 13, packed, len(out), len(data), unpacked)
        out += data
    return bytes(out)


def as_entry(e):
    """The harnesses' one-entry input: packed flag, unpacked size, stored bytes."""
    if e['packed'] == 1:
        return bytes([1]) + struct.pack('<H', e['unpacked_size']) + e['raw']
    return bytes([0]) + e['raw']


def image(width, height, fill=1):
    return struct.pack('<HH', width - 1, height - 1) + bytes([fill]) * (width * height)


def lf_file(field_size, cells=None, trailer=True, rule=(b'\1' * 8, b'\0\0\0\1' + b'\0' * 5,
                                                         b'\0\0\1\1' + b'\0' * 5)):
    words, rows = {0: (4, 40), 1: (8, 81), 2: (16, 162)}.get(field_size, (4, 40))
    header = bytearray(139)
    header[0:5] = b'Glider'[:5]
    struct.pack_into('<hh', header, 109, 1, field_size)
    header[113:121], header[121:130], header[130:139] = rule
    block = cells if cells is not None else bytes(2 * words * rows)
    out = bytes(header) + block
    if trailer:
        out += b'L2' + struct.pack('<hhh', 0, 1, 11)
    return out


class Corpus:
    def __init__(self):
        self.count = {}
        self.made = {}

    def put(self, harness, name, data):
        self.made.setdefault(harness, []).append((name, data))
        folder = os.path.join(ROOT, 'fuzz', 'corpus', harness)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
        self.count[harness] = self.count.get(harness, 0) + 1


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
    library_bytes, lib = read_library(os.path.join(build, 'lib.lib'))
    c = Corpus()

    # LZSS: the stored streams of small packed entries with their unpacked
    # size as the bound, and the decoder's own examples.
    for name in ['MOUSE.SPR', 'CUT.IMG', '0_B.IMG', 'ENG_FONT.IMG', 'QZ_TITLE.SND', '01.PAL',
                 'QZ_TITLE.MUS', 'LIFE.IMG']:
        e = lib[name]
        c.put('lzss', name.lower(), struct.pack('<H', e['unpacked_size']) + e['raw'])
    for name, stream, bound in [('abc', b'\x07abc\xee\x3f', 9), ('spaces', b'\0\0\0', 3),
                                ('lone-half', b'\0\0\0\0', 3), ('flag-last', b'\xffab\xff', 2),
                                ('short-bound', b'\x07abc\xee\x3f', 4),
                                ('window-end', b'\x00\xee\xff\xf0\xff', 40)]:
        c.put('lzss', name, struct.pack('<H', bound) + stream)

    # The archive: the whole built library, a small one, and damaged ones.
    c.put('library', 'lib.lib', library_bytes)
    small = [(n, lib[n]['packed'], lib[n]['unpacked_size'], lib[n]['raw'])
             for n in ['MOUSE.SPR', 'MAIN.COL', 'ENG_FONT.IMG', 'QZ_TITLE.SND', 'CUT.IMG']]
    c.put('library', 'small', archive(small))
    c.put('library', 'duplicate-and-lower-case',
          archive([('CUT.IMG', 0, 0, image(2, 2)), ('CUT.IMG', 0, 0, image(3, 3)),
                   ('cut.put', 0, 0, image(1, 1))]))
    c.put('library', 'empty-and-zero-entries',
          archive([('EMPTY', 0, 0, b''), ('ZERO.IMG', 1, 0, b'\xff'), ('BIG', 1, 65535, b'\0\0')]))
    beyond = bytearray(archive([('PAST.END', 0, 0, b'0123456789')]))
    struct.pack_into('<I', beyond, 33 + 14, 1000)
    c.put('library', 'offset-past-end', bytes(beyond))
    counted = bytearray(archive(small[:2]))
    struct.pack_into('<h', counted, 23, 500)
    c.put('library', 'count-past-directory', bytes(counted))
    struct.pack_into('<h', counted, 23, -3)
    c.put('library', 'negative-count', bytes(counted))
    c.put('library', 'header-only', bytes(33))
    unterminated = bytearray(archive([('X', 0, 0, b'abc')]))
    unterminated[33:46] = b'ABCDEFGHIJKLM'
    c.put('library', 'unterminated-name', bytes(unterminated))

    # Pictures: buttons, dialogs, a full-screen picture, packed and stored,
    # and headers that promise more than the entry holds.
    for name in ['MOUSE.SPR', 'CUT.IMG', '8_S.PUT', 'CLRS.IMG', 'YES.IMG', 'SA_PLANK.IMG',
                 'WK_PNL.IMG']:
        c.put('image', name.lower(), as_entry(lib[name]))
    c.put('image', 'mouse-stored', bytes([0]) + lib['MOUSE.SPR']['data'])
    c.put('image', 'one-pixel', bytes([0]) + image(1, 1, 9))
    c.put('image', 'full-screen-stored', bytes([0]) + image(320, 200, 3))
    c.put('image', 'wider-than-screen', bytes([0]) + image(321, 2, 4))
    c.put('image', 'short-pixels', bytes([0]) + image(10, 10)[:60])
    c.put('image', 'huge-header', bytes([0]) + struct.pack('<HH', 0xFFFF, 0xFFFF) + b'\1' * 8)
    c.put('image', 'size-wraps-16-bits', bytes([0]) + struct.pack('<HH', 255, 255) + b'\1' * 8)
    c.put('image', 'header-cut', bytes([0, 5, 0]))

    # Pointers: the archive's own, and pictures as large as the screen or
    # larger, which hang over its edges.
    c.put('pointer', 'mouse.spr', as_entry(lib['MOUSE.SPR']))
    c.put('pointer', 'one-pixel', bytes([0]) + image(1, 1, 9))
    c.put('pointer', 'keyed-all', bytes([0]) + image(16, 16, 0))
    c.put('pointer', 'screen-sized', bytes([0]) + image(320, 200, 7))
    c.put('pointer', 'wider-than-screen', bytes([0]) + image(400, 20, 8))
    c.put('pointer', 'short-pixels', bytes([0]) + image(16, 16)[:100])

    # Picture sets: the title's letters and the picture font, then damaged ones.
    c.put('picture_set', 'edit', bytes([1]) + as_entry(lib['EDIT']))
    c.put('picture_set', 'eng_font', bytes([0]) + as_entry(lib['ENG_FONT.IMG']))
    font = lib['ENG_FONT.IMG']['data']
    c.put('picture_set', 'eng_font-stored', bytes([0, 0]) + font)
    c.put('picture_set', 'eng_font-cut', bytes([0, 0]) + font[:len(font) - 3])
    c.put('picture_set', 'first-record-wraps', bytes([0, 0]) + struct.pack('<HH', 255, 255) + font)
    c.put('picture_set', 'tiny-records', bytes([1, 0]) + image(1, 1) * 54)
    c.put('picture_set', 'one-record-short', bytes([1, 0]) + image(1, 1) * 53 + image(2, 2)[:7])

    # Palettes: whole tables, a packed scheme, and wrong lengths.
    c.put('palette', 'main.col', as_entry(lib['MAIN.COL']))
    c.put('palette', '01.pal', as_entry(lib['01.PAL']))
    c.put('palette', 'short', bytes([0]) + lib['LIFE.COL']['data'][:100])
    c.put('palette', 'long', bytes([0]) + lib['LIFE.COL']['data'] + b'\x3f' * 232)
    c.put('palette', 'bright', bytes([0]) + b'\xff' * 768)
    c.put('palette', 'empty', bytes([0]))

    # Music: each piece's song and bank, and damaged ones.
    for piece in ['QZ_TITLE', 'QZ_MOOD', 'QZ_RUN_L', 'QZ_RUN_M', 'QZ_RUN_S', 'QZ_ABOUT']:
        song, bank = lib[piece + '.MUS']['data'], lib[piece + '.SND']['data']
        c.put('music', piece.lower(), struct.pack('<H', len(song)) + song + bank)
    song, bank = lib['QZ_TITLE.MUS']['data'], lib['QZ_TITLE.SND']['data']
    c.put('music', 'no-bank', struct.pack('<H', len(song)) + song)
    c.put('music', 'song-cut', struct.pack('<H', 200) + song[:200] + bank)
    c.put('music', 'bank-cut', struct.pack('<H', len(song)) + song + bank[:40])
    c.put('music', 'header-only', struct.pack('<H', 70) + song[:70] + bank)

    # Pattern files: the sample collection as lftool builds it, a step file,
    # files without trailer, and refusals.
    patterns = os.path.join(build, 'patterns')
    built = sorted(f for f in os.listdir(patterns) if f.endswith('.lf')) \
        if os.path.isdir(patterns) else []
    for name in built[:12]:
        c.put('lf_codec', name.lower(), open(os.path.join(patterns, name), 'rb').read())
    glider = bytearray(320)
    glider[0:2], glider[8:10], glider[16:18] = b'\0\x40', b'\0\x20', b'\0\xe0'
    c.put('lf_codec', 'glider', lf_file(0, bytes(glider)))
    c.put('lf_codec', 'glider-no-trailer', lf_file(0, bytes(glider), trailer=False))
    c.put('lf_codec', 'medium', lf_file(1))
    c.put('lf_codec', 'step-file', lf_file(2, bytes(range(256)) * 20 + bytes(64)))
    c.put('lf_codec', 'l2-in-cells', lf_file(0, bytes(312) + b'L2' + bytes(6), trailer=False))
    c.put('lf_codec', 'field-size-3', lf_file(3))
    c.put('lf_codec', 'short', lf_file(0)[:300])
    c.put('lf_codec', 'gap-before-trailer', lf_file(0, bytes(glider))[:459] + b'xyz' +
          lf_file(0)[459:])

    # The program's loads read the same files; a described pattern opens its
    # description window, and a file longer than any layout keeps its trailer
    # at its end.
    for name, data in c.made['lf_codec']:
        c.put('pattern_load', name, data)
    described = bytearray(lf_file(0, bytes(glider)))
    described[25:33] = b'by hand\0'
    described[100:103] = bytes([0xFF ^ ord('p'), 0xFF ^ ord('w'), 0])
    c.put('pattern_load', 'described', bytes(described))
    step = lf_file(2, bytes(range(256)) * 20 + bytes(64), trailer=False)
    c.put('pattern_load', 'longer-than-any-layout', step + bytes(700) + b'L2' + bytes(6))

    # Slot files: whole, short, long and empty.
    slots = b'\x07\x00' + b''.join(bytes(glider) + b'\xde\xad\xbe\xef' for _ in range(16))
    c.put('slots', 'whole', slots)
    c.put('slots', 'short', slots[:1000])
    c.put('slots', 'one-byte', slots[:1])
    c.put('slots', 'longer', slots + b'extra')
    c.put('slots', 'empty', b'')

    # RLE and plaintext texts: the sample collection, lftool's plaintext of
    # some of it, and hand-made edge cases.
    sources = sorted(f for f in os.listdir(os.path.join(ROOT, 'patterns')) if f.endswith('.rle'))
    for name in sources:
        c.put('rle', name.lower(), open(os.path.join(ROOT, 'patterns', name), 'rb').read())
    for name, text in [('old-rule-line', b'#N Glider\n#r 23/3\nbo$2bo$3o!\n'),
                       ('golly-xrle', b'#CXRLE Pos=-1,-1 Gen=0\nx = 3, y = 3\nbo$2bo$3o!\n'),
                       ('multi-state', b'x = 2, y = 1, rule = B3/S23\npA2o!\n'),
                       ('oversize', b'x = 300, y = 1\n300o!\n'),
                       ('crlf', b'#C a\r\nx = 2, y = 2, rule = B36/S23\r\n2o$2o!\r\n'),
                       ('no-header', b'3o$3o$3o!'), ('empty', b'')]:
        c.put('rle', name, text)
    lftool = os.path.join(build, 'lftool')
    with tempfile.TemporaryDirectory() as tmp:
        large = 0  # a whole small-cell field is 42 KB of text: one of those is enough
        for name in built[:8]:
            out = os.path.join(tmp, name + '.cells')
            if subprocess.run([lftool, 'to-cells', os.path.join(patterns, name), '-o', out],
                              capture_output=True).returncode == 0:
                text = open(out, 'rb').read()
                if len(text) > 8192:
                    large += 1
                    if large > 1:
                        continue
                c.put('plaintext', name.lower().replace('.lf', '.cells'), text)
    for name, text in [('glider', b'!Name: Glider\n!\n.O.\n..O\nOOO\n'),
                       ('other-marks', b'*X o\n. .\n'), ('ragged', b'O\n...O\n\nOO\n'),
                       ('bad-char', b'.O.\n.#.\n'), ('wide', b'O' * 257 + b'\n'),
                       ('crlf', b'!C\r\n.O\r\nO.\r\n')]:
        c.put('plaintext', name, text)

    # Rule texts.
    for k, text in enumerate([b'B3/S23', b'b36/s23', b'B3S23', b'S23/B3', b'23/3', b'B2/S013V',
                              b'Life', b'B3/S23:T64,40', b'B3/S23:P128,81', b'B2/S:T256,162',
                              b'B3/S23V:T0,0', b'B2ce3/S23', b'B2/S34H', b'3457/357/5',
                              b'MAPARYXfhZofugWaH7oaIDogBZofuhogOiAaIDogIAAgAAWaH7oaIDogGiA6ICAAIAAaIDogIAAgACAAIAAAAAAAA',
                              b'MAP' + b'A' * 86, b'MAP' + b'/' * 86, b'B/S', b'B012345678/S012345678']):
        c.put('rule_text', 'rule-%02d' % k, text)

    text_and_open_seeds(c, build)

    for harness, n in sorted(c.count.items()):
        print('%-12s %3d seeds' % (harness, n))


def text_and_open_seeds(c, build):
    """The text-pattern reader (a byte for how the text came: 0 the clipboard,
    1 an RLE file, 2 a plaintext file) and the opening of a file by name (a
    byte for the name's extension, in open_file.cpp's order)."""
    glider_rle = b'#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n'
    glider_cells = b'!Name: Glider\n.O.\n..O\nOOO\n'
    texts = [('clip-rle', 0, glider_rle), ('clip-cells', 0, b'OO\nOO\n'), ('clip-words', 0, b'hello\n'),
             ('clip-dead', 0, b'...\n...\n'), ('rle', 1, glider_rle), ('rle-bom', 1, b'\xef\xbb\xbf' + glider_rle),
             ('rle-multi', 1, b'x = 2, y = 1, rule = B3/S23\npAo!\n'), ('rle-torus', 1, b'x = 3, y = 1, rule = B3/S23:T256,162\n3o!\n'),
             ('rle-names', 1, b'#C a\n#N b\n#C c\n#N d\n' + glider_rle), ('rle-hex', 1, b'x = 1, y = 1, rule = B2/S34H\no!\n'),
             ('rle-tall', 1, b'x = 1, y = 200\n' + b'o$' * 199 + b'o!\n'), ('cells', 2, glider_cells),
             ('cells-bom', 2, b'\xef\xbb\xbf' + glider_cells), ('cells-empty', 2, b'!only a comment\n'),
             ('cells-lines', 2, b'\n' * 300 + b'O\n')]
    for name, kind, text in texts:
        c.put('text_pattern', name, bytes([kind]) + text)
    extensions = ['.lf', '.rle', '.cells', '.RLE', '.LF', '.mc', '.lif', '.rle.gz', '.txt', '']
    lftool = os.path.join(build, 'lftool')
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, 'g.rle')
        with open(source, 'wb') as f:
            f.write(glider_rle)
        lf = os.path.join(tmp, 'g.lf')
        subprocess.run([lftool, 'from-rle', source, '-o', lf], check=True, capture_output=True)
        glider_lf = open(lf, 'rb').read()
    import gzip
    files = [('lf', '.lf', glider_lf), ('lf-short', '.lf', glider_lf[:200]), ('lf-long', '.lf', glider_lf + bytes(6000)),
             ('rle', '.rle', glider_rle), ('rle-empty', '.rle', b''), ('rle-comments', '.RLE', b'#C only\n'),
             ('cells', '.cells', glider_cells), ('mc', '.mc', b'[M2] (golly 2.0)\n#R B3/S23\n$$$.*$$..*$.***$$$$\n'),
             ('lif', '.lif', b'#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n'), ('gz', '.rle.gz', gzip.compress(glider_rle, mtime=0)),
             ('txt', '.txt', glider_rle), ('no-extension', '', glider_rle), ('lf-as-rle', '.rle', glider_lf)]
    for name, extension, data in files:
        c.put('open_file', name, bytes([extensions.index(extension)]) + data)


if __name__ == '__main__':
    main()
