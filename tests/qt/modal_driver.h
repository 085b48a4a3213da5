#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>

namespace volpara::test {

// Answers the modal boxes and dialogs a handler opens, one step per box as it appears; a box
// with no step left gets its "OK". Everything seen is written down for the checks.
class ModalDriver final : public QObject {
  public:
    struct Seen {
        QString caption;
        QString text;        // a message box's text
        QStringList fields;  // a dialog's read-only fields
        bool onTop = false;  // above windows that stay on top, such as the about dialog
        Qt::WindowFlags flags;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    using Step = std::function<void(QWidget*)>;

    ModalDriver() { qApp->installEventFilter(this); }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    void then(Step step) { steps_.push_back(std::move(step)); }
    // Forgets the steps no box took.
    void clearSteps() { steps_.clear(); }
    std::vector<Seen> seen;

    static QPushButton* button(QWidget* box, const QString& text) {
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            if (b->text().remove(QLatin1Char('&')) == text) return b;
        }
        return nullptr;
    }
    static void press(QWidget* box, const QString& text) {
        if (QPushButton* b = button(box, text)) b->click();
    }

  protected:
    // Every showing counts, also of a dialog that is shown again and again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->isModal()) {
            QPointer<QWidget> box = widget;
            QTimer::singleShot(0, this, [this, box] {
                if (box && box->isVisible()) handle(box);
            });
        }
        return false;
    }

  private:
    void handle(QWidget* box) {
        Seen s{box->windowTitle(),
               {},
               {},
               box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
               box->windowFlags()};
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            s.text = message->text();
            s.icon = message->icon();
        }
        for (QLineEdit* field : box->findChildren<QLineEdit*>()) {
            if (field->isReadOnly()) s.fields << field->text();
        }
        seen.push_back(s);
        if (!steps_.empty()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(box);
        } else {
            press(box, QStringLiteral("OK"));
        }
    }

    std::deque<Step> steps_;
};

}  // namespace volpara::test
