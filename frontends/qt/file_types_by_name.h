#pragma once

#include <QFileIconProvider>

namespace volpara {

// The file dialogs' icons and "Typ" column, told by a file's name alone. Telling them by the
// contents reads each file the dialog lists, and some never end a read (/proc/kmsg): a dialog
// opened in such a folder, as one is again after a failed save there, would hang the game.
class FileTypesByName : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace volpara
