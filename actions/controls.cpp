/*
 * Sets up the strip's controls from one table and keeps the sorted list boxes in order. The
 * Controls constructor copies each row into the control of the same index, so the rows must stay
 * in the order of ControlId; find turns a row's name back into that index. Control::add places
 * items by listBoxLess, which compares folded keys, and adjusts the selection, which is held as an
 * index.
 */
#include "actions/controls.h"

#include <algorithm>

#include "state/language.h"

namespace volpara {

namespace {

struct Layout {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    bool sorted;
    // Buttons keep the untranslated text here and are translated in the constructor; for edit
    // fields this is the starting text.
    std::string_view caption;
};

// clang-format off
constexpr std::array<Layout, controlCount> layout = {{
    {"Button1",  ControlKind::Button,   16, 432, 185, 33, false, N_("Brauerei bauen")},
    {"Button2",  ControlKind::Button,   16, 472, 185, 33, false, N_("Brauerei erweitern")},
    {"Button3",  ControlKind::Button,  208, 432, 185, 33, false, N_("Lagerhaus bauen")},
    {"Button4",  ControlKind::Button,  208, 472, 185, 33, false, N_("Bier transportieren")},
    {"Button5",  ControlKind::Button,  400, 432, 185, 33, false, N_("Geld überweisen")},
    {"Button6",  ControlKind::Button,  400, 472, 185, 33, false, N_("Preise ändern")},
    {"Button7",  ControlKind::Button,  592, 432, 185, 33, false, N_("Neue Biersorte")},
    {"Button8",  ControlKind::Button,  592, 472, 185, 33, false, N_("Nächste Runde")},
    {"ListBox1", ControlKind::ListBox,  96, 432, 217, 49, false, ""},
    {"Button9",  ControlKind::Button,  592, 432, 185, 33, false, N_("OK")},
    {"Button10", ControlKind::Button,  592, 472, 185, 33, false, N_("Abbrechen")},
    {"ListBox2", ControlKind::ListBox,  40, 440, 521, 57, false, ""},
    {"Edit1",    ControlKind::Edit,     96, 488,  33, 21, false, "Edit1"},
    {"Edit2",    ControlKind::Edit,    480, 437,  49, 21, false, "Edit1"},
    {"Edit3",    ControlKind::Edit,    480, 461,  49, 21, false, "Edit1"},
    {"Edit4",    ControlKind::Edit,    480, 485,  49, 21, false, "Edit1"},
    {"Edit5",    ControlKind::Edit,    160, 424,  97, 21, false, "Edit5"},
    {"ListBox3", ControlKind::ListBox, 328, 408, 233, 49, true,  ""},
    {"ListBox4", ControlKind::ListBox, 328, 464, 233, 49, true,  ""},
    {"ListBox5", ControlKind::ListBox,  56, 465, 233, 49, true,  ""},
    {"ListBox6", ControlKind::ListBox, 288, 424, 273, 25, false, ""},
}};
// clang-format on

// Folds one UTF-8 character starting at s[i] to a lowercase ASCII key, advancing i.
std::string foldNext(std::string_view s, std::size_t& i) {
    static constexpr std::pair<std::string_view, std::string_view> umlauts[] = {
        {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"}, {"ß", "ss"}};
    // Umlauts are tried first because each takes two bytes in UTF-8 and must be consumed whole.
    // "ß" yields two letters, so "Straße" becomes "strasse".
    for (const auto& [from, to] : umlauts) {
        if (s.substr(i, from.size()) == from) {
            i += from.size();
            return std::string(to);
        }
    }
    // Other non-ASCII characters pass through byte by byte, unchanged.
    char c = s[i++];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::string(1, c);
}

std::string collationKey(std::string_view s) {
    std::string key;
    // The loop has no increment because foldNext moves i on by at least one byte.
    for (std::size_t i = 0; i < s.size();)
        key += foldNext(s, i);
    return key;
}

}  // namespace

bool listBoxLess(std::string_view a, std::string_view b) {
    const std::string ka = collationKey(a);
    const std::string kb = collationKey(b);
    // "Koln" and "Köln" share the key "koln"; comparing the raw bytes then puts "Koln" first, so
    // only identical texts count as equal.
    if (ka != kb) return ka < kb;
    return a < b;
}

int Control::add(std::string item) {
    if (!sorted) {
        items.push_back(std::move(item));
        return static_cast<int>(items.size()) - 1;
    }
    // The search relies on the items being in order already, which holds as long as they enter
    // through add. An equal text goes behind the existing one.
    const auto at = std::upper_bound(
        items.begin(), items.end(), item,
        [](const std::string& x, const std::string& y) { return listBoxLess(x, y); });
    const int index = static_cast<int>(at - items.begin());
    items.insert(at, std::move(item));
    // Keeps the same entry selected: with 2 selected, inserting at 1 or 2 moves it to 3, inserting
    // at 3 leaves it. No selection, -1, is never shifted.
    if (selected >= index) ++selected;
    return index;
}

// The first of several equal entries is taken; without a match the former selection stays.
bool Control::selectText(std::string_view item) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) {
            selected = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The pointer refers into items, so it must not be kept across add or clear. Null means that
// nothing is selected.
const std::string* Control::selectedText() const {
    if (selected < 0 || selected >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(selected)];
}

Controls::Controls() {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Layout& l = layout[i];
        Control& c = controls_[i];
        c.name = l.name;
        c.kind = l.kind;
        c.left = l.left;
        c.top = l.top;
        c.width = l.width;
        c.height = l.height;
        c.sorted = l.sorted;
        // The view's length is lost in this call, so each button caption must be a null-terminated
        // literal.
        if (l.kind == ControlKind::Button) c.caption = tr(l.caption.data());
        if (l.kind == ControlKind::Edit) c.text = l.caption;
    }
}

std::optional<ControlId> Controls::find(std::string_view name) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name) return static_cast<ControlId>(i);
    }
    return std::nullopt;
}

}  // namespace volpara
