#pragma once

#include <QDialog>
#include <QWidget>

#include "frontends/qt/qt_canvas.h"
#include "platform/history_window.h"

class QTableWidget;

namespace volpara {

// The chart: the core's drawing on a surface of its own; the mouse over it or a click marks
// a month, the arrow keys move the mark.
class HistoryChart final : public QWidget {
  public:
    HistoryChart(HistoryWindow& window, QWidget* parent);
    void redraw();
    const QtCanvas& canvas() const { return canvas_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void point(QMouseEvent* event);

    HistoryWindow& window_;
    QtCanvas canvas_;
};

// "Verlauf": the page buttons above the chart, a tick per firm beside it, the figures as a
// table below it for screen readers, and "Als CSV speichern".
class HistoryDialog final : public QDialog {
  public:
    HistoryDialog(HistoryWindow& window, QWidget* owner);
    HistoryChart* chart() const { return chart_; }

  private:
    void refresh();
    void fillTable();
    void nameChart();
    void saveCsv();

    HistoryWindow& window_;
    HistoryChart* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace volpara
