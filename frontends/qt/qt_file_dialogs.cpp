#include "frontends/qt/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/qt_dialogs.h"

namespace volpara {

namespace {

// Qt's own size leaves the columns of size, type and date cut off ("22 Dec...:01:16"). Like
// every box that waits for the player, the dialog comes above the about dialog.
void roomForColumns(QFileDialog& dialog) {
    keepOnTop(dialog);
    dialog.resize(720, 420);
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

void germanLabels(QFileDialog& dialog, const QString& accept) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

bool confirmReplace(QWidget* owner, const QString& file) {
    return askYesNo(owner, QMessageBox::Warning, QStringLiteral("Speichern unter"),
                    QStringLiteral("%1 existiert bereits.\nWollen Sie sie ersetzen?")
                        .arg(QFileInfo(file).fileName()),
                    false);
}

}  // namespace

QString savedGamesFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/volpara");
}

QString QtFileDialogs::startFolder() {
    if (folder_.isEmpty()) {
        folder_ = savedGamesFolder();
        QDir().mkpath(folder_);
    }
    return folder_;
}

void QtFileDialogs::remember(const QString& file) {
    folder_ = QFileInfo(file).absolutePath();
}

std::optional<std::string> QtFileDialogs::openFile() {
    if (nextOpen_) {
        std::optional<std::string> path = std::move(nextOpen_);
        nextOpen_.reset();
        return path;
    }
    QFileDialog dialog(owner_, QStringLiteral("Öffnen"), startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Volpara! Savegame (*.vsg)"),
                           QStringLiteral("Alle Dateien (*)"),
                           QStringLiteral("Volpara! Daten (*.vsd)")});
    germanLabels(dialog, QStringLiteral("Ö&ffnen"));
    roomForColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString file = dialog.selectedFiles().front();
    remember(file);
    return file.toStdString();
}

std::optional<std::string> QtFileDialogs::saveFile() {
    QFileDialog dialog(owner_, QStringLiteral("Speichern unter"), startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The question comes from us, in German, after the ".vsg" has been added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Volpara! Savegame (*.vsg)"));
    dialog.setDefaultSuffix(QStringLiteral("vsg"));
    germanLabels(dialog, QStringLiteral("&Speichern"));
    roomForColumns(dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString file = dialog.selectedFiles().front();
        if (QFileInfo::exists(file) && !confirmReplace(owner_, file)) continue;
        remember(file);
        return file.toStdString();
    }
}

}  // namespace volpara
