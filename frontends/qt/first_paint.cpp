/*
 * Delays a callback with an event filter owned by the widget: the first paint event queues a zero
 * timer, which runs the callback and disposes of the filter.
 */
#include "frontends/qt/first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace volpara {

namespace {

class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget* widget, std::function<void()> then)
        : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            watched->removeEventFilter(this);
            // A queued call comes after the painting is done and on the screen.
            QTimer::singleShot(0, this, [this] {
                // Moved to the stack because the callback may destroy the widget, and this object
                // with it, while it runs.
                const std::function<void()> then = std::move(then_);
                deleteLater();
                if (then) then();
            });
        }
        return false;
    }

  private:
    std::function<void()> then_;
    bool queued_ = false;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> then) {
    // With a null widget the callback is dropped without being run.
    if (widget) new FirstPaintWatch(widget, std::move(then));
}

}  // namespace volpara
