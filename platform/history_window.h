#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace volpara {

// The history window as a front-end hosts it: the core draws the chart and knows every text;
// the host shows the page buttons, a tick per firm, the chart, the figures as a table for
// screen readers and "Als CSV speichern", and tells the core what the player did.
class HistoryWindow {
  public:
    struct Firm {
        int company = 0;
        std::string name;
        bool alwaysShown = false;  // a human firm: its box is ticked and cannot be changed
        bool ticked = false;
    };

    virtual ~HistoryWindow() = default;
    virtual std::string caption() const = 0;
    virtual int chartWidth() const = 0;
    virtual int chartHeight() const = 0;
    // The pages' object names and captions, and which one shows.
    virtual std::vector<std::string> pageNames() const = 0;
    virtual std::vector<std::string> pageCaptions() const = 0;
    virtual int page() const = 0;
    virtual void choosePage(int page) = 0;
    virtual std::vector<Firm> firms() const = 0;
    virtual void tickFirm(int company, bool ticked) = 0;
    // The mouse over the chart or a click on it marks the month under it; true when the
    // chart must be drawn again.
    virtual bool pointAt(int x, int y) = 0;
    virtual void paintChart(Canvas& canvas) const = 0;
    // The figures of the chart as it shows, heading row first.
    virtual std::vector<std::vector<std::string>> table() const = 0;
    // From which month the figures are known, when not from the game's start (the chart says
    // it too); empty otherwise. For the table, to those who do not see the chart.
    virtual std::string knownFrom() const = 0;
    virtual std::string csvCaption() const = 0;
    virtual std::string closeCaption() const = 0;
    // The CSV file's contents and a name to offer for it.
    virtual std::string csv() const = 0;
    virtual std::string csvFileName() const = 0;
    // Writes the CSV to `path`; empty when written, else the message to show.
    virtual std::string saveCsv(const std::string& path) const = 0;
};

}  // namespace volpara
