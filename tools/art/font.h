// A small italic bitmap font drawn into the pictures, so their pixels never depend on the
// fonts installed where the generator runs.
#pragma once

#include <string>
#include <vector>

namespace art {

struct Pixel {
    int x, y;
};

struct TextBitmap {
    int width = 0;
    int height = 0;  // 9 rows: caps 0..6, baseline 6, descenders 7..8
    std::vector<Pixel> pixels;
};

// UTF-8 text; `bold` doubles every stroke sideways. Unknown characters throw.
TextBitmap renderItalic(const std::string& utf8, bool bold);
// The same letters upright, for callers that enlarge them and slant them finer.
TextBitmap renderUpright(const std::string& utf8);

}  // namespace art
