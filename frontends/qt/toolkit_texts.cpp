#include "frontends/qt/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace volpara {

QLocale toolkitLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

bool installToolkitTexts() {
    // Lives as long as the application that uses it.
    static QTranslator* texts = nullptr;
    if (texts) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(toolkitLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    texts = translator.release();
    QCoreApplication::installTranslator(texts);
    return true;
}

}  // namespace volpara
