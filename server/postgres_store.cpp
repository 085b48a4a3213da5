/*
 * Stores games, their commands and snapshots over one libpq connection. Single statements go
 * through query(), which reconnects and throws StoreUnavailable when that does not help; commit()
 * reports failure in its result instead. commit() hands the batch to send(), which pipelines it
 * together with its notifications, and repeats it without any game whose key turned out to be
 * taken. newsPayload() writes the text of a notification and parseNews() reads it back on the
 * listening side. send() may leave the connection null, so connected() restores it before the next
 * query() or commit() uses it.
 */
#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <boost/json.hpp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "server/game_options.h"
#include "server/secrets.h"

namespace volpara::server {

namespace json = boost::json;

namespace {

// NOTIFY's payloads are at most 8000 bytes; longer news carries only the number.
constexpr std::size_t newsLimit = 7800;

// Results are asked for in text form, so numbers arrive as decimal digits. An SQL NULL comes from
// libpq as an empty string and gives 0.
std::int64_t toInteger(const char* text) {
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

}  // namespace

pg_conn* connectPostgres(const std::string& url) {
    // Ours first: whatever the URI says takes their place.
    const char* keys[] = {"connect_timeout",  "keepalives", "keepalives_idle",
                          "tcp_user_timeout", "options",    "application_name",
                          "dbname",           nullptr};
    // Paired with `keys` by position, both lists ending in null. connect_timeout and
    // keepalives_idle count seconds, tcp_user_timeout and statement_timeout milliseconds: 5
    // seconds to connect, 10 seconds for a statement or for sent data left unacknowledged.
    const char* values[] = {"5",
                            "1",
                            "10",
                            "10000",
                            "-c statement_timeout=10000 -c client_min_messages=warning",
                            "volpara-server",
                            url.c_str(),
                            nullptr};
    // The 1 lets libpq expand the URI given as dbname. A connection object comes back even when
    // connecting failed, so the caller checks PQstatus and must release it with PQfinish either
    // way.
    pg_conn* conn = PQconnectdbParams(keys, values, 1);
    // A notice (a server shutting down) is no message for the operator's log.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return conn;
}

// One query's result, cleared when it goes out of scope.
class PostgresStore::Result {
  public:
    explicit Result(PGresult* r = nullptr) : r_(r) {}
    ~Result() { PQclear(r_); }
    // The source is left null, so only one of the two objects clears the result.
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result& operator=(Result&&) = delete;

    bool ok() const {
        // A null result, which libpq gives when it could not even send the statement, counts as a
        // failure.
        const ExecStatusType s = r_ ? PQresultStatus(r_) : PGRES_FATAL_ERROR;
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    int rows() const { return r_ ? PQntuples(r_) : 0; }
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(r_, row, column),
                           static_cast<std::size_t>(PQgetlength(r_, row, column)));
    }
    std::int64_t integer(int row, int column) const {
        return toInteger(PQgetvalue(r_, row, column));
    }
    // bytea arrives in its escaped text form. The decoded bytes may contain zeros, so the string
    // is built from the reported size, and libpq's buffer is freed once copied.
    std::string bytes(int row, int column) const {
        std::size_t size = 0;
        unsigned char* raw = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(r_, row, column)), &size);
        if (!raw) return {};
        std::string out(reinterpret_cast<const char*>(raw), size);
        PQfreemem(raw);
        return out;
    }

  private:
    PGresult* r_;
};

// The origin is 8 random bytes, so 16 hex digits, drawn anew for each store object.
PostgresStore::PostgresStore(std::string url) : url_(std::move(url)), origin_(randomHex(8)) {
    conn_ = connectPostgres(url_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message runs over lines: one line for the log.
        std::string why;
        for (const char* c = PQerrorMessage(conn_); *c; ++c)
            why += *c == '\n' || *c == '\t' ? ' ' : *c;
        while (!why.empty() && why.back() == ' ')
            why.pop_back();
        // The destructor does not run when a constructor throws, so the connection is released
        // here.
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot reach the database: " + why);
    }
    // Several processes may start at once: one of them makes the tables.
    const char* schema =
        "BEGIN;"
        "SELECT pg_advisory_xact_lock(7093515);"
        "CREATE TABLE IF NOT EXISTS games(id text PRIMARY KEY, options text NOT NULL,"
        " seat1 text NOT NULL, seat2 text NOT NULL, created bigint NOT NULL, finished bigint);"
        "CREATE TABLE IF NOT EXISTS commands(game text NOT NULL, seq bigint NOT NULL,"
        " seat integer NOT NULL, line text NOT NULL, answers text NOT NULL, hash text NOT NULL,"
        " PRIMARY KEY(game, seq));"
        "CREATE TABLE IF NOT EXISTS snapshots(game text PRIMARY KEY, seq bigint NOT NULL,"
        " data bytea NOT NULL);"
        "CREATE INDEX IF NOT EXISTS games_finished ON games(finished) WHERE finished IS NOT NULL;"
        "COMMIT;";
    // PQexec runs the whole string and stops at the first statement that fails, so this one result
    // speaks for all of them. The advisory lock belongs to the transaction and is released when it
    // ends.
    Result r(PQexec(conn_, schema));
    if (!r.ok()) {
        // Copied first, because the message belongs to the connection that PQfinish frees.
        const std::string why = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot make the tables: " + why);
    }
}

PostgresStore::~PostgresStore() {
    PQfinish(conn_);
}

// Goes by the status libpq remembers, without asking the server: a connection that was dropped
// while idle still looks fine here, and only the next statement finds out. PQreset reconnects with
// the same parameters; a null connection is built anew.
bool PostgresStore::connected() {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return true;
    if (conn_)
        PQreset(conn_);
    else
        conn_ = connectPostgres(url_);
    return PQstatus(conn_) == CONNECTION_OK;
}

PostgresStore::Result PostgresStore::query(const char* sql,
                                           std::initializer_list<std::string_view> params,
                                           int binaryParam) {
    // A string_view need not end in a zero byte, but libpq reads text parameters up to one, so
    // each is copied into a string. `copies` must not change after this, since `values` points
    // into it.
    std::vector<std::string> copies(params.begin(), params.end());
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        values.push_back(copies[i].c_str());
        lengths.push_back(static_cast<int>(copies[i].size()));
        // Format 1 is binary, where the length counts and zero bytes may occur; format 0 is text,
        // where libpq ignores the length. The default of -1 matches no index, so everything goes
        // as text.
        formats.push_back(static_cast<int>(i) == binaryParam ? 1 : 0);
    }
    // A connection the database dropped (a restart) is made again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connected()) break;
        Result r(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(),
                              lengths.data(), formats.data(), 0));
        if (r.ok()) return r;
        // The line is intact, so the statement itself was refused and would be again: report it at
        // once. With a broken line the loop goes round and connected() resets it.
        if (PQstatus(conn_) == CONNECTION_OK)
            throw StoreUnavailable(std::string("database: ") + PQerrorMessage(conn_));
    }
    throw StoreUnavailable("the database is unavailable");
}

// Gives nothing when the game is unknown, its options do not parse or it has no snapshot. The
// snapshot is read before the commands: with one at number 40 the commands from 41 on follow, and
// a command committed between the two queries is picked up as well.
std::optional<StoredGame> PostgresStore::load(const std::string& game) {
    Result g = query("SELECT options, seat1, seat2 FROM games WHERE id = $1", {game});
    if (g.rows() != 1) return std::nullopt;
    StoredGame stored;
    const std::optional<GameOptions> options = parseOptions(g.text(0, 0));
    if (!options) return std::nullopt;
    stored.options = *options;
    stored.secretHashes = {g.text(0, 1), g.text(0, 2)};
    Result s = query("SELECT seq, data FROM snapshots WHERE game = $1", {game});
    if (s.rows() != 1) return std::nullopt;
    stored.snapshotSeq = s.integer(0, 0);
    stored.snapshot = s.bytes(0, 1);
    stored.commands = commandsAfter(game, stored.snapshotSeq);
    return stored;
}

std::vector<StoredCommand> PostgresStore::commandsAfter(const std::string& game, std::int64_t seq) {
    Result r = query(
        "SELECT seq, seat, line, answers, hash FROM commands WHERE game = $1 AND seq > $2"
        " ORDER BY seq",
        {game, std::to_string(seq)});
    std::vector<StoredCommand> commands;
    for (int i = 0; i < r.rows(); ++i)
        commands.push_back({r.integer(i, 0), static_cast<int>(r.integer(i, 1)), r.text(i, 2),
                            splitAnswers(r.text(i, 3)), r.text(i, 4)});
    return commands;
}

bool PostgresStore::send(const Batch& batch, const std::set<std::string>& leftOut,
                         std::string& conflict) {
    // One transaction, sent in one go: the whole batch costs one round trip and one flush.
    struct Sent {
        // Points at the key inside `batch`; null for statements that belong to no single game,
        // such as BEGIN and COMMIT.
        const std::string* game;
        bool news;  // part of the announcement after the commit
    };
    // One entry for each statement in the order sent. Results come back in the same order, which
    // is how an error is traced to its game.
    std::vector<Sent> sent;
    // Turns false at the first step that cannot be queued; the statements after it are then
    // skipped and the batch counts as failed.
    bool queued = PQenterPipelineMode(conn_) == 1;
    bool announcing = false;
    auto statement = [&](const std::string* game, const char* sql, std::vector<std::string> params,
                         int binaryParam = -1) {
        if (!queued) return;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (std::size_t i = 0; i < params.size(); ++i) {
            values.push_back(params[i].c_str());
            lengths.push_back(static_cast<int>(params[i].size()));
            formats.push_back(static_cast<int>(i) == binaryParam ? 1 : 0);
        }
        // libpq copies the parameters into its buffer before it returns.
        queued = PQsendQueryParams(conn_, sql, static_cast<int>(params.size()), nullptr,
                                   values.data(), lengths.data(), formats.data(), 0) == 1;
        sent.push_back({game, announcing});
    };
    statement(nullptr, "BEGIN", {});
    for (const auto& [game, w] : batch) {
        if (leftOut.count(game)) continue;
        if (w.created) {
            statement(&game,
                      "INSERT INTO games(id, options, seat1, seat2, created)"
                      " VALUES($1, $2, $3, $4, extract(epoch from now())::bigint)",
                      {game, optionsJson(w.created->options), w.created->secretHashes[0],
                       w.created->secretHashes[1]});
            // The 2 is the zero-based place of the snapshot among the parameters, which makes it
            // travel as binary.
            statement(&game, "INSERT INTO snapshots(game, seq, data) VALUES($1, $2, $3)",
                      {game, std::to_string(w.created->snapshotSeq), w.created->snapshot}, 2);
        }
        for (const StoredCommand& c : w.commands) {
            statement(&game,
                      "INSERT INTO commands(game, seq, seat, line, answers, hash)"
                      " VALUES($1, $2, $3, $4, $5, $6)",
                      {game, std::to_string(c.seq), std::to_string(c.seat), c.line,
                       joinAnswers(c.answers), c.hash});
        }
        // A negative number means there is no new snapshot. The WHERE keeps an older one from
        // replacing a newer: with 40 stored, an offered 30 changes nothing and raises no error,
        // while 50 takes its place.
        if (w.snapshotSeq >= 0)
            statement(&game,
                      "INSERT INTO snapshots(game, seq, data) VALUES($1, $2, $3)"
                      " ON CONFLICT (game) DO UPDATE SET seq = excluded.seq, data = excluded.data"
                      " WHERE snapshots.seq < excluded.seq",
                      {game, std::to_string(w.snapshotSeq), w.snapshot}, 2);
        // Only the first finish sets the time, so repeating it does not put off the removal by
        // removeFinished().
        if (w.finished)
            statement(&game,
                      "UPDATE games SET finished = extract(epoch from now())::bigint"
                      " WHERE id = $1 AND finished IS NULL",
                      {game});
    }
    statement(nullptr, "COMMIT", {});
    // The news in a transaction of its own, committed without waiting for the disk: PostgreSQL
    // lets one notifying transaction commit at a time, and a wait for the disk under that lock
    // would hold up every process's commits. It runs only when the batch is stored, and as it
    // travels in the same message it runs even if this process dies before the answer.
    announcing = true;
    bool news = false;
    for (const auto& [game, w] : batch)
        news = news || (!leftOut.count(game) && !w.commands.empty());
    if (news) {
        statement(nullptr, "BEGIN", {});
        statement(nullptr, "SET LOCAL synchronous_commit TO off", {});
        for (const auto& [game, w] : batch)
            if (!leftOut.count(game))
                for (const StoredCommand& c : w.commands)
                    statement(&game, "SELECT pg_notify($1, $2)",
                              {newsChannel, newsPayload(game, c, origin_)});
        statement(nullptr, "COMMIT", {});
    }
    // One sync for both transactions: after an error the server skips everything up to the next
    // sync, and that is what keeps a failed batch from being announced. A sync between the two
    // would let the news run regardless.
    if (queued) queued = PQpipelineSync(conn_) == 1;

    bool ok = queued;
    bool failedHere = false, newsFailed = false;
    conflict.clear();
    for (const Sent& s : sent) {
        PGresult* r = PQgetResult(conn_);
        // No result where one is due means the answers have ended early, so the batch cannot be
        // taken as stored.
        if (!r) {
            ok = false;
            break;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (s.news) {
            // The batch is stored whatever becomes of its news: the others catch up later.
            newsFailed = newsFailed || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK);
        } else if (status == PGRES_FATAL_ERROR && !failedHere) {
            // Only the first error names the cause. The statements after it come back as
            // PGRES_PIPELINE_ABORTED and fall to the branch below.
            failedHere = true;
            ok = false;
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // 23505 is PostgreSQL's code for a unique violation, for instance when another process
            // has already stored command 12 of this game. `conflict` stays empty for other errors,
            // and commit() takes that as a database failure.
            if (s.game && state && std::strcmp(state, "23505") == 0) conflict = *s.game;
        } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            ok = false;
        }
        PQclear(r);
        // Each statement's results end in a null.
        while (PGresult* more = PQgetResult(conn_))
            PQclear(more);
    }
    // Up to the sync's own result, then out of the pipeline.
    for (int i = 0; i < 100 && PQstatus(conn_) == CONNECTION_OK; ++i) {
        PGresult* r = PQgetResult(conn_);
        // A null only separates one statement's results from the next, so it does not end the
        // search; the count of 100 does if no sync result turns up.
        if (!r) continue;
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync) break;
    }
    if (PQexitPipelineMode(conn_) != 1) {
        // Results left unread on a broken line: the next call starts a fresh connection.
        PQfinish(conn_);
        conn_ = nullptr;
        return ok;
    }
    // The COMMIT after a failed statement was skipped too, so its transaction is still open and
    // would make the next statements fail. This applies to the batch and to the news alike.
    if ((!ok || newsFailed) && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
    return ok;
}

// Takes games A, B and C with B's number already stored: the first send() stores nothing and names
// B, the second stores A and C, and the result lists B as out of step. Each round leaves out one
// more game, so the loop needs no more rounds than there are games, plus one.
CommitResult PostgresStore::commit(const Batch& batch) {
    CommitResult result;
    if (batch.empty()) return result;
    if (!connected()) return {false, {}};
    // A game whose number is taken is left out and the rest sent again: rare, since only the
    // process a player is connected to sends that player's commands.
    for (std::size_t attempt = 0; attempt <= batch.size(); ++attempt) {
        std::string conflict;
        if (send(batch, result.outOfStep, conflict)) return result;
        // Without a named game, or with one that was already left out, another round could not do
        // better.
        if (conflict.empty() || result.outOfStep.count(conflict)) break;
        result.outOfStep.insert(conflict);
        // Every game was out of step, so nothing is left to send; that is an answer about the
        // games and not a database failure.
        if (result.outOfStep.size() == batch.size()) return result;
    }
    return {false, {}};
}

std::vector<std::string> PostgresStore::games() {
    Result r = query("SELECT id FROM games ORDER BY id", {});
    std::vector<std::string> ids;
    for (int i = 0; i < r.rows(); ++i)
        ids.push_back(r.text(i, 0));
    return ids;
}

// With an age of 3600 a game goes once it finished 3600 or more seconds ago by the database's
// clock. The final SELECT does not read `c` and `s`, but PostgreSQL carries out data-changing WITH
// parts in full all the same.
std::vector<std::string> PostgresStore::removeFinished(std::chrono::seconds age) {
    // The commands and snapshots go in the same statement as their game, so nothing is left
    // half removed.
    Result r = query(
        "WITH old AS (DELETE FROM games WHERE finished IS NOT NULL"
        "  AND finished <= extract(epoch from now())::bigint - $1 RETURNING id),"
        " c AS (DELETE FROM commands WHERE game IN (SELECT id FROM old)),"
        " s AS (DELETE FROM snapshots WHERE game IN (SELECT id FROM old))"
        " SELECT id FROM old",
        {std::to_string(age.count())});
    std::vector<std::string> ids;
    for (int i = 0; i < r.rows(); ++i)
        ids.push_back(r.text(i, 0));
    return ids;
}

// Games that have no commands yet are absent from the map.
std::map<std::string, std::int64_t> PostgresStore::latestSeqs(
    const std::vector<std::string>& games) {
    std::map<std::string, std::int64_t> latest;
    if (games.empty()) return latest;
    // Builds a PostgreSQL array literal so that any number of ids fits one parameter: a1 and b2
    // become {a1,b2}. Nothing is quoted, so ids must stay free of commas, braces, quotes and
    // backslashes.
    std::string list = "{";
    for (const std::string& g : games)
        list += (list.size() > 1 ? "," : "") + g;  // game ids are hex digits
    list += "}";
    Result r = query(
        "SELECT game, max(seq) FROM commands WHERE game = ANY($1::text[]) GROUP BY game", {list});
    for (int i = 0; i < r.rows(); ++i)
        latest[r.text(i, 0)] = r.integer(i, 1);
    return latest;
}

// Going through query(), this also repairs a dropped connection.
bool PostgresStore::reachable() {
    try {
        return query("SELECT 1", {}).ok();
    } catch (const StoreUnavailable&) {
        return false;
    }
}

// Unlike reachable(), this lets StoreUnavailable through to the caller.
std::int64_t PostgresStore::gameCount() {
    Result r = query("SELECT count(*) FROM games", {});
    return r.rows() == 1 ? r.integer(0, 0) : 0;
}

std::string newsPayload(const std::string& game, const StoredCommand& c,
                        const std::string& origin) {
    json::array answers;
    for (const std::string& a : c.answers)
        answers.push_back(json::string(a));
    std::string full = json::serialize(json::object{{"game", game},
                                                    {"origin", origin},
                                                    {"seq", c.seq},
                                                    {"seat", c.seat},
                                                    {"line", c.line},
                                                    {"answers", std::move(answers)},
                                                    {"hash", c.hash}});
    // Measured after JSON escaping, which can lengthen the text: 7800 bytes still go whole, 7801
    // are cut down to the game, origin and number.
    if (full.size() <= newsLimit) return full;
    return json::serialize(json::object{{"game", game}, {"origin", origin}, {"seq", c.seq}});
}

std::optional<News> parseNews(std::string_view payload) {
    boost::system::error_code ec;
    // With an error code given, malformed text sets `ec` and does not throw.
    const json::value v = json::parse(json::string_view(payload.data(), payload.size()), ec);
    const json::object* o = ec ? nullptr : v.if_object();
    if (!o) return std::nullopt;
    const json::value* game = o->if_contains("game");
    const json::value* origin = o->if_contains("origin");
    const json::value* seq = o->if_contains("seq");
    // These three are in both the long and the short form, so news lacking one is dropped. A
    // number too large for a signed 64-bit integer is refused as well.
    if (!game || !game->is_string() || !origin || !origin->is_string() || !seq || !seq->is_int64())
        return std::nullopt;
    News news;
    news.game = std::string(game->get_string());
    news.origin = std::string(origin->get_string());
    news.command.seq = seq->get_int64();
    const json::value* seat = o->if_contains("seat");
    const json::value* line = o->if_contains("line");
    const json::value* answers = o->if_contains("answers");
    const json::value* hash = o->if_contains("hash");
    if (seat && seat->is_int64() && line && line->is_string() && answers && answers->is_array() &&
        hash && hash->is_string()) {
        news.command.seat = static_cast<int>(seat->get_int64());
        news.command.line = std::string(line->get_string());
        news.command.hash = std::string(hash->get_string());
        // Set only when all four further fields are there with the right types, and taken back if
        // an answer is not a string. The command may then be partly filled, so check `complete`
        // before using more than its number.
        news.complete = true;
        for (const json::value& a : answers->get_array()) {
            if (!a.is_string()) news.complete = false;
            if (a.is_string()) news.command.answers.push_back(std::string(a.get_string()));
        }
    }
    return news;
}

}  // namespace volpara::server
