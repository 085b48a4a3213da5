#!/usr/bin/env python3
"""Turns the 13-pixel strike of a bitmap font into an outline font of square pixels.

A bitmap font has no size but its own: on a window scaled by two the toolkit draws its
glyphs at their single size with doubled gaps between them. Square outlines on the pixel
grid draw exactly the strike's pixels at 11 pixels per em (a cell 13 pixels high, as the
strike's) and blocks of 2x2, 3x3 or 4x4 of them at twice, three or four times that size,
so the text scales with the window like its pictures do.

Usage: python3 pixel_font.py ms_sans_serif.ttf VolparaSans-Regular.ttf
(needs fontTools, Debian's python3-fonttools)
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

STRIKE = 13  # the strike's cell height in pixels
EM = 11  # pixels per em: the strike of 8 points on a 96-dpi screen
UNIT = 128  # font units per pixel
FAMILY = "Volpara Sans"


def main(source, target):
    src = TTFont(source)
    strike = next(i for i, s in enumerate(src["EBLC"].strikes) if s.bitmapSizeTable.ppemY == STRIKE)
    size = src["EBLC"].strikes[strike].bitmapSizeTable
    bitmaps = src["EBDT"].strikeData[strike]
    order = src.getGlyphOrder()
    # Glyphs of image format 5 keep their common metrics in the index.
    shared = {}
    for table in src["EBLC"].strikes[strike].indexSubTables:
        if table.imageFormat == 5:
            m = table.metrics
            for name in table.names:
                shared[name] = (m.width, m.height, m.horiBearingX, m.horiBearingY, m.horiAdvance)
    ascent, descent = size.hori.ascender, -size.hori.descender

    glyphs, metrics = {}, {}
    for name in order:
        pen = TTGlyphPen(None)
        advance = 0
        bitmap = bitmaps.get(name)
        if bitmap is not None:
            if name in shared:
                width, height, bearingX, bearingY, advance = shared[name]
                data = bitmap.data
            else:
                m = bitmap.metrics
                width, height, bearingX, bearingY, advance = (
                    m.width, m.height, m.BearingX, m.BearingY, m.Advance)
                data = bitmap.imageData
            for row in range(height):
                # Bit-aligned: the rows follow each other bit by bit, the first bit highest.
                bit = [row * width + x for x in range(width)]
                line = [(data[b // 8] >> (7 - b % 8)) & 1 for b in bit]
                x = 0
                while x < width:
                    if not line[x]:
                        x += 1
                        continue
                    start = x
                    while x < width and line[x]:
                        x += 1
                    left = (bearingX + start) * UNIT
                    right = (bearingX + x) * UNIT
                    top = (bearingY - row) * UNIT
                    bottom = top - UNIT
                    pen.moveTo((left, bottom))
                    pen.lineTo((left, top))
                    pen.lineTo((right, top))
                    pen.lineTo((right, bottom))
                    pen.closePath()
        glyphs[name] = pen.glyph()
        glyphs[name].recalcBounds(None)
        metrics[name] = (advance * UNIT, getattr(glyphs[name], "xMin", 0))

    fb = FontBuilder(EM * UNIT, isTTF=True)
    # The source's dates, not today's: the same source makes the same file.
    fb.updateHead(created=src["head"].created, modified=src["head"].modified)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(src["cmap"].getBestCmap())
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent * UNIT, descent=-descent * UNIT)
    fb.setupOS2(
        sTypoAscender=ascent * UNIT,
        sTypoDescender=-descent * UNIT,
        sTypoLineGap=0,
        usWinAscent=ascent * UNIT,
        usWinDescent=descent * UNIT,
        fsType=0,
    )
    copyright = src["name"].getDebugName(0)
    fb.setupNameTable(
        {
            "copyright": copyright,
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": FAMILY + " Regular 1.0",
            "fullName": FAMILY + " Regular",
            "version": "Version 1.0",
            "psName": FAMILY.replace(" ", "") + "-Regular",
            "description": "Square outlines of the pixels of the 13-pixel strike of " + source.split("/")[-1],
            "licenseDescription": src["name"].getDebugName(13),
            "licenseInfoURL": src["name"].getDebugName(14),
        }
    )
    fb.setupPost()
    fb.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:3])
