#pragma once

#include "sql_value.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ledgra::db {

class Statement;

// Owns one sqlite3 handle. Prepared statements are cached per SQL text so hot
// queries are compiled once.
class Connection {
public:
    enum class OpenMode {
        ReadWrite,  // created when missing
        ReadOnly,   // a live file, read beside its writer (shares the WAL)
        Immutable,  // a file nothing writes: read without any side file
    };
    explicit Connection(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one or more statements that return no rows.
    void exec(const QString& sql);
    // Runs a single statement with parameters; returns sqlite3_changes().
    int execute(const QString& sql, const SqlParams& params = {});
    Statement& prepare(const QString& sql);
    std::int64_t lastInsertId() const;
    std::int64_t queryInt(const QString& sql, const SqlParams& params = {});
    bool inTransaction() const;

    // Called for every row changed (table name, rowid); used for live
    // notification and to keep cached rows current.
    using UpdateHook = std::function<void(const char* table, std::int64_t rowid)>;
    void setUpdateHook(UpdateHook hook);

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    [[noreturn]] void throwError(int rc, const QString& sql = {}) const;

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    // Keyed by the text itself: a hit costs a hash, no conversion or copy.
    std::unordered_map<QString, std::unique_ptr<Statement>> m_cache;
    UpdateHook m_updateHook;
    int m_savepointDepth = 0;  // savepoints open inside the running transaction
    friend class Transaction;
};

// A cached prepared statement. Resets itself when a new run binds parameters.
class Statement {
public:
    Statement(Connection& conn, sqlite3_stmt* stmt, QString sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bindAll(const SqlParams& params);
    // Steps once; true while a row is available.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    SqlValue value(int column) const;
    std::int64_t intValue(int column) const;
    QString textValue(int column) const;
    bool isNullAt(int column) const;

    const QString& sql() const { return m_sql; }

private:
    Connection& m_conn;
    sqlite3_stmt* m_stmt;
    QString m_sql;
};

// RAII guard: the statements issued while it lives are one unit.
// Destroyed without commit() it rolls back. Nested guards use savepoints.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    bool isOutermost() const { return m_savepoint.isEmpty(); }

private:
    void leaveSavepoint();

    Connection& m_conn;
    QString m_savepoint;
    bool m_done = false;
};

}  // namespace ledgra::db
