/*
 * Wraps one SQLite handle in three cooperating types: Connection opens the file, installs the busy
 * handler and the row-change hook, and keeps one prepared Statement per SQL text; Statement binds,
 * steps and reads one cached query; Transaction opens either the outermost BEGIN IMMEDIATE or a
 * savepoint named after the connection's nesting depth. Every SQLite failure becomes a
 * DatabaseError carrying the result code, the message and, where known, the SQL.
 */
#include "connection.h"

#include "core/errors/app_error.h"

#include <QUrl>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ledgra::db {

namespace {
// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;

// Tries again every millisecond: SQLite's own timeout backs off to 100 ms
// between tries, so a sale waiting behind a background import's short batch
// would mostly miss the moment the lock is free, and a worker that writes
// batch after batch could keep it out for the whole timeout.
int retryEveryMillisecond(void* /*unused*/, int tries) {
    // SQLite counts tries from zero, so with one millisecond between them the wait ends after
    // about kBusyTimeoutMs tries, roughly five seconds plus sleep overshoot; returning 0 makes the
    // waiting statement fail with SQLITE_BUSY.
    if (tries >= kBusyTimeoutMs) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// SQLite passes back the address of m_updateHook registered at open, so a hook set later through
// setUpdateHook takes effect without registering again; an empty hook ignores the change.
void updateHookTrampoline(void* self, int /*op*/, const char* /*dbName*/, const char* table, sqlite3_int64 rowid) {
    auto* hook = static_cast<Connection::UpdateHook*>(self);
    if (*hook) (*hook)(table, rowid);
}
}  // namespace

Connection::Connection(const QString& path, OpenMode mode) : m_path(path) {
    QByteArray name = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // The read modes need a file: URI to carry immutable=1 or mode=ro, which SQLite parses only
    // with SQLITE_OPEN_URI; only ReadWrite creates a missing file.
    if (mode != OpenMode::ReadWrite) {
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(mode == OpenMode::Immutable ? QStringLiteral("immutable=1") : QStringLiteral("mode=ro"));
        name = uri.toString(QUrl::FullyEncoded).toUtf8();
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
    }
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle that holds the error text and must be closed; a
        // null handle means SQLite could not allocate one.
        const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(rc, msg + QStringLiteral(" (opening ") + path + u')');
    }
    // With extended codes on, DatabaseError receives codes such as SQLITE_BUSY_SNAPSHOT instead of
    // the plain primary code.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &retryEveryMillisecond, nullptr);
    // The hook keeps a pointer into this object, which is why Connection cannot be copied.
    sqlite3_update_hook(m_db, &updateHookTrampoline, &m_updateHook);
}

Connection::~Connection() {
    // Destroying the cached Statements finalizes them, so no prepared statement is still open when
    // the handle is closed.
    m_cache.clear();  // finalize statements before closing
    if (m_db) sqlite3_close_v2(m_db);
}

void Connection::throwError(int rc, const QString& sql) const {
    throw DatabaseError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
}

// Runs the whole text, several statements included, without caching or parameters; for one-off and
// DDL text.
void Connection::exec(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DatabaseError(rc, msg, sql);
    }
}

// Steps until done and throws away any rows; sqlite3_changes reports the last completed INSERT,
// UPDATE or DELETE, so after a statement that changes nothing it still shows the earlier count.
int Connection::execute(const QString& sql, const SqlParams& params) {
    Statement& st = prepare(sql);
    st.bindAll(params);
    while (st.step()) {
    }
    // Resetting ends the statement so it no longer holds its read or write lock.
    st.reset();
    return sqlite3_changes(m_db);
}

// A cached statement is reset on every lookup, so running the same text again while an earlier run
// is still stepping moves that run back to the start.
Statement& Connection::prepare(const QString& sql) {
    if (auto it = m_cache.find(sql); it != m_cache.end()) {
        it->second->reset();
        return *it->second;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // Nothing is cached when compiling fails, so the next call with the same text tries again.
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) throwError(rc, sql);
    auto owned = std::make_unique<Statement>(*this, stmt, sql);
    Statement& ref = *owned;
    m_cache.emplace(sql, std::move(owned));
    return ref;
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

// Yields the first column of the first row; no row gives 0, and so does NULL, which
// sqlite3_column_int64 reads as 0.
std::int64_t Connection::queryInt(const QString& sql, const SqlParams& params) {
    Statement& st = prepare(sql);
    st.bindAll(params);
    std::int64_t result = 0;
    if (st.step()) result = st.intValue(0);
    st.reset();
    return result;
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

void Connection::setUpdateHook(UpdateHook hook) {
    m_updateHook = std::move(hook);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Connection& conn, sqlite3_stmt* stmt, QString sql)
    : m_conn(conn), m_stmt(stmt), m_sql(std::move(sql)) {}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

// Parameter counts must match exactly: text with two "?" and one value throws SQLITE_RANGE before
// anything is bound.
Statement& Statement::bindAll(const SqlParams& params) {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(m_stmt)) {
        throw DatabaseError(SQLITE_RANGE,
                            QStringLiteral("expected %1 parameters, got %2")
                                .arg(sqlite3_bind_parameter_count(m_stmt))
                                .arg(params.size()),
                            m_sql);
    }
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        const SqlValue& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v)) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else if (auto iv = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(m_stmt, i + 1, *iv);
        } else if (auto dv = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(m_stmt, i + 1, *dv);
        } else {
            const QByteArray utf8 = std::get<QString>(v).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed at the end of
            // this iteration.
            rc = sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) m_conn.throwError(rc, m_sql);
    }
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Capture the message before reset clears it.
    const QString msg = QString::fromUtf8(sqlite3_errmsg(m_conn.handle()));
    sqlite3_reset(m_stmt);
    throw DatabaseError(rc, msg, m_sql);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

SqlValue Statement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_NULL: return std::monostate{};
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, column));
        case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, column);
        // Blobs also come through here and are read as UTF-8 text.
        default: return textValue(column);
    }
}

std::int64_t Statement::intValue(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

QString Statement::textValue(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes so the byte count matches the
    // UTF-8 form; NULL gives a null QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

bool Statement::isNullAt(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& conn) : m_conn(conn) {
    // Prepared once and reused (every sale runs these): a savepoint is named
    // by its depth, so the same few texts serve every nesting.
    if (conn.inTransaction()) {
        // Nesting example: the outer guard runs BEGIN IMMEDIATE with depth 0; the next guard opens
        // sp_1 and sets depth 1; one inside it opens sp_2.
        m_savepoint = QStringLiteral("sp_%1").arg(conn.m_savepointDepth + 1);
        conn.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
        ++conn.m_savepointDepth;
    } else {
        conn.m_savepointDepth = 0;
        // IMMEDIATE takes the write lock at the start, so a writer waits here through the busy
        // handler rather than failing part way through its work.
        conn.execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction() {
    if (m_done) return;
    try {
        if (m_savepoint.isEmpty()) {
            // Outer rollback goes through exec, outside the statement cache.
            m_conn.exec(QStringLiteral("ROLLBACK"));
        } else {
            leaveSavepoint();
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes
            // it from the stack.
            m_conn.execute(QStringLiteral("ROLLBACK TO ") + m_savepoint);
            m_conn.execute(QStringLiteral("RELEASE ") + m_savepoint);
        }
    } catch (...) {
        // A rollback can only fail when SQLite already rolled back on its own.
    }
}

void Transaction::commit() {
    if (m_savepoint.isEmpty()) {
        // If COMMIT throws, m_done stays false and the destructor rolls the transaction back.
        m_conn.execute(QStringLiteral("COMMIT"));
    } else {
        // Releasing a savepoint merges its changes into the enclosing transaction, which can still
        // roll them back.
        m_conn.execute(QStringLiteral("RELEASE ") + m_savepoint);
        leaveSavepoint();
    }
    m_done = true;
}

void Transaction::leaveSavepoint() {
    if (m_conn.m_savepointDepth > 0) --m_conn.m_savepointDepth;
}

}  // namespace ledgra::db
