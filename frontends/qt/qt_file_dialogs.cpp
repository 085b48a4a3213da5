#include "frontends/qt/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/file_types_by_name.h"
#include "frontends/qt/qt_dialogs.h"
#include "frontends/qt/qt_text.h"
#include "ui/box_texts.h"
#include "ui/save_as.h"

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
    // Nor does it leave the places on the left room for their names ("Com...").
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        const int room = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                         places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        splitter->setSizes({room, dialog.width() - room});
    }
}

// The game's captions, labels and type list, in its language also where Qt has its own.
void gameTexts(QFileDialog& dialog, const FileDialogTexts& texts) {
    dialog.setWindowTitle(translated(texts.caption));
    QStringList filters;
    for (const FileFilter& filter : texts.filters)
        filters << QStringLiteral("%1 (%2)").arg(translated(filter.name),
                                                 toQString(filter.pattern));
    dialog.setNameFilters(filters);
    dialog.setLabelText(QFileDialog::LookIn, translated(lookInLabel));
    dialog.setLabelText(QFileDialog::FileName, translated(fileNameLabel));
    dialog.setLabelText(QFileDialog::FileType, translated(fileTypeLabel));
    dialog.setLabelText(QFileDialog::Accept, translated(texts.acceptCaption));
    dialog.setLabelText(QFileDialog::Reject, translated(cancelCaption));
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
    // A start folder that is gone would be taken for the name of a file in the folder above.
    QString folder = folder_;
    while (!QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        if (above == folder) break;
        folder = above;
    }
    return folder;
}

void QtFileDialogs::remember(const QString& file, bool saving) {
    folder_ = QFileInfo(file).absolutePath();
    if (saving) savedName_ = QFileInfo(file).fileName();
}

std::optional<std::string> QtFileDialogs::openFile() {
    if (nextOpen_) {
        std::optional<std::string> path = std::move(nextOpen_);
        nextOpen_.reset();
        return path;
    }
    return choose(false);
}

std::optional<std::string> QtFileDialogs::saveFile() {
    return choose(true);
}

std::optional<std::string> QtFileDialogs::choose(bool saving) {
    FileTypesByName types;  // outlives the dialog, which only borrows it
    QFileDialog dialog(owner_, QString(), startFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&types);
    if (saving) {
        // The ".vsg" and the question before replacing are the game's, as in every front-end.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // After a failed write the dialog comes back with the name the player gave.
        if (!savedName_.isEmpty()) dialog.selectFile(savedName_);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    gameTexts(dialog, saving ? saveFileDialogTexts : openFileDialogTexts);
    roomForColumns(dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        std::optional<std::string> file = dialog.selectedFiles().front().toStdString();
        if (saving)
            file = saveAsTarget(
                *file, [this](const std::string& caption, const std::string& question) {
                    return askYesNo(owner_, QMessageBox::Warning, QString::fromStdString(caption),
                                    QString::fromStdString(question), false);
                });
        if (!file) continue;
        remember(QString::fromStdString(*file), saving);
        return file;
    }
}

}  // namespace volpara
