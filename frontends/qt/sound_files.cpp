#include "frontends/qt/sound_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace volpara {

QUrl findSound(const QString& name) {
    // The game names its files without a directory; a name with one is taken as it is.
    if (name.isEmpty()) return {};
    if (name.contains(QLatin1Char('/'))) {
        return QFileInfo::exists(name) ? QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath())
                                       : QUrl();
    }
    const QString folders[] = {
        QDir::currentPath(),
        QCoreApplication::applicationDirPath(),
        QStringLiteral(VOLPARA_DATA_DIR "/sounds"),
        QStringLiteral(VOLPARA_DATA_DIR),
    };
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile()) return QUrl::fromLocalFile(path);
    }
    const QString builtIn = QStringLiteral(":/sounds/") + name;
    if (QFileInfo::exists(builtIn)) return QUrl(QStringLiteral("qrc") + builtIn);
    return {};
}

}  // namespace volpara
