/*
 * Draws a recorded game history onto a canvas, either as one large plot with a line per shown firm
 * and a legend, or as a grid of small plots that set one human firm's sales against demand in each
 * city. Values pass through a rounded scale and the axes into pixels, and a pen gathers them into
 * rectangles for one canvas call. Later calls paint over earlier ones, so their order matters. The
 * mouse lookup reuses the drawing's geometry, and the text table its choice of firms. Axes and
 * marked month need at least one recorded month, so an empty history is turned away first.
 */
#include "ui/history_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "state/text_format.h"
#include "ui/calendar.h"

namespace volpara {

namespace {

// clang-format off
constexpr std::array<Colour, companyCount> firmColours = {{
    {  0, 114, 178}, {213,  94,   0}, {  0, 158, 115}, {204, 121, 167}, {170, 120,   0},
    { 60, 160, 220}, {  0,   0,   0}, {140,  80,  30}, {110, 110,   0}, {110,  50, 190},
}};
// One for each firm, so no two lines look alike without their colours: solid, long dashes,
// short dashes, dots, dash and dot, dash and two dots, sparse dots, even dashes, long and short
// dashes, dash and wide dot.
constexpr std::array<unsigned, companyCount> dashPatterns = {
    0xffff, 0x0fff, 0x0f0f, 0x3333, 0x33ff, 0x333f, 0x1111, 0x00ff, 0x0f3f, 0x0c3f,
};
// clang-format on

constexpr Colour white{255, 255, 255};
constexpr Colour black{0, 0, 0};
constexpr Colour gridGrey{208, 208, 208};
constexpr Colour markGrey{128, 128, 128};
constexpr Colour winningRed{200, 0, 0};
constexpr Colour demandGrey{96, 96, 96};
constexpr float winningShare = 60.0f;

constexpr int lineHeight = 13;
// Rectangles are half open: right and bottom lie one pixel outside, so this plot's last column is
// 467 and its last row 325.
constexpr Rect firmPlot{64, 24, 468, 326};
constexpr int legendLeft = 480;
constexpr int legendRight = historyChartWidth - 8;
// Two text lines of 13 pixels, the name above the figure, and 3 pixels of gap.
constexpr int legendRowHeight = 29;
constexpr int cityColumns = 5;
constexpr Rect cityArea{0, 22, historyChartWidth, 340};

// Pixels in rectangles, a row's neighbours joined, for one call per line.
class PixelRuns {
  public:
    // Only the last rectangle is looked at, so pixels join when they arrive along a row from left
    // to right. With size 2, pixels at x 10 and 11 become one rectangle from 10 to 13. A pixel
    // further left or on another row starts a new one.
    void add(int x, int y, int size) {
        if (!runs_.empty()) {
            Rect& last = runs_.back();
            if (last.top == y && last.bottom == y + size && x >= last.left && x <= last.right) {
                last.right = std::max(last.right, x + size);
                return;
            }
        }
        runs_.push_back({x, y, x + size, y + size});
    }
    void fill(Canvas& canvas, Colour colour) {
        if (!runs_.empty()) canvas.fillRects(runs_, colour);
        runs_.clear();
    }

  private:
    std::vector<Rect> runs_;
};

// A dashed line of `width` pixels from point to point; the pattern runs on across the
// segments of one line.
class Pen {
  public:
    Pen(unsigned pattern, int width) : pattern_(pattern), width_(width) {}
    // Bresenham's algorithm: `error` tracks the distance from the true line, and each turn steps
    // in x, in y or in both, so the line has no gaps in any direction. Both end points are drawn,
    // and equal ends give a single pixel.
    void line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        while (true) {
            // The lowest bit comes first and the pattern repeats after 16 steps: 0x0f0f draws four
            // pixels, then skips four.
            if ((pattern_ >> (step_++ % 16)) & 1u) runs_.add(x0, y0, width_);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
        --step_;  // the end point is the next segment's start
    }
    void fill(Canvas& canvas, Colour colour) { runs_.fill(canvas, colour); }

  private:
    unsigned pattern_;
    int width_;
    unsigned step_ = 0;
    PixelRuns runs_;
};

void fillRect(Canvas& canvas, Rect r, Colour colour) {
    canvas.fillRects(std::span<const Rect>(&r, 1), colour);
}

void frame(Canvas& canvas, Rect r, Colour colour) {
    const std::array<Rect, 4> sides = {{{r.left, r.top, r.right, r.top + 1},
                                        {r.left, r.bottom - 1, r.right, r.bottom},
                                        {r.left, r.top, r.left + 1, r.bottom},
                                        {r.right - 1, r.top, r.right, r.bottom}}};
    canvas.fillRects(sides, colour);
}

// The number a firm's line is plotted from, in the unit of the axis: cents become dollars with
// their fraction kept, and the share stays in per cent. The cities page has no single figure per
// firm and gives 0.
double figure(const MonthRecord& r, HistoryPage page, int c) {
    const FirmMonth& f = r.firms[c];
    switch (page) {
        case HistoryPage::Value:
            return static_cast<double>(f.valueCents) / 100;
        case HistoryPage::Share:
            return f.share;
        case HistoryPage::Sales:
            return static_cast<double>(f.litresSold);
        case HistoryPage::Money:
            return static_cast<double>(f.moneyCents) / 100;
        case HistoryPage::Cities:
            break;
    }
    return 0;
}

// Whole dollars, cut towards zero: 1999 cents give "19 $" and -150 cents give "-1 $".
std::string dollars(long long cents) {
    return formatText("%lld $", cents / 100);
}

std::string figureText(const MonthRecord& r, HistoryPage page, int c) {
    const FirmMonth& f = r.firms[c];
    switch (page) {
        case HistoryPage::Value:
            return dollars(f.valueCents);
        case HistoryPage::Share:
            return formatText("%.1f %%", static_cast<double>(f.share));
        case HistoryPage::Sales:
            return formatText("%lld l", f.litresSold);
        case HistoryPage::Money:
            return dollars(f.moneyCents);
        case HistoryPage::Cities:
            break;
    }
    return {};
}

// A scale of round steps (1, 2 or 5 times a power of ten) that holds every value.
struct Scale {
    double low = 0;
    double high = 1;
    double step = 1;
};

// Zero is drawn into the range, then the smallest round step is taken that needs at most about
// `wanted` steps. For 0 to 70 and 6 wanted, raw is 11.7 and power 10; 10 is too small, so the step
// is 20 and the scale runs from 0 to 80.
Scale niceScale(double low, double high, int wanted) {
    low = std::min(low, 0.0);
    high = std::max(high, low);
    // At least 1, which keeps the logarithm at 0 or above and makes the step a whole number, so
    // the rounded axis labels are exact.
    const double raw = std::max((high - low) / wanted, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw) break;
    }
    Scale s{std::floor(low / step) * step, std::ceil(high / step) * step, step};
    // When all values are 0 both ends meet; the extra step keeps the division in Axes::y away from
    // zero.
    if (s.high <= s.low) s.high = s.low + step;
    return s;
}

struct Axes {
    Rect plot;
    Scale scale;
    int firstMonth = 0;
    int lastMonth = 0;

    int x(int month) const {
        // With a single month the span would be 0; using 1 puts that month on the left edge.
        const long long span = std::max(1, lastMonth - firstMonth);
        // The first month falls on plot.left and the last on plot.right - 1. In the firm plot,
        // months 1 to 13 put month 7 at 64 + 6 * 403 / 12 = 265. The product is formed in 64 bits
        // so that a long history does not overflow it.
        return plot.left + static_cast<int>((static_cast<long long>(month - firstMonth) *
                                             (plot.right - 1 - plot.left)) /
                                            span);
    }
    int y(double value) const {
        const double t = (value - scale.low) / (scale.high - scale.low);
        const int height = plot.bottom - 1 - plot.top;
        // Rows count downwards, so the value is subtracted from the bottom row: 60 on a scale from
        // 0 to 80 lies 226 pixels above row 325 in the firm plot, at row 99. Clamping keeps values
        // beyond the scale on the plot's edge.
        return plot.bottom - 1 - static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * height));
    }
    // The nearest month's index to pixel column x.
    int monthIndexAt(const GameHistory& h, int px) const {
        int best = -1;
        int distance = 0;
        for (std::size_t i = 0; i < h.months.size(); ++i) {
            const int d = std::abs(x(h.months[i].month) - px);
            // Between two equally near months the earlier one wins. The result is an index into
            // the records, not a month counter.
            if (best < 0 || d < distance) {
                best = static_cast<int>(i);
                distance = d;
            }
        }
        return best;
    }
};

Axes axesFor(const GameHistory& h, Rect plot, Scale scale) {
    return {plot, scale, h.months.front().month, h.months.back().month};
}

// The view's marked month is an index into the records too; one outside them selects the latest
// month. The history must not be empty, or the subtraction would wrap around.
std::size_t markedIndex(const GameHistory& h, const HistoryChartView& view) {
    if (view.markedMonth >= 0 && static_cast<std::size_t>(view.markedMonth) < h.months.size())
        return static_cast<std::size_t>(view.markedMonth);
    return h.months.size() - 1;
}

// Years under the axis, as many as fit without touching.
void drawMonthAxis(Canvas& canvas, const Axes& a, const GameState& s, int labelY) {
    const int span = std::max(1, a.lastMonth - a.firstMonth);
    const int width = a.plot.right - a.plot.left;
    int years = 1;
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        years = step;
        // A label needs 44 pixels. For 240 months across 404 pixels, one year gets 20 and two get
        // 40, so every fifth year, with 101 pixels, is labelled.
        if (static_cast<long long>(step) * 12 * width / span >= 44) break;
    }
    std::vector<Rect> ticks;
    for (int m = a.firstMonth; m <= a.lastMonth; ++m) {
        const CalendarDate date = calendarDate(s, m);
        // Only Januaries of the chosen years pass: counter 1 is a January, so (m - 1) % 12 is 0
        // for each of them.
        if ((m - 1) % 12 != 0 || (date.year - 1750) % years != 0) continue;
        const int x = a.x(m);
        ticks.push_back({x, a.plot.bottom, x + 1, a.plot.bottom + 3});
        // Near the right edge the label would be cut off, so the tick stands alone there.
        if (x + 30 <= historyChartWidth)
            canvas.drawText(x - 12, labelY, formatText("%d", date.year));
    }
    canvas.fillRects(ticks, black);
}

void drawValueAxis(Canvas& canvas, const Axes& a, HistoryPage page) {
    std::vector<Rect> grid;
    std::vector<Rect> ticks;
    const Scale& sc = a.scale;
    // Rounded, because the quotient of two doubles may fall just short of the whole number of
    // steps and lose the top line.
    const int count = static_cast<int>(std::lround((sc.high - sc.low) / sc.step));
    for (int i = 0; i <= count; ++i) {
        const double value = sc.low + i * sc.step;
        const int y = a.y(value);
        grid.push_back({a.plot.left + 1, y, a.plot.right - 1, y + 1});
        ticks.push_back({a.plot.left - 3, y, a.plot.left, y + 1});
        const long long whole = std::llround(value);
        canvas.drawTextRightAligned(
            a.plot.left - 5, y - lineHeight / 2,
            page == HistoryPage::Share ? formatText("%lld %%", whole) : formatText("%lld", whole));
    }
    canvas.fillRects(grid, gridGrey);
    canvas.fillRects(ticks, black);
}

void drawMark(Canvas& canvas, const Axes& a, int month) {
    const int x = a.x(month);
    fillRect(canvas, {x, a.plot.top + 1, x + 1, a.plot.bottom - 1}, markGrey);
}

// `value` maps a month's record to the number plotted. One pen draws the whole series, and the
// records are taken in order, so each segment starts where the last one ended and the dashes run
// on.
void drawSeries(Canvas& canvas, const Axes& a, const GameHistory& h, unsigned pattern, int width,
                Colour colour, auto value) {
    Pen pen(pattern, width);
    const int shift = width / 2;
    for (std::size_t i = 0; i < h.months.size(); ++i) {
        const int x = a.x(h.months[i].month) - shift;
        const int y = a.y(value(h.months[i])) - shift;
        // One month has no segment, so it is drawn as a dot. That works because the patterns in
        // use have their lowest bit set.
        if (h.months.size() == 1) pen.line(x, y, x, y);
        if (i == 0) continue;
        pen.line(a.x(h.months[i - 1].month) - shift, a.y(value(h.months[i - 1])) - shift, x, y);
    }
    pen.fill(canvas, colour);
}

int lineWidth(const GameHistory& h, int c) {
    return h.humanSlot(c) >= 0 ? 2 : 1;
}

void drawLegendSample(Canvas& canvas, int x, int y, const FirmLineStyle& style, int width) {
    Pen pen(style.pattern, width);
    pen.line(x, y, x + 20, y);
    pen.fill(canvas, style.colour);
}

void drawFirmPage(Canvas& canvas, const GameHistory& h, const GameState& s,
                  const HistoryChartView& view) {
    // Starting at 70 makes the share scale reach at least 80, so the line at 60 per cent is in
    // view even when the shares are small.
    double low = 0, high = view.page == HistoryPage::Share ? 70 : 0;
    for (const MonthRecord& r : h.months)
        for (int c = 0; c < companyCount; ++c)
            if (firmShown(h, view, c)) {
                // Only shown firms count, so ticking a firm can change the scale for the others.
                low = std::min(low, figure(r, view.page, c));
                high = std::max(high, figure(r, view.page, c));
            }
    const Axes a = axesFor(h, firmPlot, niceScale(low, high, 6));
    // The white ground must come first, then the grid, the frame and the mark, and the firms'
    // lines last, or they would be covered.
    fillRect(canvas, a.plot, white);
    drawValueAxis(canvas, a, view.page);
    drawMonthAxis(canvas, a, s, a.plot.bottom + 4);
    frame(canvas, a.plot, black);
    const std::size_t marked = markedIndex(h, view);
    drawMark(canvas, a, h.months[marked].month);
    if (view.page == HistoryPage::Share) {
        Pen pen(0x0707, 1);  // a pattern no firm has
        const int y = a.y(winningShare);
        pen.line(a.plot.left + 1, y, a.plot.right - 2, y);
        pen.fill(canvas, winningRed);
    }
    // The human firms last, so nothing covers them.
    for (const bool humans : {false, true})
        for (int c = 0; c < companyCount; ++c) {
            // Each pass takes the firms of its own kind, computer firms in the first and human
            // ones in the second.
            if (!firmShown(h, view, c) || (h.humanSlot(c) >= 0) != humans) continue;
            const FirmLineStyle style = firmLineStyle(c);
            drawSeries(canvas, a, h, style.pattern, lineWidth(h, c), style.colour,
                       [&](const MonthRecord& r) { return figure(r, view.page, c); });
        }

    const MonthRecord& r = h.months[marked];
    canvas.drawText(legendLeft, firmPlot.top, calendarText(s, r.month));
    int y = firmPlot.top + 20;
    // The legend keeps the order of the firms' indices, whatever order their lines were drawn in,
    // and shows the figures of the marked month.
    for (int c = 0; c < companyCount; ++c) {
        if (!firmShown(h, view, c)) continue;
        drawLegendSample(canvas, legendLeft, y + 6, firmLineStyle(c), lineWidth(h, c));
        canvas.drawText(legendLeft + 26, y, padOrCut(s.companyName[c], 20));
        canvas.drawTextRightAligned(legendRight, y + lineHeight, figureText(r, view.page, c));
        y += legendRowHeight;
    }
}

// The slot indexes the per-city sales kept for human firms. A chosen firm without a slot falls
// back to slot 0, so the index stays valid.
int cityFirmSlot(const GameHistory& h, const HistoryChartView& view) {
    const int slot = h.humanSlot(view.cityFirm);
    return slot >= 0 ? slot : 0;
}

Rect cityCell(int k) {
    const int width = (cityArea.right - cityArea.left) / cityColumns;
    const int height = (cityArea.bottom - cityArea.top) / 2;
    const int left = cityArea.left + (k % cityColumns) * width;
    // Cities fill the rows from left to right: city 7 goes to column 2 of the second row, whose
    // top is 22 + 159 = 181.
    const int top = cityArea.top + (k / cityColumns) * height;
    return {left, top, left + width, top + height};
}

Rect cityPlot(int k) {
    const Rect cell = cityCell(k);
    // The 30 pixels above hold the city's name and its figures, two lines of 13 from 2 pixels
    // down; the 18 below hold the scale's upper end.
    return {cell.left + 8, cell.top + 30, cell.right - 8, cell.bottom - 18};
}

void drawCityPage(Canvas& canvas, const GameHistory& h, const GameState& s,
                  const HistoryChartView& view) {
    const int slot = cityFirmSlot(h, view);
    const int firm = h.humans[slot];
    const std::size_t marked = markedIndex(h, view);
    const MonthRecord& now = h.months[marked];
    // A slot may hold no firm, marked by a negative number; black then stands in for the firm's
    // colour, and the name below the plots stays empty.
    const FirmLineStyle style = firm >= 0 ? firmLineStyle(firm) : FirmLineStyle{black, 0xffff};
    for (int k = 0; k < cityCount; ++k) {
        double high = 0;
        for (const MonthRecord& r : h.months)
            high = std::max({high, static_cast<double>(r.cityDemand[k]),
                             static_cast<double>(r.humanCitySales[slot][k])});
        // Each city has its own scale, shared by sales and demand. Heights compare within a plot
        // but not between cities, which is why the scale's upper end is written under each one. A
        // highest value of 300 gives steps of 200 and an upper end of 400.
        const Axes a = axesFor(h, cityPlot(k), niceScale(0, high, 2));
        const Rect cell = cityCell(k);
        canvas.drawText(cell.left + 8, cell.top + 2, padOrCut(s.cityName[k], 18));
        canvas.drawText(cell.left + 8, cell.top + 2 + lineHeight,
                        formatText("%lld / %d l", now.humanCitySales[slot][k], now.cityDemand[k]));
        fillRect(canvas, a.plot, white);
        frame(canvas, a.plot, black);
        drawMark(canvas, a, now.month);
        drawSeries(canvas, a, h, 0x0f0f, 1, demandGrey,
                   [&](const MonthRecord& r) { return static_cast<double>(r.cityDemand[k]); });
        // Drawn after the demand, so the sales line stays visible where the two meet.
        drawSeries(canvas, a, h, 0xffff, 2, style.colour, [&](const MonthRecord& r) {
            return static_cast<double>(r.humanCitySales[slot][k]);
        });
        canvas.drawText(a.plot.left, a.plot.bottom + 2,
                        formatText("%lld", std::llround(a.scale.high)));
    }
    const int y = cityArea.bottom + 4;
    canvas.drawText(8, y, firm >= 0 ? s.companyName[firm] : std::string());
    canvas.drawTextRightAligned(historyChartWidth - 8, y, calendarText(s, now.month));
    drawLegendSample(canvas, 200, y + 6, {style.colour, 0xffff}, 2);
    canvas.drawText(226, y, tr("Verkauf"));
    drawLegendSample(canvas, 320, y + 6, {demandGrey, 0x0f0f}, 1);
    canvas.drawText(346, y, tr("Nachfrage"));
}

const HistoryPageInfo& pageInfo(HistoryPage page) {
    for (const HistoryPageInfo& info : historyPages)
        if (info.page == page) return info;
    return historyPages.front();
}

}  // namespace

FirmLineStyle firmLineStyle(int company) {
    // Clamping keeps both table lookups in range for any company number.
    const std::size_t c = static_cast<std::size_t>(std::clamp(company, 0, companyCount - 1));
    return {firmColours[c], dashPatterns[c]};
}

bool firmShown(const GameHistory& history, const HistoryChartView& view, int company) {
    // The range is checked before the tick list is indexed. Human firms are shown whether ticked
    // or not.
    if (company < 0 || company >= companyCount) return false;
    return history.humanSlot(company) >= 0 || view.ticked[static_cast<std::size_t>(company)];
}

void drawHistoryChart(Canvas& canvas, const GameHistory& history, const GameState& s,
                      const HistoryChartView& view) {
    canvas.fillButtonFace({0, 0, historyChartWidth, historyChartHeight});
    canvas.drawText(8, 4, tr(pageInfo(view.page).title.data()));
    // An empty history leaves just the button face and the page's title; the code below relies on
    // at least one month.
    if (history.months.empty()) return;
    if (view.page == HistoryPage::Cities)
        drawCityPage(canvas, history, s, view);
    else
        drawFirmPage(canvas, history, s, view);
    if (const std::string known = historyKnownFromText(history, s); !known.empty())
        canvas.drawTextRightAligned(historyChartWidth - 8, 4, known);
}

// The result can serve as the view's marked month, since both are indices into the records; -1
// means that the point names no month.
int historyMonthAt(const GameHistory& history, const HistoryChartView& view, int x, int y) {
    if (history.months.empty()) return -1;
    const auto inside = [x, y](Rect r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    if (view.page != HistoryPage::Cities) {
        if (!inside(firmPlot)) return -1;
        // Only x positions are needed, so the default scale will do. The plot rectangle must be
        // the one used for drawing, or the marked month would drift from the pointer.
        return axesFor(history, firmPlot, {}).monthIndexAt(history, x);
    }
    // The whole cell counts, its texts and margins included; a point beside the plot gives the
    // month nearest to it.
    for (int k = 0; k < cityCount; ++k)
        if (inside(cityCell(k))) return axesFor(history, cityPlot(k), {}).monthIndexAt(history, x);
    return -1;
}

// The heading and the rows go through the cities or firms with the same loops and the same test,
// which keeps the columns aligned; a change to one needs the same change in the other. An empty
// history gives the heading alone.
std::vector<std::vector<std::string>> historyTable(const GameHistory& h, const GameState& s,
                                                   const HistoryChartView& view) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> heading = {tr("Monat")};
    if (view.page == HistoryPage::Cities) {
        for (int k = 0; k < cityCount; ++k) {
            heading.push_back(formatText(tr("Verkauf in %s"), s.cityName[k].c_str()));
            heading.push_back(formatText(tr("Nachfrage in %s"), s.cityName[k].c_str()));
        }
    } else {
        for (int c = 0; c < companyCount; ++c)
            if (firmShown(h, view, c)) heading.push_back(s.companyName[c]);
    }
    table.push_back(std::move(heading));
    const int slot = cityFirmSlot(h, view);
    for (const MonthRecord& r : h.months) {
        std::vector<std::string> row = {calendarText(s, r.month)};
        if (view.page == HistoryPage::Cities) {
            for (int k = 0; k < cityCount; ++k) {
                row.push_back(formatText("%lld l", r.humanCitySales[slot][k]));
                row.push_back(formatText("%d l", r.cityDemand[k]));
            }
        } else {
            for (int c = 0; c < companyCount; ++c)
                if (firmShown(h, view, c)) row.push_back(figureText(r, view.page, c));
        }
        table.push_back(std::move(row));
    }
    return table;
}

std::string historyKnownFromText(const GameHistory& history, const GameState& s) {
    // A history that reaches back to counter 1 or earlier needs no notice. One that starts at
    // counter 14 names February 1751.
    if (history.months.empty() || history.firstMonth() <= 1) return {};
    return formatText(tr("Die Zahlen sind ab %s bekannt."),
                      calendarText(s, history.firstMonth()).c_str());
}

}  // namespace volpara
