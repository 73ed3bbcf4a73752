#include "server/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/base/log.h"

namespace tamwick {
namespace {

constexpr int kBusyTimeOutMs = 2000;
// Pages in the log of writes past which the checkpointer copies it into the file, as SQLite does by itself, while the
// writes go on. The next write after a copy of all of it starts the log over, and cuts its file back to that size.
constexpr int kCheckpointPages = 1000;
constexpr int64_t kLogFileKept = int64_t{kCheckpointPages} * 4096;
// Writes that come faster than a copy leave some of the log uncopied each time, and it would never start over. Past
// this many pages, a write waits after its commit while the checkpointer copies the rest and empties the log, so that
// the log is bounded at any rate of writes. A copy of a log mostly copied already is quick.
constexpr int kMostPages = 4 * kCheckpointPages;
// How long such a write waits at most, as for a checkpointer that the disk keeps waiting.
constexpr auto kLongestWait = std::chrono::seconds(2);
// How long the checkpointer waits for a reader, or a write, before it leaves the log to its next try.
constexpr int kEmptyingWaitMs = 100;
// Once writes have paused this long, the log is emptied, so that the store's files are small at rest.
constexpr auto kRest = std::chrono::seconds(1);

}  // namespace

Statement::Statement(const Database& database, sqlite3_stmt* statement)
    : m_Database(&database), m_Statement(statement) {}

Statement::Statement(Statement&& other) noexcept
    : m_Database(other.m_Database), m_Statement(std::exchange(other.m_Statement, nullptr)), m_Bound(other.m_Bound) {}

Statement::~Statement() {
    if (m_Statement) m_Database->GiveBack(m_Statement);
}

void Statement::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    m_Database->Fail(result);
}

void Statement::Bind(int64_t number) { Check(sqlite3_bind_int64(m_Statement, ++m_Bound, number)); }

void Statement::Bind(ByteView blob) {
    Check(sqlite3_bind_blob64(m_Statement, ++m_Bound, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

void Statement::Bind(std::string_view text) {
    Check(sqlite3_bind_text64(m_Statement, ++m_Bound, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::Bind(std::optional<int64_t> number) {
    if (number) return Bind(*number);
    Check(sqlite3_bind_null(m_Statement, ++m_Bound));
}

bool Statement::Step() {
    if (!sqlite3_stmt_busy(m_Statement) && !sqlite3_stmt_readonly(m_Statement))
        m_Database->RefuseWriteBesideARead(m_Statement);
    const int result = sqlite3_step(m_Statement);
    Check(result);
    return result == SQLITE_ROW;
}

int64_t Statement::Number(int column) const { return sqlite3_column_int64(m_Statement, column); }

std::optional<int64_t> Statement::MaybeNumber(int column) const {
    if (sqlite3_column_type(m_Statement, column) == SQLITE_NULL) return std::nullopt;
    return Number(column);
}

Bytes Statement::Blob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_Statement, column));
    return {data, data + sqlite3_column_bytes(m_Statement, column)};
}

std::string Statement::Text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return data ? std::string(data, sqlite3_column_bytes(m_Statement, column)) : std::string();
}

Database::Database(const std::filesystem::path& file) : m_Connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    m_Connection.reset(connection);
    if (result != SQLITE_OK) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), sqlite3_errstr(result)));
    }
    sqlite3_busy_timeout(connection, kBusyTimeOutMs);
    try {
        // Uploads come every few seconds of play. This way none of them waits for the disk, and a crash harms nothing.
        Run("PRAGMA synchronous = NORMAL");
        Run("PRAGMA journal_mode = WAL");
        // The checkpoints are the checkpointer's, away from the thread that writes.
        Run("PRAGMA wal_autocheckpoint = 0");
        Run(fmt::format("PRAGMA journal_size_limit = {}", kLogFileKept).c_str());
        bool sound = false;
        {
            Statement check = Prepare("PRAGMA quick_check(1)");
            sound = check.Step() && AsText(check.Blob(0)) == "ok";
        }
        if (!sound) throw DamagedStore(file.string() + " is damaged");
        m_Checkpointer = std::make_unique<Checkpointer>(file);
        sqlite3_wal_hook(
            connection,
            [](void* checkpointer, sqlite3*, const char*, int pages) {
                static_cast<Checkpointer*>(checkpointer)->Committed(pages);
                return SQLITE_OK;
            },
            m_Checkpointer.get());
    } catch (...) {
        // The destructor does not run, and a connection with statements left cannot close.
        FinalizeIdle();
        throw;
    }
}

// The checkpointer first, and then the connection, whose close copies the rest of the log into the file.
Database::~Database() {
    if (m_Connection) sqlite3_wal_hook(m_Connection.get(), nullptr, nullptr);
    m_Checkpointer.reset();
    FinalizeIdle();
}

Database::Checkpointer::Checkpointer(const std::filesystem::path& file) : m_File(file), m_Thread([this] { Run(); }) {}

Database::Checkpointer::~Checkpointer() {
    {
        std::scoped_lock lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

// On the writer's thread, after its commit has let go of the log.
void Database::Checkpointer::Committed(int pages) {
    std::unique_lock lock(m_Mutex);
    m_Written = true;
    m_LastWrite = std::chrono::steady_clock::now();
    if (pages < kCheckpointPages) return;
    m_Grown = true;
    if (pages < kMostPages) {
        lock.unlock();
        m_Wake.notify_one();
        return;
    }
    m_EmptyingAsked = true;
    const uint64_t asked = m_Emptyings;
    m_Wake.notify_one();
    m_Emptied.wait_for(lock, kLongestWait, [&] { return m_Emptyings != asked; });
}

bool Database::Checkpointer::Checkpoint(sqlite3* connection, int mode) {
    int result = SQLITE_CANTOPEN, pages = 0, copied = 0;
    if (connection) result = sqlite3_wal_checkpoint_v2(connection, nullptr, mode, &pages, &copied);
    if (result == SQLITE_OK) return copied == pages;
    if (result != SQLITE_BUSY && result != SQLITE_LOCKED && !m_FailureLogged.exchange(true)) {
        Log::Warning("The server's store could not copy its log of writes into its file: {}", sqlite3_errstr(result));
    }
    return false;
}

// A checkpoint that cannot copy everything, as while a reader still needs the log, or that the disk refuses, copies
// what it can and is tried again after the next commits, or after a pause.
void Database::Checkpointer::Run() {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(m_File.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(connection, kEmptyingWaitMs);
    } else {
        sqlite3_close(std::exchange(connection, nullptr));
    }
    // A connection that has not read the file knows nothing of its log, and a checkpoint on it would do nothing and say
    // that it had done it all. Once it has read it, it keeps the log open.
    const auto ownCheckpoint = [this, &connection](int mode) {
        if (connection && sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        return Checkpoint(connection, mode);
    };
    // The emptying holds the writers' lock from its start to its end, and every write of the store waits meanwhile: so
    // the log is copied first, which takes no lock, and then emptied, which has little left to copy. While a reader
    // still needs some of the log, it cannot be emptied, and is left to the next try rather than held.
    const auto empty = [&] {
        return ownCheckpoint(SQLITE_CHECKPOINT_PASSIVE) && ownCheckpoint(SQLITE_CHECKPOINT_TRUNCATE);
    };
    std::unique_lock lock(m_Mutex);
    while (!m_Stopping) {
        if (m_EmptyingAsked) {
            m_EmptyingAsked = m_Grown = false;
            lock.unlock();
            empty();
            lock.lock();
            ++m_Emptyings;
            m_Emptied.notify_all();
        } else if (m_Grown) {
            m_Grown = false;
            lock.unlock();
            ownCheckpoint(SQLITE_CHECKPOINT_PASSIVE);
            lock.lock();
        } else if (!m_Written) {
            m_Wake.wait(lock);
        } else if (const auto rested = m_LastWrite + kRest; std::chrono::steady_clock::now() < rested) {
            m_Wake.wait_until(lock, rested);
        } else {
            m_Written = false;
            lock.unlock();
            const bool emptied = empty();
            lock.lock();
            if (!emptied && !m_Written) {
                // Again after another pause.
                m_Written = true;
                m_LastWrite = std::chrono::steady_clock::now();
            }
        }
    }
    lock.unlock();
    sqlite3_close(connection);
}

void Database::FinalizeIdle() noexcept {
    for (const auto& [sql, statements] : m_Idle) {
        for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    }
    m_Idle.clear();
}

sqlite3_stmt* Database::Take(const char* sql) const {
    const auto idle = m_Idle.find(std::string_view(sql));
    if (idle != m_Idle.end() && !idle->second.empty()) {
        sqlite3_stmt* statement = idle->second.back();
        idle->second.pop_back();
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(m_Connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(result);
    }
    return statement;
}

void Database::GiveBack(sqlite3_stmt* statement) const {
    // Ends what the statement had begun, so that it holds no lock, and forgets its values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_Idle[sqlite3_sql(statement)].push_back(statement);
}

void Database::DropCache() { sqlite3_db_release_memory(m_Connection.get()); }

bool Database::InTransaction() const { return !sqlite3_get_autocommit(m_Connection.get()); }

void Database::BeginWrites() {
    RefuseWriteBesideARead(nullptr);
    Run("BEGIN IMMEDIATE");
}

// A write that begins while a read of the same connection is still open must turn that read into a write, and SQLite
// refuses that at once, without the busy time-out's wait, while another connection holds the writers' lock, as the
// checkpointer does while it empties the log; and it refuses it even after that, if the emptying started the log over
// under the read. Both are rare, so such a write is refused always, where any test of it shows it.
void Database::RefuseWriteBesideARead(sqlite3_stmt* writing) const {
    sqlite3* connection = m_Connection.get();
    if (!sqlite3_get_autocommit(connection)) return;
    for (sqlite3_stmt* other = sqlite3_next_stmt(connection, nullptr); other;
         other = sqlite3_next_stmt(connection, other)) {
        if (other == writing || !sqlite3_stmt_busy(other)) continue;
        throw std::logic_error(fmt::format("the server's store would write \"{}\" while \"{}\" still reads",
                                           writing ? sqlite3_sql(writing) : "BEGIN IMMEDIATE", sqlite3_sql(other)));
    }
}

void Database::RollBack() noexcept {
    // A full disk or a failed write may have rolled the transaction back already, and a second ROLLBACK would fail.
    if (sqlite3_get_autocommit(m_Connection.get())) return;
    if (sqlite3_exec(m_Connection.get(), "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Log::Error("The server's store could not roll back: {}", sqlite3_errmsg(m_Connection.get()));
}

void Database::Fail(int result) const {
    const std::string failure = fmt::format("the server's store failed: {}", sqlite3_errmsg(m_Connection.get()));
    switch (result & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: throw DamagedStore(failure);
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY: throw DiskRefused(failure);
        default: throw std::runtime_error(failure);
    }
}

}  // namespace tamwick
