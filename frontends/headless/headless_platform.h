#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/transcript.h"
#include "platform/audio_device.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/help_viewer.h"
#include "platform/timer.h"
#include "platform/window_host.h"

namespace volpara::headless {

// What the `new` command puts into the new-game dialog on top of what it shows when it opens;
// names and ticks by the dialog item that shows them.
struct NewGameAnswer {
    std::optional<int> map;
    std::map<std::string_view, std::string> names;
    std::map<std::string_view, bool> ticks;
    bool cancel = false;
};

// Message boxes print themselves; questions take the queued answers (none queued: "Nein").
class HeadlessDialogs final : public Dialogs {
  public:
    explicit HeadlessDialogs(Transcript& out) : out_(out) {}

    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void showDialog(DialogId dialog, const std::vector<std::string>& fields) override;
    void runNewGameDialog(NewGameDialogModel& dialog) override;
    // Prints `history` and the figures of its first page as they would be read out.
    void showHistory(HistoryWindow& window) override;

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    void dropAnswers() { answers_.clear(); }
    // The answer of the next new-game dialog; without one it is confirmed as it opens.
    void setNewGameAnswer(NewGameAnswer answer) { newGame_ = std::move(answer); }
    // The about dialog is modeless: it stays open until its OK is clicked.
    bool infoDialogOpen() const { return infoOpen_; }
    void clickInfoOk() { infoOpen_ = false; }

  private:
    Transcript& out_;
    std::deque<bool> answers_;
    std::optional<NewGameAnswer> newGame_;
    bool infoOpen_ = false;
};

// File dialogs answered from a queue; an empty queue cancels. One answer may be given for the
// very next dialog only (`open FILE`, `saveas FILE`), ahead of the queue. The save dialog
// appends ".vsg" and asks before it replaces a file, as in the window; "Nein" takes the next
// answer.
class HeadlessFileDialogs final : public FileDialogs {
  public:
    explicit HeadlessFileDialogs(Dialogs& dialogs) : dialogs_(dialogs) {}
    std::optional<std::string> openFile() override { return next(); }
    std::optional<std::string> saveFile() override;

    void queue(std::string file) { queue_.push_back(std::move(file)); }
    void answerNext(std::optional<std::string> file) {
        next_ = std::move(file);
        hasNext_ = true;
    }
    void dropNextAnswer() { hasNext_ = false; }

  private:
    std::optional<std::string> next();
    Dialogs& dialogs_;
    std::deque<std::string> queue_;
    std::optional<std::string> next_;
    bool hasNext_ = false;
};

class HeadlessHelp final : public HelpViewer {
  public:
    explicit HeadlessHelp(Transcript& out) : out_(out) {}
    void showContents() override { out_.line("help contents"); }
    void quit() override { out_.line("help quit"); }

  private:
    Transcript& out_;
};

// Draws nothing.
class NullCanvas final : public Canvas {
  public:
    void fillButtonFace(Rect) override {}
    void fill(Rect, Ink) override {}
    void drawText(int, int, const std::string&) override {}
    void drawTextRightAligned(int, int, const std::string&) override {}
    void drawPicture(int, int, int, bool) override {}
    void drawPicturePart(int, Rect, int, int, RasterOp) override {}
    void fillRects(std::span<const Rect>, Colour) override {}
};

// Writes every drawing call down as one line, for tests.
class RecordingCanvas final : public Canvas {
  public:
    std::vector<std::string> calls;
    void fillButtonFace(Rect r) override;
    void fill(Rect r, Ink ink) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawTextRightAligned(int right, int y, const std::string& text) override;
    void drawPicture(int id, int x, int y, bool whiteTransparent) override;
    void drawPicturePart(int id, Rect source, int x, int y, RasterOp op) override;
    // One line per call: the colour and the rectangles' count and bounds.
    void fillRects(std::span<const Rect> rects, Colour colour) override;
};

// Every wave file opens; an effect started prints `sound N`, and its end (or the end of its
// cut-off) is owed to the window as one notification each, delivered by the program between
// commands.
class HeadlessAudio final : public AudioDevice {
  public:
    explicit HeadlessAudio(Transcript* out) : out_(out) {}
    std::uint32_t open(const std::string& fileName) override;
    void play(std::uint32_t device) override;
    void stop(std::uint32_t) override {}
    void close(std::uint32_t device) override { files_.erase(device); }

    int takePendingNotifications();
    std::size_t openDevices() const { return files_.size(); }

  private:
    Transcript* out_;
    std::uint32_t nextId_ = 1;
    std::map<std::uint32_t, std::string> files_;
    int pendingNotifications_ = 0;
};

class HeadlessTimer final : public Timer {
  public:
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }

  private:
    bool enabled_ = false;
};

class HeadlessWindowHost final : public WindowHost {
  public:
    explicit HeadlessWindowHost(Transcript& out) : out_(out) {}
    void setCaption(const std::string& caption) override;
    void requestClose() override { closeRequested_ = true; }
    bool takeCloseRequest() {
        const bool requested = closeRequested_;
        closeRequested_ = false;
        return requested;
    }

  private:
    Transcript& out_;
    bool closeRequested_ = false;
};

}  // namespace volpara::headless
