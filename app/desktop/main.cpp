// The desktop program: the game in its window.

#include <QApplication>
#include <QUrl>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/join_link.h"
#include "frontends/qt/qt_help_viewer.h"
#include "frontends/qt/toolkit_texts.h"
#include "frontends/qt/window_scale.h"
#include "state/language.h"

using volpara::N_;
using volpara::tr;

namespace {

constexpr const char* usage =
    N_("Aufruf: volpara [OPTION]... [SPIELSTAND.vsg | LINK]\n"
       "VOLPARA! - das Brauerei-Wirtschaftsspiel für ein oder zwei Spieler.\n"
       "\n"
       "  SPIELSTAND.vsg  lädt diesen Spielstand beim Start\n"
       "  LINK, --join LINK\n"
       "                  spielt das Netzspiel dieses Links mit\n"
       "                  (https://…/#game=…&seat=…&secret=…)\n"
       "  --scale N       vergrößert das ganze Fenster um den Faktor N (1 bis 4);\n"
       "                  ohne: so groß, wie es auf den Bildschirm passt\n"
       "  --lang SPRACHE  de oder en; ohne: die Sprache des Desktops\n"
       "  --help          zeigt diese Hilfe und beendet das Programm\n"
       "  --version       zeigt die Version und beendet das Programm\n"
       "\n"
       "Spielernamen und Bestenliste: $XDG_CONFIG_HOME/volpara/volpara!.ini\n"
       "(anders mit VOLPARA_SETTINGS). Spielstände: $XDG_DATA_HOME/volpara/.\n");

constexpr const char* licence =
    N_("Lizenz: GPL-3.0-or-later, die GNU General Public License Version 3 oder neuer\n"
       "<https://www.gnu.org/licenses/gpl-3.0.html>. Dies ist freie Software: Sie dürfen sie\n"
       "verändern und weitergeben. Es gibt keine Garantie, soweit das Gesetz es zulässt.\n");

constexpr const char* noDisplay =
    N_("volpara: Das Desktop-Programm braucht eine grafische Anzeige (X11 oder Wayland),\n"
       "hier ist keine (DISPLAY und WAYLAND_DISPLAY sind leer). Ohne Anzeige spielt\n"
       "volpara-cli das Spiel nach einem Skript; mehr mit 'volpara-cli --help'.\n");

constexpr const char* notALink =
    N_("--join erwartet den Link zu einem Netzspiel (https://…/#game=…&seat=…&secret=…)");

struct Options {
    int scale = 0;
    std::string file;
    std::optional<volpara::JoinLink> join;
    // Arguments left to Qt (-platform, -style, ...).
    std::vector<char*> qtArguments;
    std::string platform;  // -platform NAME
};

// Without a display the window system's own plug-ins fail with a hint to reinstall; say what
// is missing instead. Other platforms (offscreen, vnc, ...) are Qt's to judge.
bool displayMissing(const Options& options) {
    const std::string platform = !options.platform.empty()
                                     ? options.platform
                                     : qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const bool windowSystem =
        platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
    return windowSystem && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int fail(const char* what, const char* argument) {
    std::fprintf(stderr, tr("volpara: %s: %s\nMehr mit 'volpara --help'.\n"), tr(what), argument);
    return 2;
}

// A link carries its seat's secret, which is never repeated back; only its server is.
int failLink(const char* link) {
    const QString text = QString::fromLocal8Bit(link);
    const QUrl url(text.trimmed());
    const std::string server =
        url.isValid() && !url.host().isEmpty()
            ? url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery | QUrl::RemoveUserInfo)
                  .toString()
                  .toStdString()
            : std::string("…");
    return fail(notALink, server.c_str());
}

// The game or the link the program was started with: one of them, once.
int takeStart(std::string_view arg, Options& options, bool mayBeLink = true) {
    if (!options.file.empty() || options.join)
        return fail(N_("nur ein Spielstand oder ein Link kann geöffnet werden"),
                    std::string(arg).c_str());
    const QString text = QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size()));
    if (mayBeLink && volpara::looksLikeLink(text)) {
        options.join = volpara::parseJoinLink(text);
        return options.join ? -1 : failLink(std::string(arg).c_str());
    }
    // A launcher passes a file from the desktop entry's %u as a file: URL.
    const QUrl url(text);
    if (mayBeLink && url.isLocalFile()) {
        options.file = url.toLocalFile().toLocal8Bit().toStdString();
        return -1;
    }
    options.file = std::string(arg);
    return -1;
}

// -1 to go on, else the exit code.
int parse(int argc, char** argv, Options& options) {
    options.qtArguments.push_back(argv[0]);
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!onlyFiles && (arg == "--help" || arg == "-h")) {
            std::fputs(tr(usage), stdout);
            return 0;
        }
        if (!onlyFiles && (arg == "--version" || arg == "-v")) {
            std::printf("volpara %s\n%s", VOLPARA_VERSION, tr(licence));
            return 0;
        }
        if (!onlyFiles && (arg == "--lang" || arg.starts_with("--lang="))) {
            // Chosen already, before anything was written; here it is only skipped.
            if (arg == "--lang") ++i;
            continue;
        }
        if (!onlyFiles && (arg == "--scale" || arg.starts_with("--scale="))) {
            const char* value = arg == "--scale" ? (i + 1 < argc ? argv[++i] : "") : argv[i] + 8;
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (*value == '\0' || *end != '\0' || n < 1 || n > 4)
                return fail(N_("--scale erwartet eine Zahl von 1 bis 4"), value);
            options.scale = static_cast<int>(n);
        } else if (!onlyFiles && (arg == "--join" || arg.starts_with("--join="))) {
            if (arg == "--join" && i + 1 >= argc) return fail(notALink, "…");
            const char* value = arg == "--join" ? argv[++i] : argv[i] + 7;
            if (!volpara::looksLikeLink(QString::fromLocal8Bit(value))) return failLink(value);
            if (const int code = takeStart(value, options); code >= 0) return code;
        } else if (!onlyFiles && arg == "--") {
            onlyFiles = true;
        } else if (!onlyFiles && arg.starts_with("--")) {
            return fail(N_("unbekannte Option"), argv[i]);
        } else if (!onlyFiles && arg.starts_with("-") && arg.size() > 1) {
            // A toolkit option such as -platform takes the next argument with it.
            options.qtArguments.push_back(argv[i]);
            if ((arg == "-platform" || arg == "-style" || arg == "-display") && i + 1 < argc) {
                options.qtArguments.push_back(argv[++i]);
                if (arg == "-platform") options.platform = argv[i];
            }
        } else if (const int code = takeStart(arg, options, !onlyFiles); code >= 0) {
            return code;
        }
    }
    options.qtArguments.push_back(nullptr);
    return -1;
}

// The desktop's language unless --lang names one; before --help, so that it speaks it too.
// False with the message written when --lang names a language there is no catalogue for.
bool chooseLanguage(int argc, char** argv) {
    volpara::setLanguage(volpara::languageFromEnvironment([](std::string_view name) {
        const char* value = std::getenv(std::string(name).c_str());
        return std::string(value ? value : "");
    }));
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg != "--lang" && !arg.starts_with("--lang=")) continue;
        const char* code = arg == "--lang" ? (i + 1 < argc ? argv[i + 1] : "") : argv[i] + 7;
        if (!volpara::setLanguage(code)) {
            fail(N_("--lang erwartet de oder en"), code);
            return false;
        }
        if (arg == "--lang") ++i;
    }
    return true;
}

// The scale asked for, or the largest that fits the screen; 0 leaves it to the toolkit. A
// scale chosen before in QT_SCALE_FACTOR is the player's own. `largest` is what the screen
// allows, 0 when that is not ours to judge.
int fittingScale(const Options& options, int& largest) {
    largest = 0;
    if (options.scale == 0 && !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) return 0;
    const QSize available = volpara::availableScreenArea(options.qtArguments);
    if (available.isEmpty()) return options.scale;
    largest = volpara::largestFittingScale(available);
    if (options.scale == 0) return largest;
    if (options.scale <= largest) return options.scale;
    std::fprintf(stderr,
                 tr("volpara: --scale %d passt nicht auf den Bildschirm (%d × %d), das "
                    "Fenster nimmt %d.\n"),
                 options.scale, available.width(), available.height(), largest);
    return largest;
}

// What one showing of the window leaves for the next: none when the player closed it, else the
// game and the scale the player resized the window to.
struct Rescaled {
    int scale = 0;
    std::optional<volpara::WindowHandOver> game;
    QString focus;                          // the object name of the control the player was in
    std::optional<volpara::JoinLink> join;  // the network game's seat, taken again
    QUrl help;                              // the help page the player had open
};

// The window at `scale`, with its own application: the toolkit takes its scale only as an
// application starts.
int showWindow(const Options& options, int scale, int largest, Rescaled& carried) {
    if (scale > 0) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));

    // The toolkit takes its own options out of the list it is given.
    std::vector<char*> arguments = options.qtArguments;
    int qtArgc = static_cast<int>(arguments.size()) - 1;
    QApplication app(qtArgc, arguments.data());
    QApplication::setApplicationName(QStringLiteral("volpara"));
    QApplication::setApplicationVersion(QStringLiteral(VOLPARA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VOLPARA_APP_ID));
    // Qt adopts the user's locale on start-up; the game's texts always write "1.25", never "1,25".
    std::setlocale(LC_NUMERIC, "C");

    volpara::installToolkitTexts();

    volpara::applyClassicLook(app);

    const std::optional<volpara::WindowHandOver> from = std::move(carried.game);
    const QString focus = carried.focus;
    const std::optional<volpara::JoinLink> join = from ? carried.join : options.join;
    const QUrl help = carried.help;
    carried = {};
    volpara::GameWindow window(static_cast<std::uint32_t>(std::time(nullptr)), 0,
                               volpara::GameWindow::Ticks::Clock, from ? &*from : nullptr);
    if (largest > 0) {
        window.setResizeListener([&](QSize device) {
            const int wanted = volpara::scaleForClientSize(device, largest);
            if (wanted == scale || !window.mayHandOver()) return;
            const QWidget* focused = QApplication::focusWidget();
            carried = {wanted, window.handOver(), focused ? focused->objectName() : QString(),
                       window.networkSeat(), window.help().openPage()};
            QCoreApplication::exit(0);
        });
    }
    // A window that takes over keeps the automatic save its forerunner kept.
    if (!from) window.keepAutomaticSaves();
    window.show();
    if (!from && !options.file.empty())
        window.openFile(options.file);
    else if (!from && !join)
        window.offerUnfinishedGame();
    // The new window joins again and takes the game as the server holds it.
    if (join) window.joinGame(*join);
    if (help.isValid()) window.help().showPage(help);
    if (QWidget* control = focus.isEmpty() ? nullptr : window.findChild<QWidget*>(focus);
        control && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (!chooseLanguage(argc, argv)) return 2;
    Options options;
    // --help and --version answer before the toolkit looks for a display.
    if (const int code = parse(argc, argv, options); code >= 0) return code;
    if (displayMissing(options)) {
        std::fputs(tr(noDisplay), stderr);
        return 1;
    }

    // Whole-number ratios keep every pixel of the pictures the same size.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    int largest = 0;
    int scale = fittingScale(options, largest);
    Rescaled carried;
    for (;;) {
        const int code = showWindow(options, scale, largest, carried);
        if (!carried.game) return code;
        scale = carried.scale;
    }
}
