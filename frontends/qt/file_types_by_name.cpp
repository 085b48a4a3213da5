#include "frontends/qt/file_types_by_name.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace volpara {

QIcon FileTypesByName::icon(const QFileInfo& info) const {
    // The icon theme would name a plain file's icon by its contents.
    return info.isFile() ? icon(QAbstractFileIconProvider::File) : QFileIconProvider::icon(info);
}

QString FileTypesByName::type(const QFileInfo& info) const {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace volpara
