// Palette images and their PNG encoding, written without outside libraries so the bytes
// depend only on this source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels;  // palette indices, row by row

    Image(int w, int h, std::vector<Rgb> pal, std::uint8_t fill = 0)
        : width(w), height(h), palette(std::move(pal)), pixels(std::size_t(w) * h, fill) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    void set(int x, int y, std::uint8_t index) {
        if (contains(x, y)) pixels[std::size_t(y) * width + x] = index;
    }
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t index);  // inclusive bounds
};

// Bit depth follows the palette size (1, 2, 4 or 8 bits); the palette is stored as given.
std::vector<std::uint8_t> encodePng(const Image& image);
// zlib stream (fixed Huffman codes, greedy LZ77) of `data`.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data);

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace art
