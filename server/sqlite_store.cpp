/*
 * Keeps games in one SQLite file with a write-ahead log. commit() runs a batch as one transaction
 * with a savepoint around each game, so that write() can fail on a taken number without costing
 * the other games theirs. After a commit SQLite calls the hook set in the constructor, which wakes
 * the Checkpointer once the log is long enough; its thread copies the log into the database over a
 * connection of its own. The tables are made before that thread starts, and it ends before the
 * main connection closes.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "server/game_options.h"

namespace volpara::server {

// One prepared statement, finalized when it goes out of scope.
class SqliteStore::Statement {
  public:
    // A statement that cannot be prepared stays null: binding then does nothing and row(), run()
    // and done() give false, so callers need check only the outcome.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the value at
    // once, so a temporary such as the result of optionsJson() may be passed.
    Statement& text(int i, std::string_view v) {
        if (stmt_)
            sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& blob(int i, std::string_view v) {
        if (stmt_)
            sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int i, std::int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True while there is a row; false at the end or on an error (see done()).
    bool row() {
        if (!stmt_) return false;
        last_ = sqlite3_step(stmt_);
        return last_ == SQLITE_ROW;
    }
    // For statements where reaching the end without a row is success too, such as an INSERT.
    bool run() { return row() || last_ == SQLITE_DONE; }
    bool done() const { return last_ == SQLITE_DONE; }
    // Valid only after row() gave true. SQLite returns a null pointer for NULL and for an empty
    // blob, and both become an empty string.
    std::string column(int i) const {
        const void* data = sqlite3_column_blob(stmt_, i);
        const int size = sqlite3_column_bytes(stmt_, i);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }
    std::int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int last_ = SQLITE_OK;
};

namespace {

// A checkpoint is due when the log holds this many pages (SQLite's own figure). When it holds
// ten times as many the checkpoints fall behind the commits (or never find the log copied
// whole, which it must be to start again from its beginning): the commit then checkpoints
// itself, so that the log stays bounded.
constexpr int checkpointPages = 1000;
constexpr int checkpointBehindPages = 10 * checkpointPages;

}  // namespace

class SqliteStore::Checkpointer {
  public:
    // Null when the second connection cannot be opened: the commits then checkpoint as SQLite
    // does by itself.
    static std::unique_ptr<Checkpointer> open(const std::string& path) {
        sqlite3* db = nullptr;
        // Opened without SQLITE_OPEN_CREATE, as the store's own connection has made the file by
        // then. `synchronous` is a setting of each connection and so is given again.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed.
            sqlite3_close(db);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(new Checkpointer(db));
    }
    ~Checkpointer() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        // Waits for a checkpoint under way, so the connection is not closed while the thread uses
        // it.
        thread_.join();
        sqlite3_close(db_);
    }
    // Runs inside a commit, so it only sets a flag. Several calls before the thread wakes lead to
    // one checkpoint.
    void due() {
        {
            const std::lock_guard lock(mutex_);
            due_ = true;
        }
        wake_.notify_one();
    }

  private:
    explicit Checkpointer(sqlite3* db) : db_(db), thread_([this] { run(); }) {}
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return due_ || stop_; });
            if (stop_) return;
            due_ = false;
            // Unlocked during the copying, or due() would hold up a commit. A call arriving
            // meanwhile sets `due_` again, and the next wait returns at once.
            lock.unlock();
            // Passive: it copies what the log holds without holding up a commit.
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false, stop_ = false;
    // Must stay the last member: members are built in order, and run() uses the ones above as soon
    // as the thread starts.
    std::thread thread_;
};

SqliteStore::SqliteStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the database " + path + ": " + why);
    }
    // Waits up to 5000 milliseconds for another connection's lock before giving up.
    sqlite3_busy_timeout(db_, 5000);
    execute("PRAGMA journal_mode=WAL");
    // With a write-ahead log, FULL syncs the log at each commit, so a committed batch survives a
    // power cut.
    execute("PRAGMA synchronous=FULL");
    execute(
        "CREATE TABLE IF NOT EXISTS games(id TEXT PRIMARY KEY, options TEXT NOT NULL,"
        " seat1 TEXT NOT NULL, seat2 TEXT NOT NULL, created INTEGER NOT NULL)");
    execute(
        "CREATE TABLE IF NOT EXISTS commands(game TEXT NOT NULL, seq INTEGER NOT NULL,"
        " seat INTEGER NOT NULL, line TEXT NOT NULL, answers TEXT NOT NULL,"
        " PRIMARY KEY(game, seq)) WITHOUT ROWID");
    execute(
        "CREATE TABLE IF NOT EXISTS snapshots(game TEXT PRIMARY KEY, seq INTEGER NOT NULL,"
        " data BLOB NOT NULL)");
    // Columns that databases made before them lack.
    if (!hasColumn("commands", "hash"))
        execute("ALTER TABLE commands ADD COLUMN hash TEXT NOT NULL DEFAULT ''");
    // Games already stored get NULL here, which the queries below read as not finished.
    if (!hasColumn("games", "finished")) execute("ALTER TABLE games ADD COLUMN finished INTEGER");
    checkpointer_ = Checkpointer::open(path);
    // SQLite's automatic checkpoint is itself such a hook and is replaced by this one, so it is
    // set only when there is a thread to take over.
    if (checkpointer_)
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3* db, const char*, int pages) {
                // `pages` is the length of the log after the commit: 999 does nothing, 1000 wakes
                // the thread, and 10000 also checkpoints right here, at the commit's expense.
                if (pages >= checkpointPages) static_cast<Checkpointer*>(self)->due();
                if (pages >= checkpointBehindPages)
                    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                              nullptr);
                return SQLITE_OK;
            },
            checkpointer_.get());
}

bool SqliteStore::hasColumn(const char* table, const char* column) {
    Statement s(db_, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    return s.text(1, table).text(2, column).row();
}

SqliteStore::~SqliteStore() {
    // Joins the thread first. The hook keeps a bare pointer to the Checkpointer, so nothing may be
    // committed after this.
    checkpointer_.reset();
    sqlite3_close(db_);
}

void SqliteStore::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("database: ") + why);
    }
}

std::optional<StoredGame> SqliteStore::load(const std::string& game) {
    StoredGame stored;
    {
        Statement s(db_, "SELECT options, seat1, seat2 FROM games WHERE id = ?");
        if (!s.text(1, game).row()) return std::nullopt;
        const std::optional<GameOptions> options = parseOptions(s.column(0));
        if (!options) return std::nullopt;
        stored.options = *options;
        stored.secretHashes = {s.column(1), s.column(2)};
    }
    {
        Statement s(db_, "SELECT seq, data FROM snapshots WHERE game = ?");
        if (!s.text(1, game).row()) return std::nullopt;
        stored.snapshotSeq = s.columnInt(0);
        stored.snapshot = s.column(1);
    }
    stored.commands = commandsAfter(game, stored.snapshotSeq);
    return stored;
}

std::vector<StoredCommand> SqliteStore::commandsAfter(const std::string& game, std::int64_t seq) {
    Statement s(db_,
                "SELECT seq, seat, line, answers, hash FROM commands WHERE game = ? AND seq > ?"
                " ORDER BY seq");
    s.text(1, game).integer(2, seq);
    std::vector<StoredCommand> commands;
    while (s.row())
        commands.push_back({s.columnInt(0), static_cast<int>(s.columnInt(1)), s.column(2),
                            splitAnswers(s.column(3)), s.column(4)});
    // row() gives false for an error as well as for the end; without this check a list cut short
    // would pass for a complete one.
    if (!s.done()) throw StoreUnavailable(std::string("database: ") + sqlite3_errmsg(db_));
    return commands;
}

// One game's writes; false with `conflict` set when its command number is taken.
bool SqliteStore::write(const std::string& game, const GameWrites& w, bool& conflict) {
    // The plain SQLITE_CONSTRAINT code also covers a NOT NULL violation, so the extended code is
    // needed to single out a taken key. It describes the connection's latest call and must be read
    // before another one is made.
    auto failed = [&](Statement&) {
        conflict = sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY;
        return false;
    };
    if (w.created) {
        Statement s(db_,
                    "INSERT INTO games(id, options, seat1, seat2, created)"
                    " VALUES(?, ?, ?, ?, strftime('%s','now'))");
        s.text(1, game).text(2, optionsJson(w.created->options));
        s.text(3, w.created->secretHashes[0]).text(4, w.created->secretHashes[1]);
        if (!s.run()) return failed(s);
        Statement snap(db_, "INSERT OR REPLACE INTO snapshots(game, seq, data) VALUES(?, ?, ?)");
        snap.text(1, game).integer(2, w.created->snapshotSeq).blob(3, w.created->snapshot);
        if (!snap.run()) return failed(snap);
    }
    for (const StoredCommand& c : w.commands) {
        Statement s(db_,
                    "INSERT INTO commands(game, seq, seat, line, answers, hash)"
                    " VALUES(?, ?, ?, ?, ?, ?)");
        s.text(1, game).integer(2, c.seq).integer(3, c.seat).text(4, c.line);
        s.text(5, joinAnswers(c.answers)).text(6, c.hash);
        if (!s.run()) return failed(s);
    }
    // A negative number means there is no new snapshot; otherwise the game's single row is
    // replaced.
    if (w.snapshotSeq >= 0) {
        Statement s(db_, "INSERT OR REPLACE INTO snapshots(game, seq, data) VALUES(?, ?, ?)");
        s.text(1, game).integer(2, w.snapshotSeq).blob(3, w.snapshot);
        if (!s.run()) return failed(s);
    }
    if (w.finished) {
        Statement s(db_,
                    "UPDATE games SET finished = strftime('%s','now')"
                    " WHERE id = ? AND finished IS NULL");
        if (!s.text(1, game).run()) return failed(s);
    }
    return true;
}

CommitResult SqliteStore::commit(const Batch& batch) {
    CommitResult result;
    if (batch.empty()) return result;
    // IMMEDIATE takes the write lock at the start, so any waiting for another writer happens here
    // and not halfway through the batch.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {false, {}};
    for (const auto& [game, writes] : batch) {
        bool conflict = false;
        sqlite3_exec(db_, "SAVEPOINT game", nullptr, nullptr, nullptr);
        if (!write(game, writes, conflict)) {
            // With games A, B and C where B's number is taken, this undoes B's writes alone; A and
            // C are still committed.
            sqlite3_exec(db_, "ROLLBACK TO game", nullptr, nullptr, nullptr);
            if (!conflict) {
                // Any other failure, such as a full disk, gives up the whole batch, including
                // games already written.
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                return {false, {}};
            }
            result.outOfStep.insert(game);
        }
        // Needed in both cases, since ROLLBACK TO undoes the writes but leaves the savepoint open.
        sqlite3_exec(db_, "RELEASE game", nullptr, nullptr, nullptr);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return result;
    // A COMMIT that fails can leave the transaction open, which would make the next BEGIN fail.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return {false, {}};
}

std::vector<std::string> SqliteStore::games() {
    Statement s(db_, "SELECT id FROM games ORDER BY id");
    std::vector<std::string> ids;
    while (s.row())
        ids.push_back(s.column(0));
    if (!s.done()) throw StoreUnavailable(std::string("database: ") + sqlite3_errmsg(db_));
    return ids;
}

// The ids are read under the write lock, so no other connection can change these games before they
// are deleted. They are returned only once the commit has succeeded; otherwise the list is empty
// and nothing is removed.
std::vector<std::string> SqliteStore::removeFinished(std::chrono::seconds age) {
    std::vector<std::string> ids;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return ids;
    {
        // strftime gives text, which the subtraction turns into a number: at second 1000 with an
        // age of 60, games finished at 940 or earlier go.
        Statement s(db_,
                    "SELECT id FROM games WHERE finished IS NOT NULL"
                    " AND finished <= strftime('%s','now') - ?");
        s.integer(1, age.count());
        while (s.row())
            ids.push_back(s.column(0));
    }
    bool ok = true;
    for (const std::string& id : ids)
        for (const char* sql :
             {"DELETE FROM commands WHERE game = ?", "DELETE FROM snapshots WHERE game = ?",
              "DELETE FROM games WHERE id = ?"}) {
            Statement s(db_, sql);
            // run() stands before `ok`, so one success cannot hide an earlier failure, and any
            // failure leads to the rollback below.
            ok = s.text(1, id).run() && ok;
        }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return ids;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return {};
}

bool SqliteStore::reachable() {
    Statement s(db_, "SELECT 1");
    return s.row();
}

// Gives 0 for an empty table and also when the count cannot be read.
std::int64_t SqliteStore::gameCount() {
    Statement s(db_, "SELECT count(*) FROM games");
    return s.row() ? s.columnInt(0) : 0;
}

}  // namespace volpara::server
