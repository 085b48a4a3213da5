/*
 * Packs a game's monthly figures into a compact byte string and restores them only if every check
 * passes. The layout is magic, version, hash of the saved game, one byte per human seat, month
 * count, months, and a checksum over all of that. Encoder and Decoder supply matching primitives,
 * and encodeMonth and decodeMonth must visit the figures in the same order. Each side carries a
 * Previous that starts at zero and moves on with every month, so months can only be read from the
 * first onwards.
 */
#include "setup/history_file.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "state/fnv1a.h"

namespace volpara {

namespace {

constexpr std::string_view magic = "VOLPARA!VERLAUF\n";
// Raise this when the layout changes, since decodeHistory accepts no other value.
constexpr unsigned char formatVersion = 1;
// A saved game is some 25 kB; its file is read again only to name its contents.
constexpr std::size_t savedGameFileLimit = 1u << 20;
// The fewest bytes a month takes: every figure's difference in one byte, a share in four.
constexpr std::size_t smallestMonth = 1 + companyCount * (1 + 4 + 1 + 1 + 1) + cityCount;

// A float's bits, so a share comes back exactly as it was recorded.
std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    // Copies the representation; a cast would convert the number and lose the fraction.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float bitsFloat(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Encoder {
  public:
    void byte(unsigned char b) { out_.push_back(static_cast<char>(b)); }
    // Lowest byte first, whatever the machine's own byte order.
    void fixed(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            byte(static_cast<unsigned char>(value >> (8 * i)));
    }
    // The difference from the previous value, zigzagged and in seven-bit groups; computed
    // without a sign, so any two values round-trip.
    void delta(long long value, long long& previous) {
        const std::uint64_t d =
            static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(previous);
        previous = value;
        // Puts the sign in the lowest bit so that small falls stay as short as small rises: +2
        // becomes 4 and -2 becomes 3.
        std::uint64_t zigzag =
            (d << 1) ^ (static_cast<std::int64_t>(d) < 0 ? ~std::uint64_t{0} : 0);
        // The top bit of a byte says that more follow. A rise of 300 is 600 after zigzag and goes
        // out as D8 04.
        while (zigzag >= 0x80) {
            byte(static_cast<unsigned char>(zigzag | 0x80));
            zigzag >>= 7;
        }
        byte(static_cast<unsigned char>(zigzag));
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// Reads back what Encoder writes. Once a read returns false its output may be half changed, so the
// caller has to give up the whole history.
class Decoder {
  public:
    explicit Decoder(std::string_view in) : in_(in) {}
    bool byte(unsigned char& b) {
        if (at_ >= in_.size()) return false;
        b = static_cast<unsigned char>(in_[at_++]);
        return true;
    }
    bool fixed(std::uint64_t& value, int bytes) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            unsigned char b = 0;
            if (!byte(b)) return false;
            value |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        return true;
    }
    // `value` holds the previous figure on entry and the new one on return.
    bool delta(long long& value) {
        std::uint64_t zigzag = 0;
        for (int shift = 0;; shift += 7) {
            unsigned char b = 0;
            // Ten groups, at shifts 0 to 63, cover 64 bits; an eleventh would shift beyond the
            // type's width.
            if (shift > 63 || !byte(b)) return false;
            zigzag |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Undoes the zigzag: 3 gives 1 with all bits flipped, which is -2.
        const std::uint64_t d = (zigzag >> 1) ^ (std::uint64_t{0} - (zigzag & 1));
        value = static_cast<long long>(static_cast<std::uint64_t>(value) + d);
        return true;
    }
    // The running figure stays a long long and is checked before it is narrowed, so a damaged
    // difference cannot wrap into a plausible int.
    bool deltaInt(int& value, long long& previous) {
        if (!delta(previous) || previous < INT_MIN || previous > INT_MAX) return false;
        value = static_cast<int>(previous);
        return true;
    }
    std::size_t left() const { return in_.size() - at_; }

  private:
    std::string_view in_;
    std::size_t at_ = 0;
};

// Every figure is told as its change from the same figure a month earlier.
struct Previous {
    long long month = 0;
    // Slots 0 to 3 are value, litres, money and capacity. The share has none, as it is stored
    // whole each month.
    PerCompany<std::array<long long, 4>> firm{};
    PerCity<long long> demand{};
    std::array<PerCity<long long>, maxHumanFirms> sales{};
};

void encodeMonth(Encoder& e, const MonthRecord& r, const GameHistory& h, Previous& p) {
    e.delta(r.month, p.month);
    for (int c = 0; c < companyCount; ++c) {
        const FirmMonth& f = r.firms[c];
        e.delta(f.valueCents, p.firm[c][0]);
        e.fixed(floatBits(f.share), 4);
        e.delta(f.litresSold, p.firm[c][1]);
        e.delta(f.moneyCents, p.firm[c][2]);
        e.delta(f.capacity, p.firm[c][3]);
    }
    for (int k = 0; k < cityCount; ++k)
        e.delta(r.cityDemand[k], p.demand[k]);
    // Seats without a human take no bytes, which is why smallestMonth leaves these sales out.
    for (int s = 0; s < maxHumanFirms; ++s)
        if (h.humans[s] >= 0)
            for (int k = 0; k < cityCount; ++k)
                e.delta(r.humanCitySales[s][k], p.sales[s][k]);
}

// `h.humans` must already be filled in, because it decides which sales columns are present.
bool decodeMonth(Decoder& d, MonthRecord& r, const GameHistory& h, Previous& p) {
    if (!d.deltaInt(r.month, p.month)) return false;
    for (int c = 0; c < companyCount; ++c) {
        FirmMonth& f = r.firms[c];
        std::uint64_t share = 0;
        if (!d.delta(p.firm[c][0]) || !d.fixed(share, 4)) return false;
        f.valueCents = p.firm[c][0];
        f.share = bitsFloat(static_cast<std::uint32_t>(share));
        // Four raw bytes can also spell infinity or NaN, which no later arithmetic should meet.
        if (!std::isfinite(f.share)) return false;
        if (!d.delta(p.firm[c][1]) || !d.delta(p.firm[c][2]) || !d.delta(p.firm[c][3]))
            return false;
        f.litresSold = p.firm[c][1];
        f.moneyCents = p.firm[c][2];
        f.capacity = p.firm[c][3];
    }
    for (int k = 0; k < cityCount; ++k)
        if (!d.deltaInt(r.cityDemand[k], p.demand[k])) return false;
    for (int s = 0; s < maxHumanFirms; ++s) {
        if (h.humans[s] < 0) continue;
        for (int k = 0; k < cityCount; ++k) {
            if (!d.delta(p.sales[s][k])) return false;
            r.humanCitySales[s][k] = p.sales[s][k];
        }
    }
    return true;
}

}  // namespace

std::string historyPathFor(const std::string& savedGamePath) {
    return savedGamePath + std::string(historyFileSuffix);
}

std::uint64_t savedGameHash(std::string_view savedGameBytes) {
    return fnv1a(savedGameBytes);
}

std::string encodeHistory(const GameHistory& history, std::uint64_t gameHash) {
    Encoder e;
    e.bytes() = magic;
    e.byte(formatVersion);
    e.fixed(gameHash, 8);
    // Shifted by one so that 0 can mean no human: company 2 is stored as 3.
    for (const int human : history.humans)
        e.byte(static_cast<unsigned char>(human >= 0 && human < companyCount ? human + 1 : 0));
    // Starting from zero makes the difference the count itself; 12 months become the single byte
    // 24.
    long long count = 0;
    e.delta(static_cast<long long>(history.months.size()), count);
    Previous previous;
    for (const MonthRecord& r : history.months)
        encodeMonth(e, r, history, previous);
    // The checksum is worked out before its own bytes are appended, so it covers everything ahead
    // of it.
    e.fixed(fnv1a(e.bytes()), 8);
    return std::move(e.bytes());
}

std::optional<GameHistory> decodeHistory(std::string_view bytes, std::uint64_t gameHash) {
    // The length test also keeps the subtraction of 8 below from wrapping, and leaves a body at
    // least as long as the magic.
    if (bytes.size() < magic.size() + 8 || bytes.substr(0, magic.size()) != magic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Decoder sum(bytes.substr(body.size()));
    std::uint64_t checksum = 0;
    if (!sum.fixed(checksum, 8) || checksum != fnv1a(body)) return std::nullopt;

    Decoder d(body.substr(magic.size()));
    unsigned char version = 0;
    std::uint64_t hash = 0;
    if (!d.byte(version) || version != formatVersion || !d.fixed(hash, 8) || hash != gameHash)
        return std::nullopt;
    GameHistory h;
    for (int& human : h.humans) {
        unsigned char stored = 0;
        if (!d.byte(stored) || stored > companyCount) return std::nullopt;
        human = stored - 1;
    }
    // Two humans cannot run the same company, though both seats may be empty.
    if (h.humans[0] >= 0 && h.humans[0] == h.humans[1]) return std::nullopt;
    long long count = 0;
    // Bounds the count by what the remaining bytes could hold, before resize allocates memory for
    // it.
    if (!d.delta(count) || count < 0 || static_cast<std::size_t>(count) > d.left() / smallestMonth)
        return std::nullopt;
    h.months.resize(static_cast<std::size_t>(count));
    Previous previous;
    for (std::size_t i = 0; i < h.months.size(); ++i) {
        if (!decodeMonth(d, h.months[i], h, previous)) return std::nullopt;
        // Months must strictly rise; gaps are accepted, repeats are not.
        if (i > 0 && h.months[i].month <= h.months[i - 1].month) return std::nullopt;
    }
    // Bytes left over mean the count and the contents disagree.
    if (d.left() != 0) return std::nullopt;
    return h;
}

// `savedGameBytes` must be exactly what the saved game's file holds, because loading hashes that
// file again and refuses any other hash.
WriteOutcome saveHistoryBeside(const std::string& savedGamePath, std::string_view savedGameBytes,
                               const GameHistory& history) {
    return writeFileAtomically(historyPathFor(savedGamePath),
                               encodeHistory(history, savedGameHash(savedGameBytes)),
                               CreateDirectories::No);
}

std::optional<GameHistory> loadHistoryBeside(const std::string& savedGamePath) {
    const FileContents game = readFileLimited(savedGamePath, savedGameFileLimit);
    // TooLarge is refused as well: its bytes are only the start of the file and would give a
    // different hash.
    if (game.status != ReadStatus::Ok) return std::nullopt;
    const FileContents file = readFileLimited(historyPathFor(savedGamePath), historyFileLimit);
    if (file.status != ReadStatus::Ok) return std::nullopt;
    return decodeHistory(file.bytes, savedGameHash(game.bytes));
}

}  // namespace volpara
