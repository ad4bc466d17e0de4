#!/usr/bin/env python3
"""Writes the golden NRBF messages, built by hand from the published record layouts:
header (record 0, root id 1, header id -1, version 1.0), one value record, message end (11)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i32(v):
    return struct.pack('<i', v)


def lps(text):
    data = text.encode('utf-8')
    n, out = len(data), bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | 0x80 if n else b)
        if not n:
            return bytes(out) + data


HEADER = bytes([0]) + i32(1) + i32(-1) + i32(1) + i32(0)
END = bytes([11])


def boxed(class_name, primitive_type, raw):
    # SystemClassWithMembersAndTypes: object id, class name, one member "m_value",
    # binary type Primitive (0) with its primitive type, then the value.
    return bytes([4]) + i32(1) + lps(class_name) + i32(1) + lps('m_value') + bytes([0, primitive_type]) + raw


def string(text):
    return bytes([6]) + i32(1) + lps(text)


def array(primitive_type, count, raw):
    return bytes([15]) + i32(1) + i32(count) + bytes([primitive_type]) + raw


FILES = {
    'Int7.bin': HEADER + boxed('System.Int32', 8, i32(7)) + END,
    'Float0_5.bin': HEADER + boxed('System.Single', 11, struct.pack('<f', 0.5)) + END,
    'StringAbc.bin': HEADER + string('abc') + END,
    'StringKorean.bin': HEADER + string('안녕하세요') + END,
    'StringLong.bin': HEADER + string('x' * 200) + END,
    'IntArray123.bin': HEADER + array(8, 3, i32(1) + i32(2) + i32(3)) + END,
    'BoolArray.bin': HEADER + array(1, 4, bytes([1, 0, 0, 1])) + END,
    # A shorter message written over a longer one: the old bytes stay behind the message end.
    'StringAbcOverLonger.bin': HEADER + string('abc') + END + (HEADER + string('a much longer text') + END)[19:],
}

for name, data in FILES.items():
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)
