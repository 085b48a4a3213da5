#include "ui/main_window.h"

#include <array>

#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"
#include "ui/dialogs.h"
#include "ui/map_view.h"
#include "ui/new_game_dialog.h"

namespace volpara {

namespace {

constexpr std::string_view closeQueryCaption = "VOLPARA! - Das Spiel";
constexpr std::string_view closeQueryText = "Wollen Sie das Spiel wirklich beenden?";

constexpr std::array<std::pair<std::string_view, MenuItem>, 15> menuNames = {{
    {"New1", MenuItem::New1},
    {"Open1", MenuItem::Open1},
    {"Save1", MenuItem::Save1},
    {"Saveas1", MenuItem::Saveas1},
    {"Exit1", MenuItem::Exit1},
    {"New2", MenuItem::New2},
    {"Delete1", MenuItem::Delete1},
    {"DisplayChange1", MenuItem::DisplayChange1},
    {"MarketShares1", MenuItem::MarketShares1},
    {"Bestopponent1", MenuItem::Bestopponent1},
    {"Highscore1", MenuItem::Highscore1},
    {"on1", MenuItem::on1},
    {"off1", MenuItem::off1},
    {"Contents1", MenuItem::Contents1},
    {"Info1", MenuItem::Info1},
}};

// Indices from a loaded file or a game gone wrong must never reach past a table.
const std::string& nameAt(const auto& table, int index) {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(table.size())) return none;
    return table[static_cast<std::size_t>(index)];
}

// Floor division, so that a month counter below 1 still names a month.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<MenuItem> findMenuItem(std::string_view name) {
    for (const auto& [itemName, item] : menuNames)
        if (itemName == name) return item;
    return std::nullopt;
}

MainWindow::MainWindow(Platform platform, SettingsFile settings) : platform_(platform) {
    game_.settings = std::move(settings);
    game_.hooks = this;
    panel_.setCanvas(&platform_.canvas);
}

void MainWindow::FormCreate(std::uint32_t seed) {
    game_.random.seed(seed);
    fillMonthNames(game_.state);
    for (int id = 0; id < controlCount; ++id)
        controls()[static_cast<ControlId>(id)].visible = false;
    playSound(SoundEffect::StartUp);
}

void MainWindow::buttonClick(ControlId button) {
    switch (button) {
        case Button1:
            panel_.Button1Click();
            break;
        case Button2:
            panel_.Button2Click();
            break;
        case Button3:
            panel_.Button3Click();
            break;
        case Button4:
            panel_.Button4Click();
            break;
        case Button5:
            panel_.Button5Click();
            break;
        case Button6:
            panel_.Button6Click();
            break;
        case Button7:
            panel_.Button7Click();
            break;
        case Button8:
            Button8Click(game_);
            break;
        case Button9:
            panel_.Button9Click();
            break;
        case Button10:
            panel_.Button10Click();
            break;
        default:
            break;
    }
}

void MainWindow::menuClick(MenuItem item) {
    switch (item) {
        case MenuItem::New1:
            New1Click();
            break;
        case MenuItem::Open1:
            Open1Click();
            break;
        case MenuItem::Save1:
            Save1Click();
            break;
        case MenuItem::Saveas1:
            Saveas1Click();
            break;
        case MenuItem::Exit1:
            // The same path as the title-bar button, so the close query runs.
            platform_.window.requestClose();
            break;
        case MenuItem::New2:
            panel_.New2Click();
            break;
        case MenuItem::Delete1:
            panel_.Delete1Click();
            break;
        case MenuItem::DisplayChange1:
            panel_.DisplayChange1Click();
            break;
        case MenuItem::MarketShares1:
            panel_.MarketShares1Click();
            break;
        case MenuItem::Bestopponent1:
            Bestopponent1Click();
            break;
        case MenuItem::Highscore1:
            Highscore1Click();
            break;
        case MenuItem::on1:
            on1Click();
            break;
        case MenuItem::off1:
            off1Click();
            break;
        case MenuItem::Contents1:
            platform_.help.showContents();
            break;
        case MenuItem::Info1:
            Info1Click();
            break;
    }
}

void MainWindow::FormMouseDown(MouseButton button, bool doubleClick, int x, int y) {
    panel_.FormMouseDown(button, doubleClick, x, y);
}

bool MainWindow::FormCloseQuery() {
    if (game_.ui.gameRunning == 0) return true;
    if (!question(std::string(closeQueryCaption), std::string(closeQueryText))) return false;
    game_.ui.gameRunning = 0;
    platform_.help.quit();
    return true;
}

void MainWindow::Timer1Timer() {
    animation_.Timer1Timer(game_.state.mapNumber);
}

void MainWindow::onSoundNotify() {
    sound_.onSoundNotify();
}

void MainWindow::paintIfInvalidated() {
    if (!invalidated_) return;
    invalidated_ = false;
    FormPaint();
}

void MainWindow::repaintFromModels() {
    drawMapBackground();
    if (game_.ui.gameRunning == 1) drawHoldings();
    panel_.paintFromModels(platform_.canvas);
}

void MainWindow::FormPaint() {
    drawMapBackground();
    if (game_.ui.gameRunning == 1) drawHoldings();
    panel_.drawActionPanel();
}

void MainWindow::New1Click() {
    prepareNewGameDialog(newGameDialog_, game_.settings);
    platform_.dialogs.runNewGameDialog(newGameDialog_);
    if (newGameDialog_.accepted == 0) return;
    const NewGameOptions options = newGameOptions(newGameDialog_);
    startNewGame(game_.state, game_.ui, game_.random, options);
    rememberPlayerNames(options, game_.settings);
    updateWindowTitle();
    for (const std::string& text : takeoverMessages(game_.state))
        message(MessageIcon::Information, "", text);
    setActionMode(modeButtons);
    invalidate();
}

void MainWindow::Open1Click() {
    const std::optional<std::string> file = platform_.files.openFile();
    if (!file) return;
    // Loaded into a copy: fields a file does not hold keep the running game's values, and a
    // refused file leaves the running game as it was.
    GameState loaded = game_.state;
    if (loadGameFile(*file, loaded) != LoadOutcome::Loaded) {
        message(MessageIcon::Warning, "Dateifehler", "Datei kann nicht geöffnet werden");
        return;
    }
    game_.state = std::move(loaded);
    game_.ui.gameRunning = 1;
    updateWindowTitle();
    drawMapBackground();
    drawHoldings();
    setActionMode(modeButtons);
}

void MainWindow::Save1Click() {
    if (game_.ui.gameRunning == 0) return;
    // A failed write counts like a file that cannot be opened: ask for another name.
    if (!saveFileName_.empty() && saveGameFile(game_.state, saveFileName_)) return;
    Saveas1Click();
}

void MainWindow::Saveas1Click() {
    if (game_.ui.gameRunning == 0) return;
    // The dialog comes back until a name can be written or the player cancels.
    while (true) {
        const std::optional<std::string> file = platform_.files.saveFile();
        if (!file) return;
        saveFileName_ = *file;
        if (saveGameFile(game_.state, saveFileName_)) return;
    }
}

void MainWindow::Bestopponent1Click() {
    game_.ui.showStandings = game_.ui.showStandings == 1 ? 0 : 1;
    ticks_.Bestopponent1 = game_.ui.showStandings == 1;
}

void MainWindow::Highscore1Click() {
    playSound(SoundEffect::Favourable);
    platform_.dialogs.showDialog(highScoreDialogName, highScoreFields(game_.settings));
}

void MainWindow::Info1Click() {
    platform_.dialogs.showDialog(infoDialogName, {});
}

void MainWindow::on1Click() {
    game_.ui.soundEnabled = 1;
    ticks_.on1 = true;
    ticks_.off1 = false;
}

void MainWindow::off1Click() {
    game_.ui.soundEnabled = 0;
    ticks_.on1 = false;
    ticks_.off1 = true;
}

void MainWindow::playSound(SoundEffect effect) {
    sound_.playSound(effect);
}

void MainWindow::message(MessageIcon icon, const std::string& caption, const std::string& text) {
    platform_.dialogs.message(icon, caption, text);
}

bool MainWindow::question(const std::string& caption, const std::string& text) {
    return platform_.dialogs.question(caption, text);
}

void MainWindow::updateWindowTitle() {
    const GameState& s = game_.state;
    // In 64 bits: a counter an edited file set to the int's limit must not overflow here.
    const long long month = static_cast<long long>(s.monthCounter) - 1;
    const long long years = floorDiv(month, 12);
    caption_ =
        formatText("VOLPARA! - %s in %s, %s %d", nameAt(s.companyName, s.currentCompany).c_str(),
                   nameAt(s.cityName, s.selectedCity).c_str(),
                   nameAt(s.monthName, static_cast<int>(month - 12 * years)).c_str(),
                   static_cast<int>(1750 + years));
    platform_.window.setCaption(caption_);
}

void MainWindow::showStandingsDialog() {
    platform_.dialogs.showDialog(standingsDialogName, standingsFields(game_.state));
}

void MainWindow::drawMapBackground() {
    volpara::drawMapBackground(platform_.canvas, game_.state, game_.ui);
}

void MainWindow::drawHoldings() {
    volpara::drawHoldings(platform_.canvas, game_.state);
}

bool MainWindow::animationRunning() const {
    return animation_.running();
}

void MainWindow::startAnimation(int city, int targetCity, AnimationKind kind) {
    animation_.startAnimation(city, targetCity, kind);
    if (animationListener_) animationListener_(city, targetCity, kind);
}

}  // namespace volpara
