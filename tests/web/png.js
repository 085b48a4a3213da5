// Reads the PNG files the tests compare: 8-bit grey, RGB, RGBA and palette pictures of 1 to 8
// bits, not interlaced. Returns {width, height, pixel(x, y) -> 0xRRGGBB}.
'use strict';
const zlib = require('zlib');

function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let at = 8, header = null, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
        colour: body[9], interlace: body[12]};
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const {width, height, depth, colour, interlace} = header;
  if (interlace !== 0) throw new Error('interlaced PNG');
  const channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour];
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? rows[y * stride + i - step] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = value & 0xff;
    }
  }
  const sample = (x, y, channel) => {
    if (depth === 8) return rows[y * stride + x * channels + channel];
    const bit = x * depth;
    return (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
  };
  const pixel = (x, y) => {
    if (colour === 3) {
      const i = sample(x, y, 0) * 3;
      return (palette[i] << 16) | (palette[i + 1] << 8) | palette[i + 2];
    }
    if (colour === 0 || colour === 4) {
      const g = sample(x, y, 0);
      return (g << 16) | (g << 8) | g;
    }
    return (sample(x, y, 0) << 16) | (sample(x, y, 1) << 8) | sample(x, y, 2);
  };
  return {width, height, pixel};
}

module.exports = {decodePng};
