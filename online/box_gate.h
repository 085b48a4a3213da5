#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace volpara::online {

// Stands between the main window and the front-end's boxes. Passing, it only hands them on;
// recording, it also notes the answer of every Yes/No box the player's action raised; replaying
// the other player's action, it shows nothing and answers from that action's answers ("Nein"
// once they run out), as the server does.
class BoxGate final : public Dialogs {
  public:
    explicit BoxGate(Dialogs& boxes) : boxes_(boxes) {}

    void pass() { mode_ = Mode::Pass; }
    void record() {
        mode_ = Mode::Record;
        answers_.clear();
    }
    void replay(std::vector<std::string> answers) {
        mode_ = Mode::Replay;
        answers_ = std::move(answers);
        next_ = 0;
    }
    // The answers noted while recording, "yes" or "no" in the order of the boxes.
    const std::vector<std::string>& answers() const { return answers_; }
    // The front-end's own boxes, for what the online game asks itself.
    Dialogs& boxes() { return boxes_; }

    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void showDialog(DialogId dialog, const std::vector<std::string>& fields) override;
    void runNewGameDialog(NewGameDialogModel& dialog) override;
    void showHistory(HistoryWindow& window) override;

  private:
    enum class Mode { Pass, Record, Replay };
    Dialogs& boxes_;
    Mode mode_ = Mode::Pass;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

}  // namespace volpara::online
