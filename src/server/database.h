#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tamwick {

// The file is no database, or parts of it are lost.
struct DamagedStore : std::runtime_error {
    using runtime_error::runtime_error;
};

// The disk is full, read-only or failing. What the statement, or the transaction around it, would have changed is
// not in the file, which holds what it held before; once the disk has room again, the store writes as ever.
struct DiskRefused : std::runtime_error {
    using runtime_error::runtime_error;
};

class Database;

// One SQL statement with its parameters bound. Failures throw.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    // Gives the statement back to its database, ready for the next use.
    ~Statement();

    // Each call binds the next "?".
    void Bind(int64_t number);
    void Bind(ByteView blob);
    void Bind(std::string_view text);
    // NULL for nothing.
    void Bind(std::optional<int64_t> number);

    // Runs up to the next row; false when there is none.
    bool Step();
    int64_t Number(int column) const;
    // Nothing for NULL.
    std::optional<int64_t> MaybeNumber(int column) const;
    Bytes Blob(int column) const;
    std::string Text(int column) const;

private:
    friend class Database;
    Statement(const Database& database, sqlite3_stmt* statement);
    void Check(int result) const;

    const Database* m_Database;
    sqlite3_stmt* m_Statement;
    int m_Bound = 0;
};

// An SQLite file, made if missing and checked when opened. Its statements outlive it not.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    template <class... Values>
    Statement Prepare(const char* sql, const Values&... values) const {
        Statement statement(*this, Take(sql));
        (statement.Bind(values), ...);
        return statement;
    }

    template <class... Values>
    void Run(const char* sql, const Values&... values) {
        Prepare(sql, values...).Step();
    }
    // Frees the pages that the file's cache holds and no statement uses.
    void DropCache();
    // Ends the open transaction, if SQLite has not already ended it on a failure. Never throws: it runs as a failure
    // unwinds.
    void RollBack() noexcept;
    bool InTransaction() const;
    // Begins a transaction that holds the writers' lock from its start, waiting for it as any write does.
    void BeginWrites();

private:
    friend class Statement;
    // A statement of that SQL, made once and used again: most messages cost a few small queries, and making each
    // anew would cost more than running it.
    sqlite3_stmt* Take(const char* sql) const;
    void GiveBack(sqlite3_stmt* statement) const;
    void FinalizeIdle() noexcept;
    [[noreturn]] void Fail(int result) const;
    // Throws if a read of this connection is still open outside a transaction: a write then cannot wait for the
    // writers' lock. A read and the write that it decides go in one transaction, or the read ends first.
    void RefuseWriteBesideARead(sqlite3_stmt* writing) const;

    // Copies what the log of writes holds into the file once it has grown, on a thread and a connection of its own,
    // so that no write waits for that copy and its flush to the disk, which for a large upload take longer than the
    // write itself. It keeps the log small however fast writes come, and empties it once they pause, also when it was
    // left by a run that did not close.
    class Checkpointer {
    public:
        explicit Checkpointer(const std::filesystem::path& file);
        ~Checkpointer();
        // After a commit that left that many pages in the log. Past a bound, waits while the log is emptied.
        void Committed(int pages);

    private:
        void Run();
        // False if it could not copy all of the log, or, to empty it, empty it.
        bool Checkpoint(sqlite3* connection, int mode);

        const std::filesystem::path m_File;
        std::mutex m_Mutex;
        std::condition_variable m_Wake;
        bool m_Grown = false;
        // A write waits for the log to be emptied, and for the count of emptyings to move past the one it saw.
        bool m_EmptyingAsked = false;
        uint64_t m_Emptyings = 0;
        std::condition_variable m_Emptied;
        // Something may be in the log since it was last emptied: at first, what a run that did not close left there.
        bool m_Written = true;
        std::chrono::steady_clock::time_point m_LastWrite = std::chrono::steady_clock::now();
        bool m_Stopping = false;
        std::atomic<bool> m_FailureLogged = false;
        std::thread m_Thread;
    };

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
    std::unique_ptr<Checkpointer> m_Checkpointer;
    // Found by the text of the SQL without copying it.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view sql) const { return std::hash<std::string_view>{}(sql); }
    };
    mutable std::unordered_map<std::string, std::vector<sqlite3_stmt*>, Hash, std::equal_to<>> m_Idle;  // By their SQL.
};

// Runs its statements as one, or none of them. Inside another transaction it is part of that one: what it runs is
// kept or undone with the rest, and a failure that ends it ends the enclosing one too, as it unwinds through it.
class Transaction {
public:
    explicit Transaction(Database& database) : m_Database(database), m_Joined(database.InTransaction()) {
        if (!m_Joined) m_Database.BeginWrites();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!m_Committed && !m_Joined) m_Database.RollBack();
    }
    void Commit() {
        if (!m_Joined) m_Database.Run("COMMIT");
        m_Committed = true;
    }

private:
    Database& m_Database;
    const bool m_Joined;
    bool m_Committed = false;
};

}  // namespace tamwick
