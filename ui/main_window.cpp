#include "ui/main_window.h"

#include <array>

#include "setup/history_file.h"
#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/month_record.h"
#include "simulation/turn.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "state/text_format.h"
#include "ui/calendar.h"
#include "ui/dialogs.h"
#include "ui/file_messages.h"
#include "ui/history_window_model.h"
#include "ui/map_view.h"
#include "ui/new_game_dialog.h"

namespace volpara {

namespace {

constexpr const char* closeQueryCaption = N_("VOLPARA! - Das Spiel");
constexpr const char* closeQueryText = N_("Wollen Sie das Spiel wirklich beenden?");
constexpr const char* resumeText = N_("Das letzte Spiel wurde nicht beendet. Weiterspielen?");

// Indices from a loaded file or a game gone wrong must never reach past a table.
const std::string& nameAt(const auto& table, int index) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(table.size())) return none;
    return table[static_cast<std::size_t>(index)];
}

// The history read beside a loaded game, when it is that game's: the same human firms and no
// month beyond the loaded one. Otherwise the figures are known from the loaded month on.
GameHistory historyOfLoadedGame(const GameState& s, std::optional<GameHistory> kept) {
    GameHistory fresh = startHistory(s);
    if (!kept || kept->humans != fresh.humans ||
        (!kept->months.empty() && kept->months.back().month > s.monthCounter))
        return fresh;
    if (kept->months.empty() || kept->months.back().month < s.monthCounter) recordMonth(s, *kept);
    return std::move(*kept);
}

}  // namespace

MainWindow::MainWindow(Platform platform, SettingsFile settings) : platform_(platform) {
    game_.settings = std::move(settings);
    // Names and high scores that cannot be kept are told once a run; the game goes on.
    game_.settings.onWriteFailed([this](WriteOutcome outcome) { settingsNotStored(outcome); });
    game_.hooks = this;
    panel_.setCanvas(&platform_.canvas);
}

void MainWindow::settingsNotStored(WriteOutcome outcome) {
    // Told once a run; the game goes on.
    if (settingsFailureShown_) return;
    settingsFailureShown_ = true;
    message(MessageIcon::Warning, tr(fileErrorCaption), settingsFailedText(outcome));
}

void MainWindow::create(std::uint32_t seed) {
    game_.random.seed(seed);
    fillMonthNames(game_.state);
    for (int id = 0; id < controlCount; ++id)
        controls()[static_cast<ControlId>(id)].visible = false;
    playSound(SoundEffect::StartUp);
}

void MainWindow::takeOver(const WindowHandOver& from) {
    game_.state = from.state;
    game_.history = from.history;
    game_.ui = from.ui;
    game_.random = from.random;
    panel_.controls() = from.controls;
    panel_.restoreTexts(from.panelTexts);
    newGameDialog_ = from.newGameDialog;
    ticks_ = from.ticks;
    saveFileName_ = from.saveFileName;
    caption_ = from.caption;
    autosave_ = from.autosave;
    gameOver_ = from.gameOver;
    settingsFailureShown_ = from.settingsFailureShown;
    autosaveFailureShown_ = from.autosaveFailureShown;
    platform_.window.setCaption(caption_);
    invalidated_ = false;
    repaintFromModels();
}

WindowHandOver MainWindow::handOver() const {
    return {.state = game_.state,
            .history = game_.history,
            .ui = game_.ui,
            .random = game_.random,
            .controls = panel_.controls(),
            .panelTexts = panel_.texts(),
            .newGameDialog = newGameDialog_,
            .ticks = ticks_,
            .caption = caption_,
            .saveFileName = saveFileName_,
            .autosave = autosave_,
            .gameOver = gameOver_,
            .settingsFailureShown = settingsFailureShown_,
            .autosaveFailureShown = autosaveFailureShown_};
}

void MainWindow::offerUnfinishedGame() {
    std::optional<Autosave::Unfinished> found = autosave_.unfinished(game_.state);
    if (!found) return;
    if (!question(tr(closeQueryCaption), tr(resumeText))) {
        autosave_.discard();
        return;
    }
    takeLoadedGame(std::move(found->state), std::move(found->history));
}

void MainWindow::buttonClick(ControlId button) {
    turnStarted_ = false;
    panel_.press(button);
    // After the whole press, so that the month's record is kept with it.
    if (turnStarted_ && !gameOver_) keepGame();
}

void MainWindow::playOverTheNetwork(bool online) {
    if (online && !online_) autosave_.discard();
    online_ = online;
}

void MainWindow::keepGame() {
    if (online_) return;
    const std::optional<WriteOutcome> outcome = autosave_.keep(game_.state, game_.history);
    if (outcome && *outcome != WriteOutcome::Written) autosaveNotStored(*outcome);
}

void MainWindow::autosaveNotStored(WriteOutcome outcome) {
    if (autosaveFailureShown_) return;
    autosaveFailureShown_ = true;
    message(MessageIcon::Warning, tr(fileErrorCaption), autosaveFailedText(outcome));
}

void MainWindow::gameOver() {
    gameOver_ = true;
    autosave_.discard();
}

void MainWindow::menuClick(MenuCommand item) {
    switch (item) {
        case MenuCommand::None:
            break;
        case MenuCommand::NewGame:
            newGame();
            break;
        case MenuCommand::OpenGame:
            openGame();
            break;
        case MenuCommand::SaveGame:
            saveGame();
            break;
        case MenuCommand::SaveGameAs:
            saveGameAs();
            break;
        case MenuCommand::Exit:
            exitGame();
            break;
        case MenuCommand::NewStandingOrder:
            panel_.newStandingOrder();
            break;
        case MenuCommand::DeleteStandingOrder:
            panel_.deleteStandingOrder();
            break;
        case MenuCommand::ShowStandingOrders:
            panel_.showStandingOrders();
            break;
        case MenuCommand::MarketShares:
            panel_.showMarketShares();
            break;
        case MenuCommand::StandingsOnOff:
            toggleStandings();
            break;
        case MenuCommand::HighScores:
            showHighScores();
            break;
        case MenuCommand::History:
            showHistory();
            break;
        case MenuCommand::SoundOn:
            soundOn();
            break;
        case MenuCommand::SoundOff:
            soundOff();
            break;
        case MenuCommand::HelpContents:
            showHelpContents();
            break;
        case MenuCommand::Info:
            showInfo();
            break;
    }
}

void MainWindow::mousePress(MouseButton button, bool doubleClick, int x, int y) {
    panel_.mousePress(button, doubleClick, x, y);
}

bool MainWindow::mayClose() {
    if (!game_.ui.gameRunning) return true;
    if (!question(tr(closeQueryCaption), tr(closeQueryText))) return false;
    game_.ui.gameRunning = false;
    autosave_.discard();
    platform_.help.quit();
    return true;
}

void MainWindow::animationTick() {
    animation_.animationTick(game_.state.mapNumber);
    // The animation restores the map from its picture, also where the mark lay.
    if (game_.ui.gameRunning) drawSelectedCityMark(platform_.canvas, game_.state);
}

void MainWindow::onSoundNotify() {
    sound_.onSoundNotify();
}

void MainWindow::paintIfInvalidated() {
    if (!invalidated_) return;
    invalidated_ = false;
    paint();
}

void MainWindow::drawMap() {
    drawMapBackground();
    if (game_.ui.gameRunning) drawHoldings();
}

void MainWindow::repaintFromModels() {
    drawMap();
    panel_.paintFromModels(platform_.canvas);
}

void MainWindow::paint() {
    drawMap();
    panel_.drawActionPanel();
}

void MainWindow::newGame() {
    prepareNewGameDialog(newGameDialog_, game_.settings);
    platform_.dialogs.runNewGameDialog(newGameDialog_);
    if (!newGameDialog_.accepted) return;
    const NewGameOptions options = newGameOptions(newGameDialog_);
    startNewGame(game_.state, game_.ui, game_.random, options);
    game_.history = startHistory(game_.state);
    rememberPlayerNames(options, game_.settings);
    updateWindowTitle();
    for (const std::string& text : takeoverMessages(game_.state))
        message(MessageIcon::Information, "", text);
    setActionMode(modeButtons);
    invalidate();
    // The game left for this one was left on purpose: the new one takes its place.
    gameOver_ = false;
    keepGame();
}

void MainWindow::openGame() {
    const std::optional<std::string> file = platform_.files.openFile();
    if (!file) return;
    // Loaded into a copy: fields a file does not hold keep the running game's values, and a
    // refused file leaves the running game as it was.
    GameState loaded = game_.state;
    if (const LoadOutcome outcome = loadGameFile(*file, loaded); outcome != LoadOutcome::Loaded) {
        message(MessageIcon::Warning, tr(fileErrorCaption), loadFailedText(outcome));
        return;
    }
    takeLoadedGame(std::move(loaded), loadHistoryBeside(*file));
    keepGame();
}

void MainWindow::takeLoadedGame(GameState loaded, std::optional<GameHistory> history) {
    game_.state = std::move(loaded);
    game_.history = historyOfLoadedGame(game_.state, std::move(history));
    game_.ui.gameRunning = true;
    gameOver_ = false;
    updateWindowTitle();
    drawMap();
    setActionMode(modeButtons);
}

void MainWindow::saveGame() {
    if (!game_.ui.gameRunning) return;
    // A failed write is reported, then counts like a file that cannot be opened: ask for
    // another name.
    if (!saveFileName_.empty() && saveTo(saveFileName_)) return;
    saveGameAs();
}

bool MainWindow::saveTo(const std::string& file) {
    const WriteOutcome outcome = saveGameFile(game_.state, file);
    if (outcome == WriteOutcome::Written) {
        // The game is safe; a history that cannot be written beside it is only not kept.
        saveHistoryBeside(file, writeSavedGame(game_.state), game_.history);
        return true;
    }
    message(MessageIcon::Warning, tr(fileErrorCaption), saveFailedText(outcome));
    return false;
}

void MainWindow::saveGameAs() {
    if (!game_.ui.gameRunning) return;
    // The dialog comes back until a name can be written or the player cancels.
    while (true) {
        const std::optional<std::string> file = platform_.files.saveFile();
        if (!file) return;
        saveFileName_ = *file;
        if (saveTo(saveFileName_)) return;
    }
}

void MainWindow::exitGame() {
    // The same path as the title-bar button, so the close query runs.
    platform_.window.requestClose();
}

void MainWindow::toggleStandings() {
    game_.ui.showStandings = !game_.ui.showStandings;
    ticks_.standings = game_.ui.showStandings;
}

void MainWindow::showHistory() {
    HistoryWindowModel window(game_);
    platform_.dialogs.showHistory(window);
}

void MainWindow::showHighScores() {
    playSound(SoundEffect::Favourable);
    platform_.dialogs.showDialog(DialogId::HighScores, highScoreFields(game_.settings));
}

void MainWindow::showHelpContents() {
    platform_.help.showContents();
}

void MainWindow::showInfo() {
    platform_.dialogs.showDialog(DialogId::Info, {});
}

void MainWindow::soundOn() {
    game_.ui.soundEnabled = true;
    ticks_.soundOn = true;
    ticks_.soundOff = false;
}

void MainWindow::soundOff() {
    game_.ui.soundEnabled = false;
    ticks_.soundOn = false;
    ticks_.soundOff = true;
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
    const CalendarDate date = calendarDate(s, s.monthCounter);
    caption_ = formatText(
        tr("VOLPARA! - %s in %s, %s %d"), nameAt(s.companyName, s.currentCompany).c_str(),
        nameAt(s.cityName, s.selectedCity).c_str(), date.month.c_str(), date.year);
    platform_.window.setCaption(caption_);
}

void MainWindow::showStandingsDialog() {
    platform_.dialogs.showDialog(DialogId::Standings, standingsFields(standingsOf(game_.state)));
}

void MainWindow::drawMapBackground() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    volpara::drawMapBackground(platform_.canvas, game_.state, game_.ui);
}

void MainWindow::drawHoldings() {
    volpara::drawHoldings(platform_.canvas, game_.state);
    // Above the icons, also those of a brewery just built.
    drawSelectedCityMark(platform_.canvas, game_.state);
}

bool MainWindow::animationRunning() const {
    return animation_.running();
}

void MainWindow::startAnimation(int city, int targetCity, AnimationKind kind) {
    animation_.startAnimation(city, targetCity, kind);
    // The listener is optional, and calling an empty std::function throws. It is told after the
    // animation has been started.
    if (animationListener_) animationListener_(city, targetCity, kind);
}

GameSnapshot MainWindow::snapshot() const {
    return {.state = game_.state,
            .gameRunning = game_.ui.gameRunning,
            .actionMode = game_.ui.actionMode,
            .showStandings = game_.ui.showStandings,
            .random = game_.random.rawState(),
            .controls = panel_.controls(),
            .panelTexts = panel_.texts(),
            .history = game_.history};
}

void MainWindow::restore(const GameSnapshot& snapshot) {
    game_.state = snapshot.state;
    game_.ui.gameRunning = snapshot.gameRunning;
    game_.ui.actionMode = snapshot.actionMode;
    game_.ui.showStandings = snapshot.showStandings;
    ticks_.standings = snapshot.showStandings;
    game_.random.setRawState(snapshot.random);
    panel_.controls() = snapshot.controls;
    panel_.restoreTexts(snapshot.panelTexts);
    // Like a game loaded beside its history file: the figures come along when they are this
    // game's, else they are known from the snapshot's month on.
    game_.history =
        historyOfLoadedGame(game_.state, snapshot.history.months.empty()
                                             ? std::nullopt
                                             : std::optional<GameHistory>(snapshot.history));
    invalidated_ = false;
    updateWindowTitle();
    repaintFromModels();
}

}  // namespace volpara
