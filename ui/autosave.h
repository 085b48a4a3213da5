#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "setup/file_io.h"
#include "state/game_state.h"
#include "state/history.h"

namespace volpara {

// The automatic save: the running game kept at the start of every human turn, so that a closed
// window, a killed program or a computer switched off loses no more than the turn being played.
// Two entries, the game as a saved game and its history, as a player's save keeps them.
enum class AutosaveEntry { Game, History };

// Where a front-end keeps those entries (the desktop's data folder, the browser's storage).
class AutosaveStorage {
  public:
    virtual ~AutosaveStorage() = default;
    // The entry's bytes, or why not; more than `limit` bytes are TooLarge.
    virtual FileContents read(AutosaveEntry entry, std::size_t limit) const = 0;
    // Puts `bytes` in the place of the whole entry as a saved game is written: all or nothing.
    virtual WriteOutcome write(AutosaveEntry entry, std::string_view bytes) = 0;
    virtual void remove(AutosaveEntry entry) = 0;
};

// The entries as files in a folder of the program's own, made when first needed: the game
// "spiel.vsg", its history beside it as beside any saved game. The folder is no place the file
// dialogs offer, so no file of the player's is ever there.
class FolderAutosaveStorage final : public AutosaveStorage {
  public:
    explicit FolderAutosaveStorage(std::string folder);
    FileContents read(AutosaveEntry entry, std::size_t limit) const override;
    WriteOutcome write(AutosaveEntry entry, std::string_view bytes) override;
    void remove(AutosaveEntry entry) override;

  private:
    std::string path(AutosaveEntry entry) const;
    std::string folder_;
};

// The folder below a front-end's data folder that holds the automatic save.
std::string autosaveFolderIn(const std::string& dataFolder);

// The policy, the same for every front-end: what is kept when, what is offered at the start, and
// that only an automatic save is ever replaced or removed.
class Autosave {
  public:
    // Without a storage nothing is kept (volpara-cli, the server, tests of other things).
    explicit Autosave(std::shared_ptr<AutosaveStorage> storage = nullptr)
        : storage_(std::move(storage)) {}

    struct Unfinished {
        GameState state;
        std::optional<GameHistory> history;
    };
    // The game an earlier run left unfinished, read into a copy of `running` (for what a file
    // does not hold); nothing when there is none or it is damaged.
    std::optional<Unfinished> unfinished(const GameState& running);

    // Keeps the game; an entry that is no automatic save (no saved game at all) is left alone.
    // Written when kept, Failed and the like when not, nothing when there is no storage.
    std::optional<WriteOutcome> keep(const GameState& state, const GameHistory& history);

    // The game ended or was left on purpose: its automatic save goes, but only one that this
    // run wrote or offered, never another run's that is still being played.
    void discard();

  private:
    std::shared_ptr<AutosaveStorage> storage_;
    std::optional<std::uint64_t> ours_;  // what this run wrote or offered, by its hash
};

}  // namespace volpara
