// The game's drawing surface: one canvas of the size the game sends, drawn on directly and
// shown with whole pixels. Text comes out in the window font with black or button-face pixels
// only, as the desktop draws it without antialiasing.
import {fetchGameFile} from './game_file.js';

export const canvas = {
  faceColor: [192, 192, 192],
  font: '11px "Volpara Sans"',
  ascent: 11,
  cellHeight: 13,
  ctx: null,
  pictures: {},

  attach(element) {
    this.ctx = element.getContext('2d', {alpha: false, willReadFrequently: true});
    this.ctx.imageSmoothingEnabled = false;
    this.fillButtonFace(0, 0, element.width, element.height);
  },

  // Decodes every picture, keeping its pixels and a copy with white made transparent.
  async loadPictures(files) {
    await Promise.all(Object.entries(files).map(async ([id, file]) => {
      const response = await fetchGameFile('pictures/' + file);
      const bitmap = await createImageBitmap(await response.blob(),
          {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const plain = document.createElement('canvas');
      plain.width = bitmap.width;
      plain.height = bitmap.height;
      const pc = plain.getContext('2d', {willReadFrequently: true});
      pc.drawImage(bitmap, 0, 0);
      const data = pc.getImageData(0, 0, bitmap.width, bitmap.height);
      const clear = new ImageData(new Uint8ClampedArray(data.data), data.width, data.height);
      const px = clear.data;
      for (let i = 0; i < px.length; i += 4) {
        if (px[i] === 255 && px[i + 1] === 255 && px[i + 2] === 255) px[i + 3] = 0;
      }
      const transparent = document.createElement('canvas');
      transparent.width = bitmap.width;
      transparent.height = bitmap.height;
      transparent.getContext('2d').putImageData(clear, 0, 0);
      this.pictures[id] = {plain, transparent, data};
    }));
  },

  fillButtonFace(left, top, right, bottom) {
    const [r, g, b] = this.faceColor;
    this.ctx.fillStyle = `rgb(${r},${g},${b})`;
    this.ctx.fillRect(left, top, right - left, bottom - top);
  },

  fill(left, top, right, bottom, white) {
    this.ctx.fillStyle = white ? '#fff' : '#000';
    this.ctx.fillRect(left, top, right - left, bottom - top);
  },

  // Rectangles in one colour, four numbers each: left, top, right, bottom.
  fillRects(rects, red, green, blue) {
    this.ctx.fillStyle = `rgb(${red},${green},${blue})`;
    for (let i = 0; i + 3 < rects.length; i += 4) {
      this.ctx.fillRect(rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
    }
  },

  exactTextWidth(text) {
    this.ctx.font = this.font;
    return this.ctx.measureText(text).width;
  },

  textWidth(text) {
    this.ctx.font = this.font;
    return Math.round(this.ctx.measureText(text).width);
  },

  drawText(x, y, text, rightAligned) {
    const ctx = this.ctx;
    const width = this.textWidth(text);
    if (rightAligned) x -= width;
    if (width <= 0) return;
    this.fillButtonFace(x, y, x + width, y + this.cellHeight);
    ctx.fillStyle = '#000';
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(text, x, y + this.ascent);
    this.sharpen(x, y, width, this.cellHeight);
  },

  // The font's outlines are squares on the pixel grid; whatever the browser blends at their
  // edges goes back to black or button face.
  sharpen(x, y, width, height) {
    const left = Math.max(0, x), top = Math.max(0, y);
    const right = Math.min(this.ctx.canvas.width, x + width);
    const bottom = Math.min(this.ctx.canvas.height, y + height);
    if (right <= left || bottom <= top) return;
    const image = this.ctx.getImageData(left, top, right - left, bottom - top);
    const px = image.data;
    const [fr, fg, fb] = this.faceColor;
    const middle = (fr + fg + fb) / 2;
    for (let i = 0; i < px.length; i += 4) {
      const dark = px[i] + px[i + 1] + px[i + 2] < middle;
      px[i] = dark ? 0 : fr;
      px[i + 1] = dark ? 0 : fg;
      px[i + 2] = dark ? 0 : fb;
      px[i + 3] = 255;
    }
    this.ctx.putImageData(image, left, top);
  },

  drawPicture(id, x, y, whiteTransparent) {
    const picture = this.pictures[id];
    if (!picture) return;
    this.ctx.drawImage(whiteTransparent ? picture.transparent : picture.plain, x, y);
  },

  // op 0 copies, 1 ANDs, 2 ORs the source's bits into the surface.
  drawPicturePart(id, left, top, right, bottom, x, y, op) {
    const picture = this.pictures[id];
    if (!picture) return;
    const source = picture.data;
    // Clipped to the picture, then to the surface, as a blit clips.
    if (left < 0) { x -= left; left = 0; }
    if (top < 0) { y -= top; top = 0; }
    right = Math.min(right, source.width);
    bottom = Math.min(bottom, source.height);
    if (x < 0) { left -= x; x = 0; }
    if (y < 0) { top -= y; y = 0; }
    right = Math.min(right, left + this.ctx.canvas.width - x);
    bottom = Math.min(bottom, top + this.ctx.canvas.height - y);
    const w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    if (op === 0) {
      this.ctx.drawImage(picture.plain, left, top, w, h, x, y, w, h);
      return;
    }
    const target = this.ctx.getImageData(x, y, w, h);
    const dst = target.data, src = source.data;
    for (let row = 0; row < h; ++row) {
      let s = ((top + row) * source.width + left) * 4;
      let d = row * w * 4;
      for (let col = 0; col < w; ++col, s += 4, d += 4) {
        for (let c = 0; c < 3; ++c) dst[d + c] = op === 1 ? dst[d + c] & src[s + c] : dst[d + c] | src[s + c];
        dst[d + 3] = 255;
      }
    }
    this.ctx.putImageData(target, x, y);
  },
};
