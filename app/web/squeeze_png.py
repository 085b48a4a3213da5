#!/usr/bin/env python3
"""Writes a PNG with its image data deflated as tightly as zlib can: the same chunks, the same
pixels, fewer bytes for the page's first visit.

usage: squeeze_png.py INPUT OUTPUT
"""

import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"not a PNG: {sys.argv[1]}")
    at = 8
    while at + 12 <= len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + size]
        at += 12 + size


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    parts = list(chunks(data))
    pixels = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    squeezed = packer.compress(pixels) + packer.flush()
    out = bytearray(data[:8])
    wrote = False
    for kind, body in parts:
        if kind != b"IDAT":
            out += chunk(kind, body)
        elif not wrote:
            out += chunk(b"IDAT", squeezed)
            wrote = True
    with open(sys.argv[2], "wb") as f:
        f.write(out if len(out) < len(data) else data)


if __name__ == "__main__":
    main()
