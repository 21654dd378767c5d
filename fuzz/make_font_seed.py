#!/usr/bin/env python3
"""Writes a tiny TrueType font for the font loader's fuzz corpus.

Four glyphs (.notdef, a triangle "A", a curved "g" and a composite "1" built from "A") with the
tables a loader reads: a seed of a few hundred bytes lets the fuzzer reach every table quickly.
Usage: make_font_seed.py OUTPUT.ttf
"""
import struct
import sys


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve) in absolute font units."""
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    points = [p for c in contours for p in c]
    out += bytes(1 if p[2] else 0 for p in points)
    x = y = 0
    dx = b""
    dy = b""
    for px, py, _ in points:
        dx += struct.pack(">h", px - x)
        dy += struct.pack(">h", py - y)
        x, y = px, py
    return out + dx + dy


def composite_glyph(component, dx, dy, bbox):
    ARG_1_AND_2_ARE_WORDS, ARGS_ARE_XY_VALUES, WE_HAVE_A_SCALE = 0x1, 0x2, 0x8
    flags = ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES | WE_HAVE_A_SCALE
    out = struct.pack(">hhhhh", -1, *bbox)
    out += struct.pack(">HHhhh", flags, component, dx, dy, 0x2000)  # scale 0.5 in 2.14
    return out


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def checksum(b):
    b = pad4(b)
    return sum(struct.unpack(">%dI" % (len(b) // 4), b)) & 0xFFFFFFFF


def build():
    glyphs = [
        b"",
        simple_glyph([[(50, 0, True), (300, 700, True), (550, 0, True)]]),
        simple_glyph([[(100, -200, True), (100, 400, False), (500, 400, True), (500, -200, False)],
                      [(200, 0, True), (400, 0, True), (300, 200, True)]]),
        composite_glyph(1, 100, 0, (125, 0, 375, 350)),
    ]
    glyf = b""
    offsets = []
    for g in glyphs:
        offsets.append(len(glyf))
        glyf += pad4(g)
    offsets.append(len(glyf))
    loca = b"".join(struct.pack(">I", o) for o in offsets)

    units = 1000
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, units,
                       0, 0, -200, -200, 600, 700, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 100, 600, 0, 50, 550,
                       1, 0, 0, 0, 0, 0, 0, 0, len(glyphs))
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 64, 4, 64, 4, 2, 0, 0, 0, 0, 0, 0, 1, 1)
    hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in glyphs)

    # cmap format 4: '!' and '1' -> composite, 'A' -> triangle, 'g' -> curve.
    chars = {ord("!"): 3, ord("1"): 3, ord("A"): 1, ord("g"): 2}
    codes = sorted(chars) + [0xFFFF]
    seg = len(codes)
    end_codes = b"".join(struct.pack(">H", c) for c in codes)
    start_codes = end_codes
    # idDelta is added modulo 65536; the closing 0xFFFF segment maps to glyph 0.
    deltas = b"".join(struct.pack(">H", (chars.get(c, 0) - c) % 0x10000) for c in codes)
    ranges = b"\0\0" * seg
    search = 2 ** (seg.bit_length() - 1) * 2
    sub = struct.pack(">HHHHHHH", 4, 0, 0, seg * 2, search, (search // 2).bit_length() - 1, seg * 2 - search)
    sub += end_codes + b"\0\0" + start_codes + deltas + ranges
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub

    name_str = "Seed".encode("utf-16-be")
    name = struct.pack(">HHH", 0, 1, 18) + struct.pack(">HHHHHH", 3, 1, 0x409, 1, len(name_str), 0) + name_str
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    count = len(tables)
    search = 2 ** (count.bit_length() - 1) * 16
    out = struct.pack(">IHHHH", 0x00010000, count, search, (search // 16).bit_length() - 1, count * 16 - search)
    offset = 12 + 16 * count
    directory = b""
    data = b""
    for tag in sorted(tables):
        t = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(t), offset + len(data), len(t))
        data += pad4(t)
    font = bytearray(out + directory + data)
    # head.checkSumAdjustment makes the whole file sum to the magic number.
    head_offset = offset + data.find(head)
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjust)
    return bytes(font)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(build())
