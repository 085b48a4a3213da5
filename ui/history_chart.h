#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "state/game_state.h"
#include "state/history.h"
#include "state/language.h"

namespace volpara {

// "Statistik → Verlauf": line charts of the months gone by, drawn by the core; a front-end
// hosts them (HistoryWindow).
enum class HistoryPage { Value, Share, Sales, Money, Cities };

struct HistoryPageInfo {
    HistoryPage page;
    std::string_view name;     // the control's object name
    std::string_view caption;  // the page's button
    std::string_view title;    // above the chart
};

// clang-format off
inline constexpr std::array<HistoryPageInfo, 5> historyPages = {{
    {HistoryPage::Value,  "ValuePage",  N_("Firmenwert"),  N_("Firmenwert in Dollar")},
    {HistoryPage::Share,  "SharePage",  N_("Marktanteil"), N_("Anteil an der Nachfrage aller Städte in Prozent")},
    {HistoryPage::Sales,  "SalesPage",  N_("Verkauf"),     N_("Verkaufte Liter im Monat")},
    {HistoryPage::Money,  "MoneyPage",  N_("Geld"),        N_("Geld in allen Städten in Dollar")},
    {HistoryPage::Cities, "CitiesPage", N_("Städte"),      N_("Verkauf und Nachfrage in Ihren Städten in Litern")},
}};
// clang-format on

inline constexpr std::string_view historyCaption = N_("Verlauf");
inline constexpr std::string_view historyCsvCaption = N_("Als CSV speichern");
inline constexpr std::string_view historyCloseCaption = N_("Schließen");
inline constexpr std::string_view historyCsvSuffix = ".csv";

// The chart's surface, in pixels.
inline constexpr int historyChartWidth = 640;
inline constexpr int historyChartHeight = 360;

// What the window shows: the page, which computer firms are ticked (the human firms always
// show), the month the player pointed at (-1: the last one), and whose cities the city page
// shows (a human firm; another value means the first human firm).
struct HistoryChartView {
    HistoryPage page = HistoryPage::Value;
    PerCompany<bool> ticked = [] {
        PerCompany<bool> all{};
        all.fill(true);
        return all;
    }();
    int markedMonth = -1;
    int cityFirm = -1;
};

// Each firm's line: its colour and, for those who cannot tell the colours apart, its own
// dash pattern (16 pixels, the lowest bit first).
struct FirmLineStyle {
    Colour colour;
    unsigned pattern;
};
FirmLineStyle firmLineStyle(int company);

bool firmShown(const GameHistory& history, const HistoryChartView& view, int company);

void drawHistoryChart(Canvas& canvas, const GameHistory& history, const GameState& s,
                      const HistoryChartView& view);

// The index in history.months of the month under the chart's pixel (x, y), for hover and
// click; -1 outside the charts.
int historyMonthAt(const GameHistory& history, const HistoryChartView& view, int x, int y);

// The chart's figures as a table, for screen readers: a heading row, then one row per month.
std::vector<std::vector<std::string>> historyTable(const GameHistory& history, const GameState& s,
                                                   const HistoryChartView& view);

// "Die Zahlen sind ab März 1752 bekannt." for a game loaded without its history; empty when
// the figures go back to the game's first month.
std::string historyKnownFromText(const GameHistory& history, const GameState& s);

}  // namespace volpara
