// The Qt services the core draws and plays through: the surface at every scale, its fonts, and the
// wave files with their end-of-playback report.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeDatabase>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <utility>

#include "frontends/qt/audio/qt_audio_device.h"
#include "frontends/qt/classic_look.h"
#include "frontends/qt/file_types_by_name.h"
#include "frontends/qt/game_dialogs.h"
#include "frontends/qt/lazy_audio_device.h"
#include "frontends/qt/qt_canvas.h"
#include "frontends/qt/sound_files.h"
#include "frontends/qt/toolkit_texts.h"
#include "frontends/qt/window_scale.h"

namespace volpara {

class PlatformTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { applyClassicLook(*qApp); }
    void canvasKeepsWholePixelsAndRestoresExactly_data();
    void canvasKeepsWholePixelsAndRestoresExactly();
    void lookalikeCharactersStayApart_data();
    void lookalikeCharactersStayApart();
    void windowFontScalesInWholePixels();
    void soundsAreFoundInTheirOrder();
    void endOfPlaybackIsReportedOnceFromTheEventLoop();
    void soundWaitsForThePaintedWindowAndIsNeverLost();
    void withoutSoundEveryEffectEndsAtOnce();
    void toolkitTextsAreGerman();
    void fileDialogsNeverReadTheFilesTheyList();
    void classicLinesGrowWithTheScale_data();
    void classicLinesGrowWithTheScale();
    void scrollArrowsAreTriangles_data();
    void scrollArrowsAreTriangles();
    void dialogLinesAreNamedByTheirLabels();
    void windowScalesAreWholeAndFitTheScreen();
};

namespace {

// The drawing of one animation tick and its erase, and an icon on the map.
void drawScene(QtCanvas& canvas, bool erase) {
    canvas.drawPicture(pictureMap1, 0, 0, false);
    canvas.drawPicture(pictureBrewery, 189, 286, true);
    // The mask goes first: And clears the icon's shape out of the map, and Or then puts the
    // picture into the cleared place. In the other order the mask would cut away the picture just
    // drawn.
    canvas.drawPicturePart(12 + maskOffset, Rect{0, 0, 25, 25}, 160, 284, RasterOp::And);
    canvas.drawPicturePart(12, Rect{0, 0, 25, 25}, 160, 284, RasterOp::Or);
    // The Rect gives corners, not a size: 186 - 160 and 310 - 284 make 26 by 26 pixels, one more
    // each way than the icon's 25, so the erase covers it whole.
    if (erase)
        canvas.drawPicturePart(pictureMap1, Rect{160, 284, 186, 310}, 160, 284, RasterOp::Copy);
}

}  // namespace

void PlatformTest::canvasKeepsWholePixelsAndRestoresExactly_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void PlatformTest::canvasKeepsWholePixelsAndRestoresExactly() {
    QFETCH(int, scale);
    // In RGB32 a pixel reads back fully opaque, the same form qRgb produces, so colours can be
    // compared as plain numbers.
    const QImage map = QImage(picturePath(pictureMap1)).convertToFormat(QImage::Format_RGB32);
    const QImage brewery =
        QImage(picturePath(pictureBrewery)).convertToFormat(QImage::Format_RGB32);
    // A picture that failed to load has no rows, and the loop over the brewery would then pass
    // without checking anything.
    QVERIFY(!map.isNull() && !brewery.isNull());

    QtCanvas canvas(scale);
    QCOMPARE(canvas.surface().size(), QSize(800 * scale, 560 * scale));
    drawScene(canvas, false);
    const QImage& s = canvas.surface();
    // Reads the middle of a logical pixel's block. At scale 3, x = 189 gives 567 + 1 = 568, the
    // centre of columns 567 to 569.
    auto at = [&](int x, int y) { return s.pixel(x * scale + scale / 2, y * scale + scale / 2); };

    // Every logical pixel is a block of one colour, and white of an icon lets the map through.
    const QImage blocks = s.scaled(800, 560, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .scaled(s.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Shrinking keeps one pixel out of each block and enlarging repeats it, so the result equals
    // the surface only if no block mixes colours. At scale 1 this holds trivially.
    QCOMPARE(blocks, s);
    for (int y = 0; y < brewery.height(); ++y) {
        for (int x = 0; x < brewery.width(); ++x) {
            const bool white = brewery.pixel(x, y) == qRgb(255, 255, 255);
            // Any pixel of the brewery that is not pure white is expected as black, whatever its
            // own colour is in the file.
            QCOMPARE(at(189 + x, 286 + y), white ? map.pixel(189 + x, 286 + y) : qRgb(0, 0, 0));
        }
    }
    // The icon must have changed the map here. Otherwise the erase checked below would have
    // nothing to undo and would prove nothing.
    QVERIFY(s.copy(160 * scale, 284 * scale, 25 * scale, 25 * scale) !=
            map.copy(160, 284, 25, 25).scaled(25 * scale, 25 * scale));

    // The erase copies the map back over the picture, pixel for pixel.
    QtCanvas erased(scale);
    drawScene(erased, true);
    // The bounds are those of the erased Rect, 26 rows and 26 columns, so the strip beyond the
    // icon is checked too.
    for (int y = 284; y < 310; ++y) {
        for (int x = 160; x < 186; ++x) {
            QCOMPARE(erased.surface().pixel(x * scale, y * scale), map.pixel(x, y));
        }
    }
}

void PlatformTest::lookalikeCharactersStayApart_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    // The listings are columns of figures: an 8 drawn like a B makes "36987 Dollar" a riddle.
    for (const auto& [name, font] :
         {std::pair{"window", windowFont()}, {"listing", fixedPitchFont()}}) {
        // Three pairs for each of two fonts make six rows, named like "window 8 B", so a failure
        // tells which font confuses which characters.
        QTest::addRow("%s 8 B", name) << font << "8"
                                      << "B";
        QTest::addRow("%s 0 O", name) << font << "0"
                                      << "O";
        QTest::addRow("%s 1 l", name) << font << "1"
                                      << "l";
    }
}

void PlatformTest::lookalikeCharactersStayApart() {
    QFETCH(QFont, font);
    QFETCH(QString, one);
    QFETCH(QString, other);
    const auto painted = [&](const QString& text) {
        const QFontMetrics metrics(font);
        // The size comes from the font and not from the text. Both images are therefore equally
        // large, and a difference can only lie in the painted pixels.
        QImage image(metrics.maxWidth() + 2, metrics.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        // The point given to drawText lies on the baseline, so going down by the ascent keeps the
        // letter inside the image.
        p.drawText(QPoint(1, metrics.ascent()), text);
        return image;
    };
    QVERIFY(painted(one) != painted(other));
}

void PlatformTest::windowFontScalesInWholePixels() {
    // On a scaled window every pixel of a letter becomes a block, on the canvas (which scales
    // its painter) and in the widgets (which paint at the screen's ratio) alike. A font that is
    // only a bitmap keeps its one size there and strews its letters apart.
    const QFont font = windowFont();
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.height(), 13);
    const QString text = QStringLiteral("Transportiere 8B 0O 1l Brauereien ÄÖÜäöüß");
    // Paints the same text at the same logical coordinates in two ways: through a scaled painter
    // as the canvas does, or through the image's pixel ratio as widgets do.
    const auto painted = [&](int scale, bool byRatio) {
        QImage image(metrics.horizontalAdvance(text) * scale, metrics.height() * scale,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        if (byRatio) image.setDevicePixelRatio(scale);
        QPainter p(&image);
        if (!byRatio) p.scale(scale, scale);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(0, metrics.ascent()), text);
        p.end();
        // The ratio has done its work once the painter has ended. The result is handed back as
        // plain pixels, like the enlarged image it is compared with.
        image.setDevicePixelRatio(1);
        return image;
    };
    const QImage single = painted(1, false);
    for (int scale = 2; scale <= 4; ++scale) {
        // The model is the unscaled text with each pixel repeated. Smoothed edges, or letters
        // shaped or spaced anew for the larger size, would differ from it.
        const QImage blocks =
            single.scaled(single.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(painted(scale, false), blocks);
        QCOMPARE(painted(scale, true), blocks);
    }
}

void PlatformTest::soundsAreFoundInTheirOrder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that look up sounds later.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Without a copy in the current directory or an installed one, the built-in copy plays.
    if (!QFile::exists(VOLPARA_DATA_DIR "/sounds/sound05.wav"))
        QCOMPARE(findSound("sound05.wav"), QUrl("qrc:/sounds/sound05.wav"));
    // The temporary directory is now the current one, so this copy has to win over the built-in
    // sound that it was made from.
    QVERIFY(QFile::copy(":/sounds/sound05.wav", dir.filePath("sound05.wav")));
    QCOMPARE(findSound("sound05.wav"), QUrl::fromLocalFile(dir.filePath("sound05.wav")));
    // A sound that is found nowhere yields an empty URL, not an error.
    QCOMPARE(findSound("sound12.wav"), QUrl());
    QDir::setCurrent(before);
}

void PlatformTest::endOfPlaybackIsReportedOnceFromTheEventLoop() {
    int ends = 0;
    QtAudioDevice audio([&] { ++ends; });
    // Handle 0 means that nothing was opened; an empty URL gives it.
    QCOMPARE(audio.open(""), 0u);
    const auto url = [](const char* name) { return findSound(name).toString().toStdString(); };

    // The first sound is played, stopped and closed before the event loop gets a turn. Its handle
    // must not be given out again to the second.
    const std::uint32_t first = audio.open(url("sound01.wav"));
    QVERIFY(first != 0);
    audio.play(first);
    audio.stop(first);
    audio.close(first);
    const std::uint32_t second = audio.open(url("sound02.wav"));
    QVERIFY(second != 0 && second != first);
    audio.play(second);
    QCOMPARE(ends, 0);  // never from inside the game's own call
    // Waiting here runs the event loop, which is what lets the reports through.
    QTRY_COMPARE(ends, 1);
    audio.stop(second);
    // The repeated stop must not count again: both calls together take the count from 1 to 2.
    audio.stop(second);
    QTRY_COMPARE(ends, 2);
    audio.close(second);
    // Gives a late or doubled report time to arrive before the count is checked once more.
    QTest::qWait(50);
    QCOMPARE(ends, 2);
    QCOMPARE(audio.openDevices(), std::size_t{0});
}

namespace {

// A backend that writes down what reaches it and ends nothing by itself.
struct RecordingAudio final : AudioDevice {
    // The list is borrowed from the test, which has to keep it alive as long as this backend.
    QStringList* calls;
    // Raised before use, so the first sound opened is 101 and the second 102. These numbers show
    // up in the expected logs.
    std::uint32_t next = 100;
    explicit RecordingAudio(QStringList* log) : calls(log) {}
    std::uint32_t open(const std::string& url) override {
        *calls << QStringLiteral("open %1").arg(QUrl(QString::fromStdString(url)).fileName());
        return ++next;
    }
    void play(std::uint32_t id) override { *calls << QStringLiteral("play %1").arg(id); }
    void stop(std::uint32_t id) override { *calls << QStringLiteral("stop %1").arg(id); }
    void close(std::uint32_t id) override { *calls << QStringLiteral("close %1").arg(id); }
};

}  // namespace

// Follows the device through two phases: while it waits, requests are held back and the backend
// does not exist; after the window's first paint, what is still wanted is passed on and later
// calls go directly.
void PlatformTest::soundWaitsForThePaintedWindowAndIsNeverLost() {
    QStringList calls;
    int ends = 0;
    LazyAudioDevice audio([&] { ++ends; },
                          [&](std::function<void()>, std::string&) {
                              // Logging the creation itself shows when the backend is made, and
                              // that it comes before any sound is opened.
                              calls << QStringLiteral("backend");
                              return std::make_unique<RecordingAudio>(&calls);
                          });
    QWidget window;
    window.resize(40, 30);
    audio.startAfterFirstPaintOf(&window);

    // The start-up sound, asked for before the window is there, and one stopped meanwhile.
    QCOMPARE(audio.open("sound12.wav"), 0u);
    const std::uint32_t title = audio.open("sound01.wav");
    const std::uint32_t cut = audio.open("sound02.wav");
    QVERIFY(title != 0 && cut != 0 && title != cut);
    audio.play(title);
    audio.play(cut);
    audio.stop(cut);
    QCOMPARE(ends, 0);  // never from inside the game's own call
    // The sound stopped while waiting still owes its end report, although no backend ever played
    // it. The title sound is still pending and reports nothing.
    QTRY_COMPARE(ends, 1);
    audio.close(cut);
    QCOMPARE(calls, QStringList());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(audio.started());
    // Only the title sound is carried over; the stopped one leaves no trace. The 101 is the
    // backend's handle.
    QCOMPARE(calls, QStringList({"backend", "open sound01.wav", "play 101"}));

    // Once there, everything goes straight through.
    audio.stop(title);
    audio.close(title);
    const std::uint32_t later = audio.open("sound03.wav");
    audio.play(later);
    // Skips the three entries checked above.
    QCOMPARE(calls.mid(3), QStringList({"stop 101", "close 101", "open sound03.wav", "play 102"}));
    // Stopping the title adds no end here: once a backend exists the report is its business, and
    // this one never sends any.
    QCOMPARE(ends, 1);
}

void PlatformTest::withoutSoundEveryEffectEndsAtOnce() {
    int ends = 0;
    // The factory returns no backend, only a reason, which stands for a machine without sound
    // output.
    LazyAudioDevice audio([&] { ++ends; },
                          [](std::function<void()>, std::string& reason) {
                              reason = "kein Tonausgabegerät gefunden";
                              return std::unique_ptr<AudioDevice>();
                          });
    const std::uint32_t waiting = audio.open("sound01.wav");
    audio.play(waiting);
    // Starts directly instead of waiting for a window. The pending play then has to end, but
    // through the event loop, so the count is still 0 right after the call.
    audio.start();
    QCOMPARE(ends, 0);
    QTRY_COMPARE(ends, 1);
    for (const char* name : {"sound02.wav", "sound03.wav"}) {
        // Handles stay valid without a backend, so callers need no special case. Each play counts
        // one end even though stop and close follow at once: 1 + 2 = 3.
        const std::uint32_t id = audio.open(name);
        QVERIFY(id != 0);
        audio.play(id);
        audio.stop(id);
        audio.close(id);
    }
    QTRY_COMPARE(ends, 3);
    QTest::qWait(20);
    QCOMPARE(ends, 3);
}

void PlatformTest::toolkitTextsAreGerman() {
    QVERIFY(installToolkitTexts());
    // The headings of the file dialogs' list, as the player sees them.
    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList headings;
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            headings << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(headings, QStringList({"Name", "Größe", "Typ", "Änderungsdatum"}));
    // The type of a file nobody registered, as the dialogs name it. Not a ".vsg": where the
    // game is installed, its own package registers that one.
    QTemporaryDir dir;
    QFile game(dir.filePath(QStringLiteral("spiel.volpara-test-ohne-typ")));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.close();
    QCOMPARE(FileTypesByName().type(QFileInfo(game.fileName())), QStringLiteral("unbekannt"));

    // The context menu of an edit field.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    for (const char* entry : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen"})
        QVERIFY2(entries.contains(QString::fromUtf8(entry)), entry);
}

void PlatformTest::fileDialogsNeverReadTheFilesTheyList() {
    // A file whose contents say PDF and whose name says nothing: only a read can tell it.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bericht")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n");
    file.close();
    const QFileInfo info(file.fileName());
    // Makes sure the bait works: Qt's usual lookup does read the contents and recognises a PDF.
    // Without this the comparison below would prove nothing.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(info).name(), QStringLiteral("application/pdf"));

    const FileTypesByName types;
    const QString byContents = QMimeDatabase().mimeTypeForFile(info).comment();
    QVERIFY(!types.type(info).isEmpty());
    QVERIFY2(types.type(info) != byContents, qPrintable(types.type(info)));
    // Folders are left to Qt's own description, since naming them needs no look into a file.
    QCOMPARE(types.type(QFileInfo(dir.path())), QFileIconProvider().type(QFileInfo(dir.path())));
}

void PlatformTest::classicLinesGrowWithTheScale_data() {
    QTest::addColumn<QString>("element");
    // The names also steer the drawing: the test looks for words such as "button" and "default" in
    // them, so a renamed row may draw something else.
    for (const char* element : {"button", "default button with focus", "bevel", "list frame",
                                "edit", "check box", "focus rectangle"})
        QTest::newRow(element) << element;
}

void PlatformTest::classicLinesGrowWithTheScale() {
    // Each element as the widgets ask the style for it; a window scaled by N paints on a
    // device of N pixels a pixel, as these pictures are.
    QFETCH(QString, element);
    QWidget owner;
    QStyle* style = owner.style();
    const QRect area(0, 0, 75, 25);
    const auto draw = [&](QPainter& p) {
        // "default button with focus" contains "button" as well and comes through here; the inner
        // checks then add its extra features.
        if (element.contains("button") || element == "check box") {
            QStyleOptionButton button;
            button.initFrom(&owner);
            button.rect = area;
            button.text = element == "check box" ? "Ereignisse" : "Abbrechen";
            if (element.contains("default")) {
                button.features |= QStyleOptionButton::DefaultButton;
                button.state |= QStyle::State_HasFocus;
            }
            if (element == "check box") button.state |= QStyle::State_On;
            style->drawControl(element == "check box" ? QStyle::CE_CheckBox : QStyle::CE_PushButton,
                               &button, &p, &owner);
        } else if (element == "focus rectangle") {
            QStyleOptionFocusRect focus;
            focus.initFrom(&owner);
            // Three pixels in on each side, which leaves 69 by 19 of the 75 by 25 area.
            focus.rect = area.adjusted(3, 3, -3, -3);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, &owner);
        } else {
            // Takes the remaining rows: bevel, list frame and edit. A name that no check knows
            // would end up here as a sunken frame two pixels wide.
            QStyleOptionFrame frame;
            frame.initFrom(&owner);
            frame.rect = area;
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = element == "bevel" ? 1 : 2;
            frame.frameShape = element == "bevel" ? QFrame::Box : QFrame::StyledPanel;
            if (element == "edit")
                style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, &owner);
            else
                style->drawControl(QStyle::CE_ShapedFrame, &frame, &p, &owner);
        }
    };
    const auto painted = [&](int scale) {
        QImage image(area.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        // A new QImage holds undefined pixels, so without the fill two pictures could differ where
        // nothing was drawn.
        image.fill(buttonFaceColor);
        QPainter p(&image);
        p.setFont(windowFont());
        draw(p);
        p.end();
        image.setDevicePixelRatio(1);
        return image;
    };
    const QImage single = painted(1);
    QImage blank(single.size(), single.format());
    blank.fill(buttonFaceColor);
    // An element that draws nothing would match itself at every scale, so it has to leave a mark
    // first.
    QVERIFY(single != blank);
    for (int scale = 2; scale <= 3; ++scale) {
        // A line one pixel wide must become exactly two or three wide; a style that keeps
        // hairlines on a finer device fails here.
        QCOMPARE(painted(scale), single.scaled(single.size() * scale, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation));
    }
}

void PlatformTest::scrollArrowsAreTriangles_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("rows");
    // The lists of the strip: two entries high (the goods of a new order), and four.
    QTest::newRow("goods list") << 21 << QList<int>{1, 3, 5};
    QTest::newRow("city list") << 45 << QList<int>{1, 3, 5, 7};
}

void PlatformTest::scrollArrowsAreTriangles() {
    QFETCH(int, height);
    QFETCH(QList<int>, rows);
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 10);
    bar.resize(bar.sizeHint().width(), height);
    for (int scale = 1; scale <= 3; ++scale) {
        QImage image(bar.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        bar.render(&image);
        image.setDevicePixelRatio(1);
        // The black pixels of each line inside the bevels, the upper button's from the top and
        // the lower's from the bottom: each arrow points away from the middle.
        for (const bool upper : {true, false}) {
            QList<int> widths;
            // The buttons are square, or share a list too low for two squares.
            const int button = std::min(bar.width(), height / 2) * scale;
            for (int line = 2 * scale; line < button - 2 * scale; ++line) {
                const int y = upper ? line : image.height() - 1 - line;
                int black = 0;
                const int inside = image.width() - 4 * scale;
                for (int x = 2 * scale; x < 2 * scale + inside; ++x)
                    black += image.pixel(x, y) == qRgb(0, 0, 0);
                // A whole black line is the edge between the buttons and the track.
                if (black > 0 && black < inside) widths << black / scale;
            }
            QList<int> expected;
            for (int row : rows)
                expected.append(QList<int>(scale, row));
            QCOMPARE(widths, expected);
        }
    }
}

// A screen reader names each line of a dialog by the label beside or above it: the label of
// its own row, not the nearest text of the row above, and the column's heading in a table.
void PlatformTest::dialogLinesAreNamedByTheirLabels() {
    auto names = [](const QDialog& dialog) {
        QStringList names;
        for (const QLineEdit* line : dialog.findChildren<QLineEdit*>())
            names << line->accessibleName();
        return names;
    };
    const NewGameDialog newGame(nullptr);
    QCOMPARE(names(newGame), (QStringList{"Name für Spieler eins", "Name für Spieler zwei"}));
    const InfoBox highScores(nullptr, highScoreDialogLayout);
    QCOMPARE(names(highScores), (QStringList{"Halbinsel", "Inseln", "Festland"}));
    const InfoBox standings(nullptr, standingsDialogLayout);
    const QStringList columns = names(standings);
    QCOMPARE(columns.mid(0, 4),
             (QStringList{"Ihre Firma", "Bester Konkurrent", "Marken", "Marken"}));
    QCOMPARE(columns.last(), QStringLiteral("Anteil"));
}

// The window starts at the largest whole scale the screen has room for, frame and menu bar
// included, and a player who resizes it gets the nearest whole scale, never 0 nor more than
// the screen takes.
void PlatformTest::windowScalesAreWholeAndFitTheScreen() {
    const struct {
        QSize available;
        int scale;
    } screens[] = {
        {{640, 480}, 1},   {{1280, 1024}, 1}, {{1920, 1080}, 1},
        {{2560, 1440}, 2}, {{3840, 2160}, 3}, {{5120, 2880}, 4},
    };
    for (const auto& screen : screens)
        QCOMPARE(largestFittingScale(screen.available), screen.scale);
    const struct {
        QSize client;
        int largest;
        int scale;
    } sizes[] = {
        {{800, 520}, 4, 1},   {{1600, 1040}, 4, 2}, {{1199, 779}, 4, 1}, {{1200, 780}, 4, 2},
        {{3000, 2000}, 3, 3}, {{2400, 600}, 4, 1},  {{100, 100}, 4, 1},  {{3200, 2080}, 0, 1},
    };
    for (const auto& size : sizes)
        QCOMPARE(scaleForClientSize(size.client, size.largest), size.scale);
}

}  // namespace volpara

// Supplies main with the QApplication that the widgets and fonts need. The moc output is included
// below because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(volpara::PlatformTest)

#include "test_platform.moc"
