/*
 * Turns a game's history into one CSV text. historyCsv builds the heading row and then one row per
 * month from the same groups of columns in the same order, and addRow escapes and joins the cells
 * of each row. Headings pass through textCell first; the figures do not, so a negative amount
 * stays a number for the spreadsheet.
 */
#include "ui/history_csv.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "state/language.h"
#include "state/text_format.h"
#include "ui/calendar.h"

namespace volpara {

namespace {

// Quoted when it holds a separator, a quote or a line break; quotes doubled.
std::string field(const std::string& text) {
    // Text without these characters goes out unchanged; a"b becomes "a""b", outer quotes included.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A heading holds the firms' names as the players typed them. A spreadsheet takes a cell that
// begins with one of these for a formula, and a formula can fetch or run things; the apostrophe
// makes it plain text there.
std::string textCell(std::string text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    return text;
}

// Division cuts towards zero, so -1234 gives -12 and 34 and prints as -12.34. With -5 the whole
// part is 0 and has lost its sign, so the minus is put in front by hand: -0.05.
std::string cents(long long value) {
    const long long whole = value / 100;
    const long long part = std::llabs(value % 100);
    return formatText("%s%lld.%02lld", value < 0 && whole == 0 ? "-" : "", whole, part);
}

void addRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += field(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string historyCsv(const GameHistory& history, const GameState& s) {
    std::vector<std::string> heading = {tr("Monat"), tr("Datum")};
    for (int c = 0; c < companyCount; ++c) {
        const char* name = s.companyName[c].c_str();
        heading.push_back(formatText(tr("%s: Wert ($)"), name));
        heading.push_back(formatText(tr("%s: Marktanteil (%%)"), name));
        heading.push_back(formatText(tr("%s: Verkauf (l)"), name));
        heading.push_back(formatText(tr("%s: Geld ($)"), name));
        heading.push_back(formatText(tr("%s: Kapazität (l)"), name));
    }
    for (const int human : history.humans) {
        if (human < 0 || human >= companyCount) continue;
        for (int k = 0; k < cityCount; ++k)
            heading.push_back(formatText(tr("%s: Verkauf in %s (l)"), s.companyName[human].c_str(),
                                         s.cityName[k].c_str()));
    }
    for (int k = 0; k < cityCount; ++k)
        heading.push_back(formatText(tr("Nachfrage in %s (l)"), s.cityName[k].c_str()));

    // Has to run before addRow: the apostrophe must stand inside the quotes that field may put
    // around the cell.
    for (std::string& cell : heading)
        cell = textCell(std::move(cell));
    std::string out;
    addRow(out, heading);
    for (const MonthRecord& r : history.months) {
        std::vector<std::string> row = {formatText("%d", r.month), calendarText(s, r.month)};
        for (const FirmMonth& f : r.firms) {
            row.push_back(cents(f.valueCents));
            row.push_back(formatText("%.2f", static_cast<double>(f.share)));
            row.push_back(formatText("%lld", f.litresSold));
            row.push_back(cents(f.moneyCents));
            row.push_back(formatText("%lld", f.capacity));
        }
        // Skips the same human slots as the heading loop above and keeps their order; a slot left
        // out in only one of the two loops would shift every later column away from its heading.
        for (int h = 0; h < maxHumanFirms; ++h) {
            if (history.humans[h] < 0 || history.humans[h] >= companyCount) continue;
            for (const long long sold : r.humanCitySales[h])
                row.push_back(formatText("%lld", sold));
        }
        for (const int demand : r.cityDemand)
            row.push_back(formatText("%d", demand));
        addRow(out, row);
    }
    return out;
}

}  // namespace volpara
