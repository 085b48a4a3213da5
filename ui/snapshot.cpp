/*
 * Turns a GameSnapshot into one byte string and back. The string holds a magic and a version, the
 * game's sections in table order, a history section if there are months to keep, and an FNV-1a
 * checksum over all of that. Each section carries its tag, version and length. State and flags
 * share one walk for both directions, while controls and panel texts have a write and a read
 * function that must stay in step. Reading fills a fresh snapshot and hands it out only once
 * everything has passed. The state hash stops at the end of the game's sections.
 */
#include "ui/snapshot.h"

#include <array>
#include <cstring>
#include <optional>

#include "setup/history_file.h"
#include "state/fnv1a.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"

namespace volpara {

namespace {

constexpr std::string_view magic = "VSNP";
constexpr std::size_t checksumSize = 8;

// Appends values to a byte string, integers with the low byte first whatever the machine's own
// order.
class Writer {
  public:
    void u8(std::uint8_t v) { out_ += static_cast<char>(v); }
    void u16(std::uint16_t v) { unsignedBytes(v, 2); }
    void u32(std::uint32_t v) { unsignedBytes(v, 4); }
    void u64(std::uint64_t v) { unsignedBytes(v, 8); }
    void value(int v) { u32(static_cast<std::uint32_t>(v)); }
    // Four bytes like an int, as the first snapshots held the flags.
    void value(bool v) { u32(v ? 1 : 0); }
    void value(float v) {
        std::uint32_t bits = 0;
        // Copies the bit pattern, so the value goes through no rounding and no text.
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void value(const Extended& v) {
        const ExtendedBits bits = extendedBits(v);
        u16(bits.signExponent);
        u64(bits.significand);
    }
    void value(const std::string& v) {
        // The length in front lets the text hold any byte, zero included.
        u32(static_cast<std::uint32_t>(v.size()));
        out_ += v;
    }
    std::string& bytes() { return out_; }

  private:
    void unsignedBytes(std::uint64_t v, int count) {
        char little[8];
        // With count 2, the value 0x1234 becomes the bytes 34 12.
        for (int i = 0; i < count; ++i)
            little[i] = static_cast<char>((v >> (8 * i)) & 0xff);
        out_.append(little, static_cast<std::size_t>(count));
    }
    std::string out_;
};

// Every read fails once the bytes run out or a flag is neither 0 nor 1, and stays failed.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return rest_.empty(); }
    std::size_t left() const { return rest_.size(); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedBytes(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedBytes(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsignedBytes(4)); }
    std::uint64_t u64() { return unsignedBytes(8); }
    void value(int& v) { v = static_cast<int>(u32()); }
    void value(bool& v) {
        const std::uint32_t bits = u32();
        if (bits > 1) fail();
        v = bits == 1;
    }
    void value(float& v) {
        const std::uint32_t bits = u32();
        std::memcpy(&v, &bits, sizeof v);
    }
    void value(Extended& v) {
        ExtendedBits bits;
        bits.signExponent = u16();
        bits.significand = u64();
        v = extendedFromBits(bits);
    }
    void value(std::string& v) {
        const std::uint32_t size = u32();
        // The size is checked in take() before a string is made, so a damaged length costs no
        // memory.
        v = std::string(take(size));
    }
    // All reads go through here. A request for more than is left consumes nothing and yields an
    // empty view, as does each request after it.
    std::string_view take(std::size_t size) {
        if (!ok_ || size > rest_.size()) {
            ok_ = false;
            return {};
        }
        const std::string_view part = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return part;
    }
    void fail() { ok_ = false; }

  private:
    std::uint64_t unsignedBytes(int count) {
        const std::string_view part = take(static_cast<std::size_t>(count));
        std::uint64_t v = 0;
        // Runs over what take() gave, so a failed read yields 0. The cast to unsigned char keeps a
        // byte of 0x80 or more from spreading its sign over the higher bytes.
        for (std::size_t i = 0; i < part.size(); ++i)
            v |= std::uint64_t{static_cast<unsigned char>(part[i])} << (8 * i);
        return v;
    }
    std::string_view rest_;
    bool ok_ = true;
};

// Walks a value and everything in it, for writing and reading alike.
template <typename Io, typename T>
void walk(Io& io, T& v) {
    // A range is walked element by element and its count is not written, so on reading it must
    // already have the size it had on writing. A string is a range too, but goes out whole with
    // its length.
    if constexpr (requires { v.begin(); } && !std::is_same_v<std::decay_t<T>, std::string>) {
        for (auto& element : v)
            walk(io, element);
    } else if constexpr (std::is_same_v<std::decay_t<T>, StandingOrder>) {
        walk(io, v.kind);
        walk(io, v.fromCity);
        walk(io, v.toCity);
        walk(io, v.amount);
    } else {
        io.value(v);
    }
}

// The game state, field by field in the order GameState declares them.
template <typename Io, typename State>
void walkState(Io& io, State& s) {
    // This order is the layout of the GAME section and enters the state hash, so adding, dropping
    // or moving a field changes both. The section's version in gameSections is what tells one
    // layout from another. State is deduced const for writing and mutable for reading, which lets
    // one body serve both.
    walk(io, s.mapNumber);
    walk(io, s.twoPlayerMode);
    walk(io, s.proMode);
    walk(io, s.buildTimesEnabled);
    walk(io, s.eventsEnabled);
    walk(io, s.monthCounter);
    walk(io, s.currentCompany);
    walk(io, s.selectedCity);
    walk(io, s.player1Company);
    walk(io, s.player2Company);
    walk(io, s.player1City);
    walk(io, s.player2City);
    walk(io, s.companyName);
    walk(io, s.brandName);
    walk(io, s.cityName);
    walk(io, s.monthName);
    walk(io, s.cityDemand);
    walk(io, s.cityWages);
    walk(io, s.brandQuality);
    walk(io, s.brandCostFactor);
    walk(io, s.brandOfferUsed);
    walk(io, s.money);
    walk(io, s.hasWarehouse);
    walk(io, s.capacity);
    walk(io, s.underConstruction);
    walk(io, s.stock);
    walk(io, s.price);
    walk(io, s.lastSupply);
    walk(io, s.lastSales);
    walk(io, s.productionCost);
    walk(io, s.standingOrders);
}

bool inRange(int v, int low, int high) {
    return v >= low && v <= high;
}

template <typename Table>
bool allInRange(const Table& table, int low, int high) {
    // Goes down through nested tables until it meets an int, so one call covers a table of any
    // depth.
    if constexpr (std::is_same_v<std::decay_t<Table>, int>) {
        return inRange(table, low, high);
    } else {
        for (const auto& element : table)
            if (!allInRange(element, low, high)) return false;
        return true;
    }
}

// The ranges the saved-game reader holds a file to, so a snapshot can carry no game that a
// saved game could not.
bool stateInRange(const GameState& s) {
    const int last = cityCount - 1;
    // Of these fields, only the second player's company and city may be -1.
    if (!inRange(s.mapNumber, 1, mapCount) || !inRange(s.currentCompany, 0, companyCount - 1) ||
        !inRange(s.selectedCity, 0, last) || !inRange(s.player1Company, 0, companyCount - 1) ||
        !inRange(s.player2Company, -1, companyCount - 1) || !inRange(s.player1City, 0, last) ||
        !inRange(s.player2City, -1, last))
        return false;
    // The largest 32-bit int, so the tables below are in effect checked for negative numbers
    // alone.
    constexpr int any = 0x7fffffff;
    if (!allInRange(s.cityDemand, 0, any) || !allInRange(s.capacity, 0, any) ||
        !allInRange(s.underConstruction, 0, any) || !allInRange(s.stock, 0, any) ||
        !allInRange(s.lastSupply, 0, any) || !allInRange(s.lastSales, 0, any))
        return false;
    // A slot of kind orderFree passes whatever its other fields hold.
    for (const auto& orders : s.standingOrders)
        for (const StandingOrder& o : orders)
            if (o.kind != orderFree &&
                (!inRange(o.kind, 0, orderMoney) || !inRange(o.fromCity, 0, last) ||
                 !inRange(o.toCity, 0, last) || o.amount < 0))
                return false;
    return true;
}

template <typename Io, typename Snapshot>
void walkFlags(Io& io, Snapshot& s) {
    walk(io, s.gameRunning);
    walk(io, s.actionMode);
    walk(io, s.showStandings);
}

// Visibility takes one byte here, not the four that value() gives a bool; readControls relies on
// the same widths and order.
void writeControls(Writer& w, const Controls& controls) {
    w.u32(controlCount);
    for (const Control& c : controls.all()) {
        w.u8(c.visible ? 1 : 0);
        w.value(c.caption);
        w.u32(static_cast<std::uint32_t>(c.items.size()));
        for (const std::string& item : c.items)
            w.value(item);
        w.value(c.selected);
        w.value(c.text);
        w.value(c.fontName);
    }
}

bool readControls(Reader& r, Controls& controls) {
    // With another number of controls the ids below would no longer line up with the entries.
    if (r.u32() != controlCount) return false;
    for (int id = 0; id < controlCount && r.ok(); ++id) {
        Control& c = controls[static_cast<ControlId>(id)];
        const std::uint8_t visible = r.u8();
        if (visible > 1) return false;
        c.visible = visible == 1;
        r.value(c.caption);
        const std::uint32_t count = r.u32();
        c.items.clear();
        // Each entry takes at least its length's four bytes, so a damaged count runs out of
        // bytes before it can ask for much memory.
        for (std::uint32_t i = 0; i < count && r.ok(); ++i)
            r.value(c.items.emplace_back());
        r.value(c.selected);
        r.value(c.text);
        r.value(c.fontName);
        // Can be checked only after the items are read: with three items -1 to 2 pass, with none
        // only -1.
        if (!inRange(c.selected, -1, static_cast<int>(c.items.size()) - 1)) return false;
    }
    return r.ok();
}

void writePanelTexts(Writer& w, const std::vector<PanelText>& texts) {
    w.u32(static_cast<std::uint32_t>(texts.size()));
    for (const PanelText& t : texts) {
        w.value(t.x);
        w.value(t.y);
        w.u8(t.rightAligned ? 1 : 0);
        w.value(t.text);
    }
}

bool readPanelTexts(Reader& r, std::vector<PanelText>& texts) {
    const std::uint32_t count = r.u32();
    texts.clear();
    // The list grows entry by entry, so a damaged count stops at the first failed read instead of
    // claiming its memory up front.
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        PanelText& t = texts.emplace_back();
        r.value(t.x);
        r.value(t.y);
        const std::uint8_t right = r.u8();
        if (right > 1) return false;
        t.rightAligned = right == 1;
        r.value(t.text);
    }
    return r.ok();
}

// One row per section: its tag, the version its layout has, how it is written and read. Every
// section is required; a new kind of data is a new row.
struct Section {
    // Exactly four characters, because the readers take four bytes for it.
    std::string_view tag;
    std::uint32_t version;
    void (*write)(Writer&, const GameSnapshot&);
    // Returns false for contents it does not accept. The caller checks besides that the section's
    // bytes are used up.
    bool (*read)(Reader&, GameSnapshot&);
};

// The order of the rows is the order in the snapshot, and readSnapshot accepts no other. Moving or
// adding a row therefore changes the bytes and the state hash.
constexpr std::array<Section, 5> gameSections = {{
    {"GAME", 1, [](Writer& w, const GameSnapshot& s) { walkState(w, s.state); },
     [](Reader& r, GameSnapshot& s) {
         walkState(r, s.state);
         // The range check follows ok(), since fields read after the bytes ran out hold zeros that
         // could pass it.
         return r.ok() && stateInRange(s.state);
     }},
    {"RAND", 1, [](Writer& w, const GameSnapshot& s) { w.u64(s.random); },
     [](Reader& r, GameSnapshot& s) {
         s.random = r.u64();
         return r.ok();
     }},
    {"FLAG", 1, [](Writer& w, const GameSnapshot& s) { walkFlags(w, s); },
     [](Reader& r, GameSnapshot& s) {
         walkFlags(r, s);
         return r.ok() && inRange(s.actionMode, 0, modeDeleteOrder);
     }},
    {"CTRL", 1, [](Writer& w, const GameSnapshot& s) { writeControls(w, s.controls); },
     [](Reader& r, GameSnapshot& s) { return readControls(r, s.controls); }},
    {"TEXT", 1, [](Writer& w, const GameSnapshot& s) { writePanelTexts(w, s.panelTexts); },
     [](Reader& r, GameSnapshot& s) { return readPanelTexts(r, s.panelTexts); }},
}};

// The sections beside the game: each at most once, in any order, after the game's. A history
// is bound to no saved game here; the snapshot's checksum already vouches for its bytes.
constexpr std::uint64_t historyInSnapshot = 0;
constexpr std::array<Section, 1> besideSections = {{
    {"HIST", 1,
     [](Writer& w, const GameSnapshot& s) {
         w.bytes() += encodeHistory(s.history, historyInSnapshot);
     },
     [](Reader& r, GameSnapshot& s) {
         // The history has no length of its own here: it takes everything left in its section.
         std::optional<GameHistory> history = decodeHistory(r.take(r.left()), historyInSnapshot);
         // The writer leaves the section out when there are no months, so an empty history is
         // refused and a snapshot without one has a single form.
         if (!history || history->months.empty()) return false;
         s.history = std::move(*history);
         return true;
     }},
}};

// Straight into the whole, its length filled in after it: a server writes a snapshot after
// every command.
void writeSection(Writer& w, const Section& section, const GameSnapshot& snapshot) {
    w.bytes() += section.tag;
    w.u32(section.version);
    // An offset and not a pointer, because the string may move as the contents are appended.
    const std::size_t lengthAt = w.bytes().size();
    w.u32(0);
    section.write(w, snapshot);
    // The 4 is the length field itself: with the field at 100 and the string ending at 130, the
    // contents are 26 bytes.
    const auto length = static_cast<std::uint32_t>(w.bytes().size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i)
        w.bytes()[lengthAt + static_cast<std::size_t>(i)] =
            static_cast<char>((length >> (8 * i)) & 0xff);
}

// The length of the magic, the version and the game's sections: what the state hash covers.
std::optional<std::size_t> gamePartSize(std::string_view bytes) {
    Reader r(bytes);
    r.take(magic.size() + 4);
    for (std::size_t i = 0; i < gameSections.size(); ++i) {
        // Skips tag and version, four bytes each, without comparing them; the length after them
        // says how far the next section is.
        r.take(8);
        r.take(r.u32());
    }
    // A failed reader stays failed, so one check covers every skip above.
    if (!r.ok()) return std::nullopt;
    return bytes.size() - r.left();
}

}  // namespace

namespace {

Writer gamePart(const GameSnapshot& snapshot) {
    Writer w;
    // Spares the string some regrowth as the sections are appended; it is no upper limit.
    w.bytes().reserve(32 * 1024);
    w.bytes() += magic;
    w.u32(snapshotVersion);
    for (const Section& section : gameSections)
        writeSection(w, section, snapshot);
    return w;
}

}  // namespace

std::string writeSnapshot(const GameSnapshot& snapshot) {
    Writer w = gamePart(snapshot);
    // Without months the checksum follows the game's sections directly and equals the state hash.
    if (!snapshot.history.months.empty())
        for (const Section& section : besideSections)
            writeSection(w, section, snapshot);
    // The hash is computed before u64() appends it, so it covers every byte but its own eight.
    w.u64(fnv1a(w.bytes()));
    return std::move(w.bytes());
}

bool readSnapshot(std::string_view bytes, GameSnapshot& out) {
    // Without this, a shorter input would make the subtraction below wrap round.
    if (bytes.size() < magic.size() + 4 + checksumSize) return false;
    const std::string_view body = bytes.substr(0, bytes.size() - checksumSize);
    Reader checksum(bytes.substr(body.size()));
    if (checksum.u64() != fnv1a(body)) return false;

    Reader r(body);
    if (r.take(magic.size()) != magic || r.u32() != snapshotVersion) return false;
    GameSnapshot read;
    for (const Section& section : gameSections) {
        if (r.take(4) != section.tag || r.u32() != section.version) return false;
        // A section reads from a view of its own bytes, so it cannot run into the next one, and
        // atEnd() demands that it uses its whole length.
        Reader part(r.take(r.u32()));
        if (!r.ok() || !section.read(part, read) || !part.atEnd()) return false;
    }
    std::array<bool, besideSections.size()> seen{};
    while (!r.atEnd()) {
        const std::string_view tag = r.take(4);
        std::size_t i = 0;
        // A tag cut short by the end of the bytes comes back empty and matches no row, so it is
        // refused like an unknown one.
        while (i < besideSections.size() && besideSections[i].tag != tag)
            ++i;
        if (i == besideSections.size() || seen[i] || r.u32() != besideSections[i].version)
            return false;
        seen[i] = true;
        Reader part(r.take(r.u32()));
        if (!r.ok() || !besideSections[i].read(part, read) || !part.atEnd()) return false;
    }
    // Only here is the caller's snapshot touched; after any false above it still holds what it
    // had.
    out = std::move(read);
    return true;
}

std::uint64_t snapshotHash(std::string_view snapshot) {
    // Without sections beside the game, this is the checksum at the snapshot's end.
    const std::optional<std::size_t> game = gamePartSize(snapshot);
    // Bytes whose sections cannot be followed, or that leave no room for a checksum, are hashed
    // whole, so every input gets an answer.
    if (!game || *game + checksumSize > snapshot.size()) return fnv1a(snapshot);
    return fnv1a(snapshot.substr(0, *game));
}

std::uint64_t snapshotHash(const GameSnapshot& snapshot) {
    // Gives the same value as hashing the bytes of writeSnapshot, without encoding the history.
    return fnv1a(gamePart(snapshot).bytes());
}

std::string hashText(std::uint64_t hash) {
    // Sixteen digits with zeros in front: 255 becomes 00000000000000ff. The cast matches the
    // argument to the format, as std::uint64_t need not be unsigned long long.
    return formatText("%016llx", static_cast<unsigned long long>(hash));
}

}  // namespace volpara
