#include "frontends/qt/classic_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QResource>
#include <QStyleFactory>
#include <QWidget>

#include "actions/controls.h"
#include "frontends/qt/whole_pixel_style.h"

namespace volpara {

namespace {

QString sansFamily = QStringLiteral("Volpara Sans");
const QString monoFamily = QStringLiteral("Liberation Mono");

QString registerFont(const QString& resource, const QString& fallback) {
    // Straight from the program's own data: a copy would double the memory the fonts take.
    const QResource file(resource);
    const int id = file.isValid() && file.compressionAlgorithm() == QResource::NoCompression
                       ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                             reinterpret_cast<const char*>(file.data()), int(file.size())))
                       : QFontDatabase::addApplicationFont(resource);
    if (id < 0) return fallback;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.front();
}

QFont pixelFont(const QString& family, QFont::HintingPreference hinting) {
    QFont font(family);
    font.setPixelSize(11);
    // The designed font was a bitmap font: crisp pixels, no grey fringes.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(hinting);
    return font;
}

QPalette classicPalette() {
    const QColor face = buttonFaceColor;
    QPalette p(Qt::black, face, Qt::white, QColor(0x80, 0x80, 0x80), QColor(0xa0, 0xa0, 0xa0),
               Qt::black, Qt::white, Qt::white, face);
    p.setColor(QPalette::Midlight, QColor(0xdf, 0xdf, 0xdf));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    return p;
}

}  // namespace

void applyClassicLook(QApplication& app) {
    sansFamily = registerFont(QStringLiteral(":/fonts/VolparaSans-Regular.ttf"), sansFamily);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(new WholePixelStyle(style));
    app.setPalette(classicPalette());
    app.setFont(windowFont());
}

QFont windowFont() {
    // Its outlines are squares on the pixel grid: unhinted they give exactly the designed
    // bitmap font's pixels, and on a scaled window whole blocks of them.
    return pixelFont(sansFamily, QFont::PreferNoHinting);
}

QFont fixedPitchFont() {
    // Unhinted, this font's 8 comes out as a B at 11 pixels ("369B7 Dollar"); hinting only the
    // heights keeps its advances, so the columns of the listings stay where they were.
    // Registered when first needed: only the listings use it, and not before a game.
    static const QString family =
        registerFont(QStringLiteral(":/fonts/LiberationMono-Regular.ttf"), monoFamily);
    return pixelFont(family, QFont::PreferVerticalHinting);
}

void keepOnTop(QWidget& box) {
    // A dialog that chose its title bar keeps its choice of a close box; minimise and maximise
    // buttons it never has.
    const Qt::WindowFlags before = box.windowFlags();
    const bool closeBox =
        !before.testFlag(Qt::CustomizeWindowHint) || before.testFlag(Qt::WindowCloseButtonHint);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
    if (closeBox) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    box.setWindowFlags(flags);
}

QFont fontNamed(std::string_view name) {
    return name == fontFixedPitch ? fixedPitchFont() : windowFont();
}

}  // namespace volpara
