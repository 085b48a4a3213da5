/*
 * Shows the history as a chart with page buttons, a check box per firm and a table of the figures,
 * all fed by one HistoryWindow held by reference, which therefore has to outlive the dialog. The
 * dialog keeps no copy of the page or the ticks: a button or check box changes the HistoryWindow,
 * then refresh() draws the chart again, renames it and refills the table from there. The chart
 * handles the mouse by itself and redraws only its own picture.
 */
#include "frontends/qt/history_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frontends/qt/qt_file_dialogs.h"
#include "frontends/qt/qt_text.h"
#include "ui/file_messages.h"

namespace volpara {

HistoryChart::HistoryChart(HistoryWindow& window, QWidget* parent)
    : QWidget(parent), window_(window), canvas_(1, window.chartWidth(), window.chartHeight()) {
    setObjectName(QStringLiteral("HistoryChart"));
    setFixedSize(window.chartWidth(), window.chartHeight());
    // Without tracking, move events would arrive only while a mouse button is held.
    setMouseTracking(true);
    // paintEvent() covers the whole widget, since the canvas has scale 1 and the same size, so Qt
    // need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // paintEvent() merely copies the canvas, so the first drawing has to be in it before the
    // widget is shown.
    redraw();
}

void HistoryChart::redraw() {
    window_.paintChart(canvas_);
    update();
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, canvas_.surface());
}

void HistoryChart::point(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // pointAt() tells whether the picture has to change; only then is the canvas painted again.
    if (window_.pointAt(at.x(), at.y())) redraw();
}

void HistoryChart::mouseMoveEvent(QMouseEvent* event) {
    point(event);
}

void HistoryChart::mousePressEvent(QMouseEvent* event) {
    point(event);
}

HistoryDialog::HistoryDialog(HistoryWindow& window, QWidget* owner)
    : QDialog(owner), window_(window) {
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(toQString(window.caption()));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::vector<std::string> names = window.pageNames();
    const std::vector<std::string> captions = window.pageCaptions();
    // The index ties name, caption and button id together, so pageNames() must be at least as long
    // as pageCaptions(). The third button has id 2 and hands 2 to choosePage().
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(toQString(captions[i]), this);
        button->setObjectName(toQString(names[i]));
        button->setCheckable(true);
        button->setChecked(static_cast<int>(i) == window.page());
        group->addButton(button, static_cast<int>(i));
        pages->addWidget(button);
    }
    pages->addStretch();
    layout->addLayout(pages);
    // idClicked comes from a click, not from setChecked() above. The group is exclusive by default
    // and unchecks the other pages itself.
    connect(group, &QButtonGroup::idClicked, this, [this](int page) {
        window_.choosePage(page);
        refresh();
    });

    auto* middle = new QHBoxLayout;
    chart_ = new HistoryChart(window, this);
    middle->addWidget(chart_);
    auto* ticks = new QVBoxLayout;
    for (const HistoryWindow::Firm& firm : window.firms()) {
        // A firm's "&" is its own, not the mark of an access key.
        auto* box = new QCheckBox(toQString(firm.name).replace(QLatin1Char('&'), "&&"), this);
        box->setObjectName(QStringLiteral("Firm%1").arg(firm.company));
        // Set before toggled is connected: otherwise a ticked firm would run refresh() while
        // table_ is still null.
        box->setChecked(firm.ticked);
        box->setEnabled(!firm.alwaysShown);
        // Copied for the lambda, which is called long after the loop's firm is gone.
        const int company = firm.company;
        connect(box, &QCheckBox::toggled, this, [this, company](bool on) {
            window_.tickFirm(company, on);
            refresh();
        });
        ticks->addWidget(box);
    }
    ticks->addStretch();
    middle->addLayout(ticks);
    layout->addLayout(middle);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("HistoryTable"));
    table_->setAccessibleName(toQString(window.caption()));
    table_->setAccessibleDescription(toQString(window.knownFrom()));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setMinimumHeight(120);
    layout->addWidget(table_);

    auto* buttons = new QHBoxLayout;
    auto* csv = new QPushButton(toQString(window.csvCaption()), this);
    csv->setObjectName(QStringLiteral("SaveCsv"));
    connect(csv, &QPushButton::clicked, this, &HistoryDialog::saveCsv);
    auto* close = new QPushButton(toQString(window.closeCaption()), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(csv);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    fillTable();
    nameChart();
}

void HistoryDialog::nameChart() {
    // A screen reader names the chart by its page; the table beneath holds its figures.
    const std::vector<std::string> captions = window_.pageCaptions();
    // A negative page becomes a huge unsigned number here, so the one comparison below catches
    // both ends and leaves the name empty.
    const auto page = static_cast<std::size_t>(window_.page());
    chart_->setAccessibleName(page < captions.size() ? toQString(captions[page]) : QString());
}

void HistoryDialog::refresh() {
    chart_->redraw();
    nameChart();
    fillTable();
}

void HistoryDialog::fillTable() {
    const std::vector<std::vector<std::string>> rows = window_.table();
    // clear() drops the heading texts along with the cells, so labels and items are all set anew
    // below.
    table_->clear();
    if (rows.empty()) return;
    const std::vector<std::string>& heading = rows.front();
    // The sizes come before the contents, because labels and items beyond the current counts would
    // not be kept. The first row is the heading: 13 rows from table() give 12 in the widget.
    table_->setColumnCount(static_cast<int>(heading.size()));
    table_->setRowCount(static_cast<int>(rows.size()) - 1);
    QStringList labels;
    for (const std::string& text : heading)
        labels << toQString(text);
    table_->setHorizontalHeaderLabels(labels);
    // Starts behind the heading, hence r - 1 as the widget's row. The table takes ownership of the
    // items.
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c),
                            new QTableWidgetItem(toQString(rows[r][c])));
    table_->scrollToBottom();
}

void HistoryDialog::saveCsv() {
    const QString suggested = QDir(savedGamesFolder()).filePath(toQString(window_.csvFileName()));
    const QString path = QFileDialog::getSaveFileName(this, toQString(window_.csvCaption()),
                                                      suggested, QStringLiteral("CSV (*.csv)"));
    // An empty path means the player cancelled. Below, an empty string from saveCsv() means
    // success; other text is shown as the warning.
    if (path.isEmpty()) return;
    const std::string wrong = window_.saveCsv(path.toStdString());
    if (!wrong.empty()) QMessageBox::warning(this, translated(fileErrorCaption), toQString(wrong));
}

}  // namespace volpara
