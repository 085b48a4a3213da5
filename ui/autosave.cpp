/*
 * Keeps the running game and its history as two entries, offers them again at a later start and
 * removes them when the game is over. The policy reaches the entries only through the storage
 * interface, which the folder class maps to two files. The hash of the game's bytes ties the steps
 * together: the history is encoded and decoded with it, and `ours_` holds it so that discarding
 * can recognise this run's save.
 */
#include "ui/autosave.h"

#include <cstdio>

#include "setup/history_file.h"
#include "setup/saved_game.h"

namespace volpara {

FolderAutosaveStorage::FolderAutosaveStorage(std::string folder) : folder_(std::move(folder)) {}

std::string FolderAutosaveStorage::path(AutosaveEntry entry) const {
    const std::string game = folder_ + "/spiel.vsg";
    return entry == AutosaveEntry::Game ? game : historyPathFor(game);
}

FileContents FolderAutosaveStorage::read(AutosaveEntry entry, std::size_t limit) const {
    return readFileLimited(path(entry), limit);
}

WriteOutcome FolderAutosaveStorage::write(AutosaveEntry entry, std::string_view bytes) {
    return writeFileAtomically(path(entry), bytes, CreateDirectories::Yes);
}

void FolderAutosaveStorage::remove(AutosaveEntry entry) {
    std::remove(path(entry).c_str());
}

std::string autosaveFolderIn(const std::string& dataFolder) {
    // Hidden, so that the file dialogs, which start in the data folder, do not lead into it.
    return dataFolder + "/.automatisch";
}

std::optional<Autosave::Unfinished> Autosave::unfinished(const GameState& running) {
    if (!storage_) return std::nullopt;
    const FileContents game = storage_->read(AutosaveEntry::Game, savedGameFileLimit);
    if (game.status != ReadStatus::Ok) return std::nullopt;
    Unfinished found{running, std::nullopt};
    if (!readSavedGame(game.bytes, found.state)) return std::nullopt;
    const std::uint64_t hash = savedGameHash(game.bytes);
    // Claimed only once the game has parsed, so a damaged entry is not taken for this run's own.
    ours_ = hash;
    const FileContents history = storage_->read(AutosaveEntry::History, historyFileLimit);
    // A history that cannot be read leaves the field empty; the game is offered all the same.
    if (history.status == ReadStatus::Ok) found.history = decodeHistory(history.bytes, hash);
    return found;
}

std::optional<WriteOutcome> Autosave::keep(const GameState& state, const GameHistory& history) {
    if (!storage_) return std::nullopt;
    // Only an automatic save is replaced: what is there must be one, or nothing.
    const FileContents there = storage_->read(AutosaveEntry::Game, savedGameFileLimit);
    if (there.status == ReadStatus::TooLarge) return WriteOutcome::TooLarge;
    if (there.status == ReadStatus::Failed) return outcomeOfError(there.error);
    // An empty `ours_` equals no hash, so a first save parses whatever it finds; a match skips the
    // parsing.
    if (there.status == ReadStatus::Ok && savedGameHash(there.bytes) != ours_) {
        GameState probe;
        if (!readSavedGame(there.bytes, probe)) return WriteOutcome::Failed;
    }
    const std::string bytes = writeSavedGame(state);
    const std::uint64_t hash = savedGameHash(bytes);
    // The history first: a game written beside an older history only finds that not its own.
    storage_->write(AutosaveEntry::History, encodeHistory(history, hash));
    const WriteOutcome outcome = storage_->write(AutosaveEntry::Game, bytes);
    // After a failed write the old hash stays, still matching the earlier game left in place.
    if (outcome == WriteOutcome::Written) ours_ = hash;
    return outcome;
}

void Autosave::discard() {
    if (!storage_ || !ours_) return;
    const FileContents there = storage_->read(AutosaveEntry::Game, savedGameFileLimit);
    // Read afresh, because another run may have replaced the entry since.
    if (there.status == ReadStatus::Ok && savedGameHash(there.bytes) == *ours_) {
        storage_->remove(AutosaveEntry::Game);
        storage_->remove(AutosaveEntry::History);
    }
    ours_.reset();
}

}  // namespace volpara
