/*
 * Joins the window a front-end hosts to the game's history: the overrides supply texts, figures
 * and the painted chart, and take in the player's choices. Those choices live in the model alone,
 * so a new model starts with the default page and all firms ticked.
 */
#pragma once

#include "platform/history_window.h"
#include "simulation/game.h"
#include "ui/history_chart.h"

namespace volpara {

// The history window of the running game, for as long as the window shows.
class HistoryWindowModel final : public HistoryWindow {
  public:
    explicit HistoryWindowModel(const Game& game);

    std::string caption() const override;
    int chartWidth() const override { return historyChartWidth; }
    int chartHeight() const override { return historyChartHeight; }
    std::vector<std::string> pageNames() const override;
    std::vector<std::string> pageCaptions() const override;
    int page() const override;
    void choosePage(int page) override;
    std::vector<Firm> firms() const override;
    void tickFirm(int company, bool ticked) override;
    bool pointAt(int x, int y) override;
    void paintChart(Canvas& canvas) const override;
    std::vector<std::vector<std::string>> table() const override;
    std::string knownFrom() const override;
    std::string csvCaption() const override;
    std::string closeCaption() const override;
    std::string csv() const override;
    std::string csvFileName() const override;
    std::string saveCsv(const std::string& path) const override;

    const HistoryChartView& view() const { return view_; }

  private:
    // Held by reference, not copied: the game must outlive the model, and each call reads its
    // present state.
    const Game& game_;
    // The constructor sets the city firm; afterwards only choosePage, tickFirm and pointAt write
    // here.
    HistoryChartView view_;
};

}  // namespace volpara
