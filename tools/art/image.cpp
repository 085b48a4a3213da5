/*
 * Encodes palette images as PNG bytes with its own deflate compressor and writes byte vectors to
 * disk. The encoder packs the pixels into rows, compresses them into a zlib stream and wraps each
 * part in a chunk with its length and CRC. Compression finds repeats through hash chains and
 * passes literals and matches to a bit writer, which appends to the same vector that already holds
 * the zlib header. The order matters: the bit writer must be finished before the checksum is
 * appended, and the palette chunk must come before the image data.
 */
#include "image.h"

#include <array>
#include <fstream>

namespace art {

// Both corners are inclusive, so equal corners fill one pixel and a reversed range fills nothing.
void Image::fillRect(int x0, int y0, int x1, int y1, std::uint8_t index) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            set(x, y, index);
}

namespace {

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Deflate packs data fields starting at the least significant bit.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << used_;
            if (++used_ == 8) flushByte();
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    void finish() {
        // Pads the last partial byte with zero bits, so that what follows starts on a byte
        // boundary.
        if (used_ > 0) flushByte();
    }

  private:
    void flushByte() {
        out_.push_back(std::uint8_t(acc_));
        acc_ = 0;
        used_ = 0;
    }
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

// The fixed Huffman table of deflate: the code length depends on the symbol's range. End of block,
// 256, becomes seven zero bits.
void literalCode(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + symbol - 280, 8);
}

// Entry i belongs to length symbol 257 + i and gives the shortest length it covers; the extra bits
// select one within the range. Length 258 has its own entry without extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Length must be 3 to 258 and distance 1 to 32768, or the searches run off the tables. Length 20
// at distance 100 gives symbol 269 with 1 in two extra bits, then distance code 13 with 3 in five
// extra bits.
void matchCode(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length)
        --li;
    literalCode(w, 257 + li);
    w.bits(length - kLengthBase[li], kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance)
        --di;
    w.code(di, 5);
    w.bits(distance - kDistBase[di], kDistExtra[di]);
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so they cannot overflow and each
        // fits its 16-bit half of the result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built once, on the first call: each entry is the effect of eight single-bit steps on one
    // byte value.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    put32(out, std::uint32_t(body.size()));
    // Taken after the length is written, because the CRC covers the type and body but not the
    // length.
    std::size_t start = out.size();
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(type[i]));
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // final block
    w.bits(1, 2);  // fixed Huffman codes
    constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 64;
    // head holds the latest position for each hash and prev the one before it with the same hash;
    // -1 ends a chain.
    std::vector<int> head(kHashSize, -1), prev(data.size(), -1);
    auto hashAt = [&](std::size_t i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
    };
    auto insert = [&](std::size_t i) {
        // A hash reads three bytes, so the last two positions are never entered.
        if (i + 2 >= data.size()) return;
        int h = hashAt(i);
        prev[i] = head[h];
        head[h] = int(i);
    };
    std::size_t i = 0;
    while (i < data.size()) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < data.size()) {
            int candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                if (int(i) - candidate > kWindow) break;
                int len = 0;
                // Different bytes can share a hash, so the bytes themselves are compared. The
                // match may run past i into its own output: ten equal bytes become one literal and
                // a match of length 9 at distance 1.
                while (len < 258 && i + len < data.size() && data[candidate + len] == data[i + len])
                    ++len;
                // Candidates come nearest first, so on a tie the shorter distance stays.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = int(i) - candidate;
                }
                candidate = prev[candidate];
            }
        }
        if (bestLen >= 3) {
            matchCode(w, bestLen, bestDist);
            // Positions inside the match are entered too, so later data can refer to them.
            for (int k = 0; k < bestLen; ++k)
                insert(i + k);
            i += bestLen;
        } else {
            literalCode(w, data[i]);
            insert(i);
            ++i;
        }
    }
    literalCode(w, 256);
    w.finish();
    put32(out, adler32(data));
    return out;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    int count = int(image.palette.size());
    // The smallest depth that holds every palette index: 5 colours need 4 bits.
    int depth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    std::vector<std::uint8_t> raw;
    // Rounded up to whole bytes, as each row starts on a new one: 5 pixels of 2 bits take 2 bytes.
    std::size_t rowBytes = (std::size_t(image.width) * depth + 7) / 8;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter "none", as recommended for palette images
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < image.width; ++x) {
            int bit = x * depth;
            // The leftmost pixel takes the highest bits: at depth 2, pixel 1 is shifted left by 4.
            // An index must fit the depth or it would spill into its neighbour.
            row[bit / 8] |= std::uint8_t(image.at(x, y) << (8 - depth - bit % 8));
        }
        raw.insert(raw.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(image.width));
    put32(header, std::uint32_t(image.height));
    // Colour type 3 means palette indices; the zeros choose deflate, the standard filter method
    // and no interlacing.
    header.insert(header.end(), {std::uint8_t(depth), 3, 0, 0, 0});
    chunk(out, "IHDR", header);
    std::vector<std::uint8_t> plte;
    for (const Rgb& c : image.palette)
        plte.insert(plte.end(), {c.r, c.g, c.b});
    chunk(out, "PLTE", plte);
    chunk(out, "IDAT", zlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // After a failed open this writes nothing and the result is false.
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace art
