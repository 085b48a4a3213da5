/*
 * Answers the history window's requests from the running game and one view record. choosePage,
 * tickFirm and pointAt change that record; firms, paintChart and table pass it on to the chart
 * functions together with the game's history. The CSV methods leave it aside, so a saved file
 * holds every firm and month whatever is ticked or marked.
 */
#include "ui/history_window_model.h"

#include "setup/file_io.h"
#include "state/text_format.h"
#include "ui/file_messages.h"
#include "ui/history_csv.h"

namespace volpara {

HistoryWindowModel::HistoryWindowModel(const Game& game) : game_(game) {
    view_.cityFirm = game.state.currentCompany;
}

std::string HistoryWindowModel::caption() const {
    // data() passes no length, so the caption constants must view whole string literals, which end
    // in a null character.
    return tr(historyCaption.data());
}

std::vector<std::string> HistoryWindowModel::pageNames() const {
    std::vector<std::string> names;
    for (const HistoryPageInfo& info : historyPages)
        names.emplace_back(info.name);
    return names;
}

std::vector<std::string> HistoryWindowModel::pageCaptions() const {
    std::vector<std::string> captions;
    for (const HistoryPageInfo& info : historyPages)
        captions.emplace_back(tr(info.caption.data()));
    return captions;
}

int HistoryWindowModel::page() const {
    for (std::size_t i = 0; i < historyPages.size(); ++i)
        if (historyPages[i].page == view_.page) return static_cast<int>(i);
    return 0;
}

// An index outside historyPages is ignored and the page stays as it was.
void HistoryWindowModel::choosePage(int page) {
    if (page >= 0 && page < static_cast<int>(historyPages.size()))
        view_.page = historyPages[static_cast<std::size_t>(page)].page;
}

std::vector<HistoryWindow::Firm> HistoryWindowModel::firms() const {
    std::vector<Firm> firms;
    for (int c = 0; c < companyCount; ++c) {
        const bool human = game_.history.humanSlot(c) >= 0;
        // Asks firmShown instead of reading view_.ticked, so the list follows the chart's rule
        // that human firms show whatever their tick.
        firms.push_back({c, game_.state.companyName[c], human, firmShown(game_.history, view_, c)});
    }
    return firms;
}

void HistoryWindowModel::tickFirm(int company, bool ticked) {
    if (company >= 0 && company < companyCount)
        view_.ticked[static_cast<std::size_t>(company)] = ticked;
}

bool HistoryWindowModel::pointAt(int x, int y) {
    const int month = historyMonthAt(game_.history, view_, x, y);
    // Outside the charts month is -1 and the last mark stays. True comes back only when the mark
    // has moved, so pointing again at the marked month gives false.
    if (month < 0 || month == view_.markedMonth) return false;
    view_.markedMonth = month;
    return true;
}

void HistoryWindowModel::paintChart(Canvas& canvas) const {
    drawHistoryChart(canvas, game_.history, game_.state, view_);
}

std::vector<std::vector<std::string>> HistoryWindowModel::table() const {
    return historyTable(game_.history, game_.state, view_);
}

std::string HistoryWindowModel::knownFrom() const {
    return historyKnownFromText(game_.history, game_.state);
}

std::string HistoryWindowModel::csvCaption() const {
    return tr(historyCsvCaption.data());
}

std::string HistoryWindowModel::closeCaption() const {
    return tr(historyCloseCaption.data());
}

std::string HistoryWindowModel::csv() const {
    return historyCsv(game_.history, game_.state);
}

std::string HistoryWindowModel::csvFileName() const {
    return tr("verlauf") + std::string(historyCsvSuffix);
}

// An empty result means the file was written; otherwise it is the message for the player, with the
// reason on its second line.
std::string HistoryWindowModel::saveCsv(const std::string& path) const {
    const WriteOutcome outcome = writeFileAtomically(path, csv(), CreateDirectories::No);
    if (outcome == WriteOutcome::Written) return {};
    return formatText(tr("Die Zahlen konnten nicht gespeichert werden.\n%s"),
                      saveFailedReason(outcome).c_str());
}

}  // namespace volpara
