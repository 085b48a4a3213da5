/*
 * Routes box calls by the gate's mode: while replaying, nothing reaches the front-end and Yes/No
 * boxes are answered from the stored list; otherwise the front-end shows them.
 */
#include "online/box_gate.h"

namespace volpara::online {

void BoxGate::message(MessageIcon icon, const std::string& caption, const std::string& text) {
    if (mode_ != Mode::Replay) boxes_.message(icon, caption, text);
}

bool BoxGate::question(const std::string& caption, const std::string& text) {
    // Past the end of the list next_ stays put and the answer is no; an entry other than "yes"
    // counts as no too.
    if (mode_ == Mode::Replay) return next_ < answers_.size() && answers_[next_++] == "yes";
    const bool yes = boxes_.question(caption, text);
    if (mode_ == Mode::Record) answers_.push_back(yes ? "yes" : "no");
    return yes;
}

void BoxGate::showDialog(DialogId dialog, const std::vector<std::string>& fields) {
    if (mode_ != Mode::Replay) boxes_.showDialog(dialog, fields);
}

void BoxGate::runNewGameDialog(NewGameDialogModel& dialog) {
    // Replaying, no action the server takes opens it; were one to, it counts as cancelled.
    if (mode_ != Mode::Replay) boxes_.runNewGameDialog(dialog);
}

void BoxGate::showHistory(HistoryWindow& window) {
    if (mode_ != Mode::Replay) boxes_.showHistory(window);
}

}  // namespace volpara::online
