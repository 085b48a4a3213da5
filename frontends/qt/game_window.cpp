#include "frontends/qt/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/first_paint.h"
#include "frontends/qt/lazy_audio_device.h"
#include "frontends/qt/link_dialog.h"
#include "frontends/qt/map_accessible.h"
#include "frontends/qt/prompt_names.h"
#include "frontends/qt/qt_connection.h"
#include "frontends/qt/qt_dialogs.h"
#include "frontends/qt/qt_file_dialogs.h"
#include "frontends/qt/qt_help_viewer.h"
#include "frontends/qt/qt_text.h"
#include "frontends/qt/qt_timer.h"
#include "online/player_command.h"
#include "state/map_geometry.h"

namespace volpara {

namespace {

constexpr const char* openLinkCaption = N_("&Link öffnen...");

// Zero or less counts as no request and takes the primary screen's pixel ratio, rounded to the
// nearest whole number: 1.25 gives 1, 1.5 gives 2. Without a screen it is 1. An explicit request
// passes unchanged here; QtCanvas limits it to its own range.
int pickScale(int requested) {
    if (requested > 0) return requested;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

QStringList itemsOf(const QListWidget& list) {
    QStringList items;
    items.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// The prompts the strip paints, where they lie in the window font.
std::vector<Prompt> promptsOf(const std::vector<PanelText>& texts) {
    const QFontMetrics metrics(windowFont());
    std::vector<Prompt> prompts;
    prompts.reserve(texts.size());
    for (const PanelText& t : texts) {
        const QString text = QString::fromStdString(t.text).trimmed();
        const int width = metrics.horizontalAdvance(text);
        const int left = t.rightAligned ? t.x - width : t.x;
        prompts.push_back({QRect(left, t.y, width, metrics.height()), text});
    }
    return prompts;
}

// The strip's texts as a reader reads them: a line for each row, its texts from left to right.
std::vector<MapCities::Line> linesOf(std::vector<Prompt> prompts) {
    std::erase_if(prompts, [](const Prompt& p) { return p.text.isEmpty(); });
    std::ranges::sort(prompts, [](const Prompt& a, const Prompt& b) {
        return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
    });
    std::vector<MapCities::Line> lines;
    int row = -1;
    for (const Prompt& p : prompts) {
        if (lines.empty() || p.box.top() != row) {
            lines.push_back({p.text.simplified(), p.box});
            row = p.box.top();
        } else {
            lines.back().text += QStringLiteral(", ") + p.text.simplified();
            lines.back().area |= p.box;
        }
    }
    return lines;
}

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> items = list.selectedItems();
    return items.isEmpty() ? -1 : list.row(items.front());
}

}  // namespace

MapSurface::MapSurface(const QtCanvas& canvas, MouseHandler onMouse, QWidget* parent)
    : QWidget(parent), canvas_(canvas), onMouse_(std::move(onMouse)) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The window may be made larger; nothing in it moves or grows.
    setMinimumSize(sizeHint());
    resize(sizeHint());
}

void MapSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The surface holds whole pixels of the pictures; blending them would blur the pixel art.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect surface(0, 0, QtCanvas::width, QtCanvas::height);
    p.drawImage(surface, canvas_.surface());
    const QRegion beyond = QRegion(rect()) - surface;
    for (const QRect& r : beyond)
        p.fillRect(r, buttonFaceColor);
}

void MapSurface::forward(QMouseEvent* event, bool doubleClick) {
    MouseButton button;
    switch (event->button()) {
        case Qt::LeftButton:
            button = MouseButton::Left;
            break;
        case Qt::RightButton:
            button = MouseButton::Right;
            break;
        case Qt::MiddleButton:
            button = MouseButton::Middle;
            break;
        default:
            return;
    }
    const QPoint at = event->position().toPoint();
    if (onMouse_) onMouse_(button, doubleClick, at.x(), at.y());
}

void MapSurface::mousePressEvent(QMouseEvent* event) {
    forward(event, false);
}

// Qt delivers a double click as a normal press followed by this event in place of the second
// press, so the handler is called first with false, then with true.
void MapSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    forward(event, true);
}

GameWindow::GameWindow(std::uint32_t seed, int surfaceScale, Ticks ticks,
                       const WindowHandOver* from)
    : canvas_(pickScale(surfaceScale)) {
    setObjectName(QStringLiteral("Form1Window"));
    dialogs_ = std::make_unique<QtDialogs>(this);
    boxes_ = std::make_unique<online::BoxGate>(*dialogs_);
    files_ = std::make_unique<QtFileDialogs>(this);
    help_ = std::make_unique<QtHelpViewer>(this);
    audio_ = std::make_unique<LazyAudioDevice>(
        [this] {
            if (core_) core_->onSoundNotify();
        },
        openAudioModule);
    timer_ = std::make_unique<QtTimer>(
        [this] {
            if (core_) animationTick();
        },
        ticks == Ticks::Clock ? QtTimer::Source::Clock : QtTimer::Source::Caller);
    core_ = std::make_unique<MainWindow>(
        Platform{*boxes_, *files_, *help_, canvas_, *audio_, *timer_, *this},
        SettingsFile(SettingsFile::defaultPath()));
    connection_ = new QtConnection(this);
    connection_->setObjectName(QStringLiteral("GameConnection"));
    online::OnlineView& view = *this;
    online_ = std::make_unique<online::OnlineGame>(*core_, *boxes_, *connection_, view,
                                                   QRandomGenerator::system()->generate());

    surface_ = new MapSurface(
        canvas_,
        [this](MouseButton button, bool doubleClick, int x, int y) {
            run([&] { online_->mousePress(button, doubleClick, x, y); });
        },
        this);
    setCentralWidget(surface_);
    describeCitiesOf(surface_, [this] {
        MapCities cities;
        const Game& game = core_->game();
        const int map = game.state.mapNumber;
        if (!game.ui.gameRunning || map < 1 || map > mapCount) return cities;
        for (int k = 0; k < cityCount; ++k) {
            cities.names.push_back(game.state.cityName[k]);
            const HitRect r =
                cityHitRect[static_cast<std::size_t>(map - 1)][static_cast<std::size_t>(k)];
            cities.areas.push_back(QRect(QPoint(r.xFrom, r.yFrom), QPoint(r.xTo, r.yTo)));
        }
        cities.selected = game.state.selectedCity;
        cities.lines = linesOf(promptsOf(core_->panel().texts()));
        return cities;
    });
    surface_->setAccessibleName(translated("Karte"));
    audio_->startAfterFirstPaintOf(surface_);
    // Before a game the strip below the map is empty: its widgets, the icon and the sound can
    // wait until the window is on the screen.
    afterFirstPaint(surface_, [this] {
        setWindowIcon(QIcon(QPixmap::fromImage(readPng(QStringLiteral(":/pictures/icon.png")))));
        buildControls();
        mirror();
    });
    buildMenu();
    setWindowTitle(QString::fromStdString(core_->caption()));
    move(windowLeft, windowTop);
    if (from) {
        run([&] { core_->takeOver(*from); });
    } else {
        run([&] {
            core_->create(seed);
            // The window's first showing: the title picture on button face.
            core_->repaintFromModels();
        });
    }
    // A player who drags the frame sends many sizes; the last one counts.
    resizeSettled_ = new QTimer(this);
    resizeSettled_->setSingleShot(true);
    resizeSettled_->setInterval(400);
    connect(resizeSettled_, &QTimer::timeout, this, [this] {
        // A size the player chose while a box was open counts once the box is closed.
        if (!mayHandOver())
            resizeSettled_->start();
        else if (resizeListener_)
            resizeListener_(surface_->size() * devicePixelRatio());
    });
}

GameWindow::~GameWindow() {
    // The online game, the timer and the sound device call into the core; they go first.
    online_.reset();
    delete connection_;
    timer_.reset();
    audio_.reset();
}

void GameWindow::buildControls() {
    if (widgets_.front()) return;
    const Controls& controls = core_->controls();
    for (int i = 0; i < controlCount; ++i) {
        const auto id = static_cast<ControlId>(i);
        const Control& c = controls[id];
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ControlKind::Button: {
                auto* button = new QPushButton(QString::fromStdString(c.caption), surface_);
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this,
                        [this, id] { run([&] { online_->buttonClick(id); }); });
                widget = button;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(surface_);
                list->setSelectionMode(QAbstractItemView::SingleSelection);
                list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                list->setUniformItemSizes(true);
                // The entry the player chose is the selected one, not the current one: a list
                // that Tab reaches makes its first entry current without choosing it.
                connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
                    if (!mirroring_) core_->controls()[id].selected = selectedRow(*list);
                });
                widget = list;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(QString::fromStdString(c.text), surface_);
                connect(edit, &QLineEdit::textChanged, this, [this, id](const QString& text) {
                    if (!mirroring_) core_->controls()[id].text = text.toStdString();
                });
                widget = edit;
                break;
            }
        }
        widget->setObjectName(toQString(c.name));
        widget->setGeometry(c.left, c.top, c.width, c.height);
        widget->setFont(fontNamed(c.fontName));
        widget->setVisible(c.visible);
        widgets_[static_cast<std::size_t>(i)] = widget;
    }
}

void GameWindow::buildMenu() {
    menuLanguage_ = std::string(language());
    QMenu* menu = nullptr;
    for (const MenuRow& row : menuRows) {
        const QString name = toQString(row.name);
        const QString caption = translated(row.caption);
        switch (row.kind) {
            case MenuRowKind::Menu:
                menu = menuBar()->addMenu(caption);
                menu->setObjectName(name);
                break;
            case MenuRowKind::Separator:
                menu->addSeparator()->setObjectName(name);
                break;
            case MenuRowKind::Command: {
                QAction* action = menu->addAction(caption);
                action->setObjectName(name);
                const MenuCommand item = row.command;
                connect(action, &QAction::triggered, this,
                        [this, item] { run([&] { online_->menuClick(item); }); });
                if (row.checkable) {
                    action->setCheckable(true);
                    ticked_.emplace_back(action, item);
                }
                if (online::menuLine(item)) shared_.push_back(action);
                // The desktop's own way into a network game: a link, as the other player sent it.
                if (item == MenuCommand::OpenGame) {
                    QAction* link = menu->addAction(translated(openLinkCaption));
                    link->setObjectName(QStringLiteral("OpenLink1"));
                    connect(link, &QAction::triggered, this, [this] { openLink(); });
                }
                break;
            }
        }
    }
}

// A network game speaks the language it was made in, and the window follows it.
void GameWindow::translateMenu() {
    if (menuLanguage_ == language()) return;
    menuLanguage_ = std::string(language());
    auto captionOf = [](const QString& name) -> QString {
        if (name == QLatin1String("OpenLink1")) return translated(openLinkCaption);
        for (const MenuRow& row : menuRows)
            if (row.kind != MenuRowKind::Separator && toQString(row.name) == name)
                return translated(row.caption);
        return {};
    };
    for (QAction* bar : menuBar()->actions()) {
        QMenu* menu = bar->menu();
        if (!menu) continue;
        bar->setText(captionOf(menu->objectName()));
        for (QAction* item : menu->actions())
            if (!item->isSeparator()) item->setText(captionOf(item->objectName()));
    }
}

// Lighter than run(): controls, ticks and caption are not copied, so a change the core makes to a
// control during a tick shows after the next run().
void GameWindow::animationTick() {
    core_->animationTick();
    surface_->update();
}

void GameWindow::run(const std::function<void()>& handler) {
    const int mode = core_->game().ui.actionMode;
    const QPointer<QWidget> focused = focusWidget();
    handler();
    core_->paintIfInvalidated();
    mirror();
    placeFocus(mode, focused);
    surface_->update();
}

void GameWindow::placeFocus(int previousMode, QWidget* focused) {
    if (!widgets_.front()) return;
    const int mode = core_->game().ui.actionMode;
    const Controls& controls = core_->controls();
    QWidget* target = nullptr;
    if (mode != previousMode && mode > modeButtons) {
        for (int i = 0; i < controlCount && !target; ++i) {
            const Control& c = controls[static_cast<ControlId>(i)];
            if (c.visible && c.kind != ControlKind::Button)
                target = widget(static_cast<ControlId>(i));
        }
        if (!target) target = widget(okButton);
    } else if (focused && focused->isVisible()) {
        // Back where the player was, also after a message box.
        target = focused;
    } else if (focused && focused->parentWidget() == surface_) {
        // The control that had the focus went with its panel.
        target = widget(mode == modeButtons ? buildBreweryButton : okButton);
    }
    if (target && target->isVisible() && QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    auto press = [this](ControlId id) {
        auto* button = qobject_cast<QPushButton*>(widget(id));
        if (!button || !button->isVisible()) return false;
        button->click();
        return true;
    };
    bool used = false;
    if (widgets_.front() && mods == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // A focused button is pressed; in a field or a list Enter means "OK".
                auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
                if (button && button->parentWidget() == surface_ && button->isVisible()) {
                    button->click();
                    used = true;
                } else {
                    used = press(okButton);
                }
                break;
            }
            case Qt::Key_Escape:
                used = press(cancelButton);
                break;
            default:
                break;
        }
    }
    if (!used) {
        used = true;
        if (event->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
            // As on the classic desktop: F10 goes to the menu bar, at its first menu.
            const QList<QAction*> menus = menuBar()->actions();
            if (!menus.isEmpty()) menuBar()->setActiveAction(menus.front());
        } else if (event->key() == Qt::Key_F7 && mods == Qt::NoModifier) {
            stepCity(1);
        } else if (event->key() == Qt::Key_F7 && mods == Qt::ShiftModifier) {
            stepCity(-1);
        } else if (event->key() == Qt::Key_F8 && mods == Qt::NoModifier) {
            stepCity(0);
        } else {
            used = false;
        }
    }
    if (used)
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

// The keys that walk the cities press the map where the city is, so that a network game sends
// them as the presses they are. Step 0 shows the selected city's figures.
void GameWindow::stepCity(int step) {
    const GameState& s = core_->game().state;
    const int city = ((s.selectedCity + step) % cityCount + cityCount) % cityCount;
    const Point at = cityPoint(s.mapNumber, city);
    if (at.x < 0) return;
    const MouseButton button = step == 0 ? MouseButton::Right : MouseButton::Left;
    run([&] { online_->mousePress(button, false, at.x, at.y); });
}

void GameWindow::mirror() {
    const Controls& controls = core_->controls();
    if (std::ranges::any_of(controls.all(), &Control::visible)) buildControls();
    mirroring_ = true;
    const std::vector<Prompt> prompts = promptsOf(core_->panel().texts());
    for (int i = 0; i < controlCount && widgets_.front(); ++i) {
        const Control& c = controls[static_cast<ControlId>(i)];
        QWidget* widget = widgets_[static_cast<std::size_t>(i)];
        const QFont font = fontNamed(c.fontName);
        if (widget->font() != font) widget->setFont(font);
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const QString caption = QString::fromStdString(c.caption);
            if (button->text() != caption) button->setText(caption);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            QStringList items;
            items.reserve(static_cast<int>(c.items.size()));
            for (const std::string& item : c.items)
                items << QString::fromStdString(item);
            const bool newEntries = itemsOf(*list) != items;
            // Only the core clears a list, and a cleared list starts at its first entry. What
            // shows a refill here: other entries, a choice dropped, or the list back in view.
            const bool refilled = newEntries || (c.selected < 0 && selectedRow(*list) >= 0) ||
                                  (c.visible && !list->isVisibleTo(surface_));
            if (newEntries) {
                list->clear();
                list->addItems(items);
            }
            if (refilled) list->scrollToTop();
            const int selected = c.selected < list->count() ? c.selected : -1;
            if (selectedRow(*list) != selected) {
                if (selected >= 0)
                    list->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
                else
                    list->clearSelection();
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = QString::fromStdString(c.text);
            if (edit->text() != text) edit->setText(text);
        }
        if (c.visible && c.kind != ControlKind::Button) {
            const QString name = promptFor(QRect(c.left, c.top, c.width, c.height), prompts);
            if (widget->accessibleName() != name) widget->setAccessibleName(name);
        }
        if (widget->isVisibleTo(surface_) != c.visible) widget->setVisible(c.visible);
    }
    for (const auto& [action, item] : ticked_)
        action->setChecked(core_->menuTicks().ticked(item));
    // In a network game only the player in turn acts; the other watches the game go on.
    const bool mayEdit = online_->mayEdit();
    for (QWidget* widget : widgets_)
        if (widget && widget->isEnabled() != mayEdit) widget->setEnabled(mayEdit);
    for (QAction* action : shared_)
        action->setEnabled(mayEdit);
    const QString caption = QString::fromStdString(core_->caption());
    if (windowTitle() != caption) setWindowTitle(caption);
    mirroring_ = false;
}

void GameWindow::setResizeListener(std::function<void(QSize device)> listener) {
    resizeListener_ = std::move(listener);
    const int scale = canvas_.scale();
    surface_->setMinimumSize((windowClientWidth + scale - 1) / scale,
                             (windowClientHeight + scale - 1) / scale);
    // Its whole size all the same: a window left to choose would take no more than two thirds
    // of the screen.
    resize(sizeHint());
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Only the window system's sizes, and not those of its first second on the screen: a
    // window manager that tiles sizes every new window itself, and a window that took another
    // scale for that size could be sized back and forth for ever.
    constexpr qint64 placing = 1000;  // ms
    if (event->spontaneous() && shown_.isValid() && shown_.elapsed() > placing && resizeSettled_)
        resizeSettled_->start();
}

bool GameWindow::mayHandOver() const {
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           !core_->animationRunning();
}

void GameWindow::openFile(const std::string& path) {
    files_->answerNextOpenWith(path);
    run([&] { core_->menuClick(MenuCommand::OpenGame); });
}

void GameWindow::keepAutomaticSaves() {
    const QByteArray folder = QFile::encodeName(savedGamesFolder());
    core_->keepAutomaticSaves(
        std::make_shared<FolderAutosaveStorage>(autosaveFolderIn(folder.toStdString())));
}

void GameWindow::offerUnfinishedGame() {
    run([&] { core_->offerUnfinishedGame(); });
}

void GameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    shown_.start();
    // Before the window manager has framed the window, Qt takes the designed place for that of
    // the client area and the title bar ends up above the screen. Once the frame is known, the
    // frame goes there.
    auto* watch = new QTimer(this);
    watch->setInterval(20);
    connect(watch, &QTimer::timeout, this, [this, watch, tries = 0]() mutable {
        const bool framed = frameGeometry() != geometry();
        if (framed && frameGeometry().topLeft() != QPoint(windowLeft, windowTop))
            move(windowLeft, windowTop);
        if (framed || ++tries >= 50) watch->deleteLater();
    });
    watch->start();
}

void GameWindow::closeEvent(QCloseEvent* event) {
    bool closes = false;
    run([&] { closes = core_->mayClose(); });
    if (!closes) {
        event->ignore();
        return;
    }
    // Before a game the game itself does not tell the help window to go.
    help_->quit();
    event->accept();
}

void GameWindow::joinGame(const JoinLink& link) {
    online_->joinGame(link.socket.toString(QUrl::FullyEncoded).toStdString(), link.seat);
    // After the game left before, which forgets its seat.
    joined_ = link;
}

std::optional<JoinLink> GameWindow::networkSeat() const {
    return online_->active() ? joined_ : std::nullopt;
}

void GameWindow::openLink() {
    const std::optional<JoinLink> link = askForLink(this);
    if (!link) return;
    // As before "Neu" and "Öffnen": the game left waits on the server.
    if (online_->active() && !dialogs_->question(volpara::tr(N_("Netzspiel verlassen")),
                                                 online::OnlineGame::leaveQuestion()))
        return;
    run([&] { joinGame(*link); });
}

void GameWindow::onlineChanged() {
    translateMenu();
    if (!turnLine_) {
        turnLine_ = new QLabel(this);
        turnLine_->setObjectName(QStringLiteral("TurnLine"));
        statusBar()->addWidget(turnLine_, 1);
        statusBar()->setSizeGripEnabled(false);
    }
    const QString line = QString::fromStdString(online_->statusLine());
    if (turnLine_->text() != line) turnLine_->setText(line);
    statusBar()->setVisible(online_->active());
    mirror();
    surface_->update();
}

void GameWindow::onlineCreated(const online::GameLink&, const online::GameLink&) {
    // The desktop program joins the games a browser made; it makes none itself.
}

void GameWindow::onlineTurnArrived() {
    // The taskbar marks the window until the player looks at it.
    QApplication::alert(this);
}

void GameWindow::onlineLeft() {
    joined_.reset();
}

void GameWindow::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

// close() goes through closeEvent(), so the core is still asked and can refuse.
void GameWindow::requestClose() {
    close();
}

}  // namespace volpara
