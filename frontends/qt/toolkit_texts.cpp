#include "frontends/qt/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "frontends/qt/qt_text.h"
#include "state/language.h"

namespace volpara {

QLocale toolkitLocale() {
    const std::string_view code = language();
    if (code == sourceLanguage) return QLocale(QLocale::German, QLocale::Germany);
    return QLocale(toQString(code));
}

bool installToolkitTexts() {
    // Outlives the application: a window shown at another scale has an application of its own.
    static QTranslator* texts = nullptr;
    if (!texts) {
        // What Qt words by the locale, such as the file dialogs' names of file types
        // ("unbekannt").
        const QLocale locale = toolkitLocale();
        QLocale::setDefault(locale);
        // Qt's own texts are English to begin with.
        if (locale.language() == QLocale::English) return true;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return false;
        texts = translator.release();
    }
    QCoreApplication::installTranslator(texts);
    return true;
}

}  // namespace volpara
