/*
 * Answers the program's dialogs, file dialogs, drawing, sound and caption calls without a window.
 * What a user would see becomes lines in a transcript or, for drawing, strings in a vector, and
 * what a user would enter comes from answers stored beforehand. The save dialog asks its question
 * through the same dialogs object as the rest of the program, so both share one queue of yes/no
 * answers and their order matters. Sounds leave behind a count of owed notifications, which the
 * caller has to collect.
 */
#include "frontends/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>

#include "state/text_format.h"
#include "ui/dialog_layouts.h"
#include "ui/new_game_dialog.h"
#include "ui/save_as.h"

namespace volpara::headless {

namespace {

// Each field brings its own leading space, so the result can be put straight after a name, and an
// empty list adds nothing.
std::string fieldList(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields)
        out += " " + quoted(f);
    return out;
}

const char* opName(RasterOp op) {
    switch (op) {
        case RasterOp::And:
            return "and";
        case RasterOp::Or:
            return "or";
        default:
            return "copy";
    }
}

}  // namespace

void HeadlessDialogs::message(MessageIcon icon, const std::string& caption,
                              const std::string& text) {
    // Any icon other than Warning is written as "information".
    out_.line(std::string("message ") + (icon == MessageIcon::Warning ? "warning" : "information") +
              " " + quoted(caption) + " " + quoted(text));
}

bool HeadlessDialogs::question(const std::string& caption, const std::string& text) {
    bool yes = false;
    // Each question uses up one answer: after yes and no are queued, the first question gets yes,
    // the second no, and a third falls back to no.
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    out_.line("question " + quoted(caption) + " " + quoted(text) + (yes ? " yes" : " no"));
    return yes;
}

void HeadlessDialogs::showDialog(DialogId dialog, const std::vector<std::string>& fields) {
    if (dialog == DialogId::Info) {
        // Showing the open about dialog again shows no second one.
        if (infoOpen_) return;
        // Stays set until clickInfoOk(); other dialogs keep no such state and are printed each
        // time.
        infoOpen_ = true;
    }
    out_.line("dialog " + std::string(dialogLayout(dialog).name) + fieldList(fields));
}

void HeadlessDialogs::runNewGameDialog(NewGameDialogModel& dialog) {
    out_.line("dialog " + std::string(newGameDialogLayout.name));
    // This is a copy, so the reset below cannot take away the values still being applied. The
    // reset makes an answer good for one dialog only.
    const NewGameAnswer answer = newGame_.value_or(NewGameAnswer{});
    newGame_.reset();
    if (answer.map) dialog.map = *answer.map;
    for (const NewGameCheckBox& box : newGameCheckBoxes) {
        if (const auto tick = answer.ticks.find(box.item); tick != answer.ticks.end())
            dialog.*box.ticked = tick->second;
    }
    // isOpen() below judges the dialog as the ticks and this call leave it, so the names must come
    // last. A name for a field that is not open is dropped without an error.
    followTicks(dialog);
    // A closed field takes no typing.
    for (const NewGameNameField& field : newGameNameFields) {
        const auto name = answer.names.find(field.item);
        if (name != answer.names.end() && isOpen(dialog, field)) dialog.*field.text = name->second;
    }
    dialog.accepted = !answer.cancel;
}

void HeadlessDialogs::showHistory(HistoryWindow& window) {
    out_.line("history " + quoted(window.caption()));
    for (const std::vector<std::string>& row : window.table())
        out_.line("row" + fieldList(row));
}

std::optional<std::string> HeadlessFileDialogs::next() {
    // hasNext_ is kept apart from next_ because an empty next_ is an answer too: it cancels the
    // dialog.
    if (hasNext_) {
        hasNext_ = false;
        return next_;
    }
    if (queue_.empty()) return std::nullopt;
    std::string file = std::move(queue_.front());
    queue_.pop_front();
    return file;
}

std::optional<std::string> HeadlessFileDialogs::saveFile() {
    // Each round takes a new file answer, so the loop ends with an accepted target or, at the
    // latest, when the answers run out and the dialog counts as cancelled.
    for (;;) {
        const std::optional<std::string> file = next();
        if (!file) return file;
        // Going through dialogs_ prints the question and uses up a queued yes/no answer.
        const auto confirm = [this](const std::string& caption, const std::string& question) {
            return dialogs_.question(caption, question);
        };
        if (std::optional<std::string> target = saveAsTarget(*file, confirm)) return target;
    }
}

void RecordingCanvas::fillButtonFace(Rect r) {
    calls.push_back(formatText("fill %d,%d-%d,%d", r.left, r.top, r.right, r.bottom));
}

void RecordingCanvas::fill(Rect r, Ink ink) {
    calls.push_back(formatText("%s %d,%d-%d,%d", ink == Ink::Black ? "black" : "white", r.left,
                               r.top, r.right, r.bottom));
}

void RecordingCanvas::drawText(int x, int y, const std::string& text) {
    calls.push_back(formatText("text %d,%d ", x, y) + quoted(text));
}

void RecordingCanvas::drawTextRightAligned(int right, int y, const std::string& text) {
    calls.push_back(formatText("rtext %d,%d ", right, y) + quoted(text));
}

void RecordingCanvas::drawPicture(int id, int x, int y, bool whiteTransparent) {
    calls.push_back(
        formatText("picture %d at %d,%d%s", id, x, y, whiteTransparent ? " transparent" : ""));
}

void RecordingCanvas::drawPicturePart(int id, Rect source, int x, int y, RasterOp op) {
    calls.push_back(formatText("%s %d [%d,%d-%d,%d] at %d,%d", opName(op), id, source.left,
                               source.top, source.right, source.bottom, x, y));
}

void RecordingCanvas::fillRects(std::span<const Rect> rects, Colour colour) {
    // Starts from the first rectangle, as a zero one would pull 0,0 into the bounds. 10,10-20,20
    // and 15,5-30,12 give 10,5-30,20; no rectangles give a count of 0 and 0,0-0,0.
    Rect bounds = rects.empty() ? Rect{} : rects.front();
    for (const Rect& r : rects)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                  std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    calls.push_back(formatText("rects #%02x%02x%02x %zu in %d,%d-%d,%d", colour.red, colour.green,
                               colour.blue, rects.size(), bounds.left, bounds.top, bounds.right,
                               bounds.bottom));
}

std::uint32_t HeadlessAudio::open(const std::string& fileName) {
    const std::uint32_t id = nextId_++;
    // After the highest 32-bit number the counter wraps to 0 and is moved on to 1, so 0 is never
    // given out as a device.
    if (nextId_ == 0) nextId_ = 1;
    files_[id] = fileName;
    return id;
}

void HeadlessAudio::play(std::uint32_t device) {
    const auto it = files_.find(device);
    // A device that was never opened or is closed again prints nothing and owes no notification.
    if (it == files_.end()) return;
    // "soundNN.wav" names its effect number.
    int n = 0;
    // "sound07.wav" prints "sound 7". A name that does not match, or a missing transcript, only
    // suppresses the line; the notification below is still owed.
    if (out_ && std::sscanf(it->second.c_str(), "sound%d.wav", &n) == 1)
        out_->line(formatText("sound %d", n));
    ++pendingNotifications_;
}

int HeadlessAudio::takePendingNotifications() {
    // The count is cleared as it is read, so sounds started while the caller delivers these
    // notifications are counted afresh for its next call.
    const int n = pendingNotifications_;
    pendingNotifications_ = 0;
    return n;
}

void HeadlessWindowHost::setCaption(const std::string& caption) {
    out_.line("caption " + quoted(caption));
}

}  // namespace volpara::headless
