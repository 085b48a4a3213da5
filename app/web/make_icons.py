#!/usr/bin/env python3
"""Scales the game's icon up to the sizes an installed web app asks for, pixel for pixel.

usage: make_icons.py ICON.png OUTPUT_FOLDER SIZE...

Writes OUTPUT_FOLDER/icon-SIZE.png for each SIZE, each a whole multiple of the icon's own
size with nearest-neighbour sampling, centred on the window's button face where it is not.
Reads 8-bit grey, RGB, RGBA and palette pictures of 1 to 8 bits, not interlaced.
"""

import os
import struct
import sys
import zlib

FACE = (192, 192, 192, 255)


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def unfilter(raw, height, stride, step):
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return rows


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    header, palette, alpha, idat = None, b"", b"", []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat.append(body)
    width, height, depth, colour, _, _, interlace = header
    if interlace or depth > 8:
        raise SystemExit("interlaced or 16-bit PNG")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = channels * depth
    stride = (width * bits + 7) // 8
    rows = unfilter(zlib.decompress(b"".join(idat)), height, stride, max(1, bits // 8))
    pixels = []
    for line in rows:
        for x in range(width):
            if depth < 8:
                value = (line[x * depth // 8] >> (8 - depth - (x * depth) % 8)) & ((1 << depth) - 1)
                sample = [value]
            else:
                sample = list(line[x * channels:(x + 1) * channels])
            if colour == 3:
                i = sample[0]
                a = alpha[i] if i < len(alpha) else 255
                pixels.append(tuple(palette[3 * i:3 * i + 3]) + (a,))
            elif colour == 0:
                pixels.append((sample[0],) * 3 + (255,))
            elif colour == 4:
                pixels.append((sample[0],) * 3 + (sample[1],))
            elif colour == 2:
                pixels.append(tuple(sample) + (255,))
            else:
                pixels.append(tuple(sample))
    return width, height, pixels


def encode(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    icon, folder, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    with open(icon, "rb") as f:
        width, height, pixels = decode(f.read())
    os.makedirs(folder, exist_ok=True)
    for size in sizes:
        scale = max(1, size // max(width, height))
        left, top = (size - width * scale) // 2, (size - height * scale) // 2

        def pixel(x, y):
            sx, sy = (x - left) // scale, (y - top) // scale
            if 0 <= sx < width and 0 <= sy < height:
                r, g, b, a = pixels[sy * width + sx]
                # Where the icon is see-through, the button face shows.
                return bytes(round((c * a + f * (255 - a)) / 255) for c, f in zip((r, g, b), FACE)) + b"\xff"
            return bytes(FACE)

        with open(os.path.join(folder, f"icon-{size}.png"), "wb") as f:
            f.write(encode(size, size, pixel))


if __name__ == "__main__":
    main()
