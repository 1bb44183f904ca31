#pragma once

// Generic reads and writes driven by a table's definition.

#include "companion.h"
#include "connection.h"
#include "core/errors/app_error.h"

#include <QJsonObject>

#include <algorithm>
#include <map>
#include <vector>

namespace ledgra::db {

// Throws ValidationError when a value breaks its column's length limit or a
// required column gets no value. Nothing has been written at that point.
void validateColumnValue(const QString& table, const ColumnInfo& column, const SqlValue& value);
void validateRequiredPresent(const QString& table, const ColumnInfo& column);

template <class R>
void validateCompanion(const Companion<R>& companion, bool forInsert) {
    const auto& t = tableFor<R>();
    const auto& cols = t.columns();
    for (std::size_t i = 0; i < cols.size(); ++i) {
        auto it = companion.values().find(static_cast<int>(i));
        if (it != companion.values().end())
            validateColumnValue(t.name(), cols[i], it->second);
        else if (forInsert)
            validateRequiredPresent(t.name(), cols[i]);
    }
}

template <class R>
R readRecord(const Statement& st, int firstColumn = 0) {
    R record{};
    const auto& cols = tableFor<R>().columns();
    for (std::size_t i = 0; i < cols.size(); ++i) cols[i].write(record, st.value(firstColumn + static_cast<int>(i)));
    return record;
}

// The INSERT text for one set of present columns, built once per thread,
// table and set: posting writes the same shapes over and over.
template <class R>
const QString& insertSql(const Companion<R>& companion) {
    thread_local std::map<std::vector<int>, QString> cache;
    std::vector<int> present;
    present.reserve(companion.values().size());
    for (const auto& entry : companion.values()) present.push_back(entry.first);
    auto it = cache.find(present);
    if (it != cache.end()) return it->second;
    const auto& t = tableFor<R>();
    QStringList names, marks;
    for (int idx : present) {
        names << u'"' + t.columns()[static_cast<std::size_t>(idx)].name + u'"';
        marks << QStringLiteral("?");
    }
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(t.name())
                      : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(t.name(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return cache.emplace(std::move(present), std::move(sql)).first->second;
}

template <class R>
std::int64_t insertRow(Connection& conn, const Companion<R>& companion) {
    validateCompanion(companion, true);
    SqlParams params;
    params.reserve(companion.values().size());
    for (const auto& entry : companion.values()) params.push_back(entry.second);
    conn.execute(insertSql(companion), params);
    return conn.lastInsertId();
}

// Inserts many rows: a run of rows with the same present columns goes in as one
// multi-row INSERT (one statement is atomic, and a sale's items are one run).
// Every row is validated before anything is written.
template <class R>
void insertRows(Connection& conn, const std::vector<Companion<R>>& rows) {
    for (const auto& row : rows) validateCompanion(row, true);
    constexpr std::size_t kRowsPerStatement = 50;  // far below SQLite's bound-parameter limit
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = start + 1;
        while (end < rows.size() && end - start < kRowsPerStatement && rows[end].values().size() == rows[start].values().size() &&
               std::equal(rows[end].values().begin(), rows[end].values().end(), rows[start].values().begin(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }))
            ++end;
        const std::size_t count = end - start;
        if (count == 1) {
            SqlParams params;
            for (const auto& entry : rows[start].values()) params.push_back(entry.second);
            conn.execute(insertSql(rows[start]), params);
        } else {
            // "INSERT ... VALUES (?, ?)" followed by ", (?, ?)" for every further row.
            const QString& one = insertSql(rows[start]);
            const qsizetype valuesAt = one.lastIndexOf(QStringLiteral(" VALUES "));
            const QString tuple = one.mid(valuesAt + 8);
            QString sql = one;
            sql.reserve(one.size() + static_cast<qsizetype>(count - 1) * (tuple.size() + 2));
            for (std::size_t i = 1; i < count; ++i) sql += QStringLiteral(", ") + tuple;
            SqlParams params;
            params.reserve(count * rows[start].values().size());
            for (std::size_t i = start; i < end; ++i)
                for (const auto& entry : rows[i].values()) params.push_back(entry.second);
            conn.execute(sql, params);
        }
        start = end;
    }
}

// Sets the companion's present columns on the rows matching `where`.
template <class R>
int updateRows(Connection& conn, const Companion<R>& companion, const QString& where, const SqlParams& whereParams) {
    validateCompanion(companion, false);
    const auto& t = tableFor<R>();
    QStringList sets;
    SqlParams params;
    for (const auto& [idx, value] : companion.values()) {
        sets << u'"' + t.columns()[static_cast<std::size_t>(idx)].name + QStringLiteral("\" = ?");
        params.push_back(value);
    }
    if (sets.isEmpty()) return 0;
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    return conn.execute(
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(t.name(), sets.join(QStringLiteral(", ")), where), params);
}

// Replaces every column of the row with the record's id.
template <class R>
int replaceRow(Connection& conn, const R& record) {
    auto companion = Companion<R>::fromRecord(record);
    const SqlParams id{std::int64_t{record.id}};
    return updateRows(conn, companion, QStringLiteral("\"id\" = ?"), id);
}

template <class R>
std::vector<R> selectRows(Connection& conn, const QString& where = {}, const SqlParams& params = {},
                          const QString& orderBy = {}, int limit = -1) {
    const auto& t = tableFor<R>();
    QString sql = QStringLiteral("SELECT %1 FROM \"%2\"").arg(t.selectList(), t.name());
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit >= 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
    Statement& st = conn.prepare(sql);
    st.bindAll(params);
    std::vector<R> rows;
    while (st.step()) rows.push_back(readRecord<R>(st));
    st.reset();
    return rows;
}

template <class R>
std::optional<R> selectOne(Connection& conn, const QString& where, const SqlParams& params,
                           const QString& orderBy = {}) {
    auto rows = selectRows<R>(conn, where, params, orderBy, 1);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

template <class R>
QJsonObject toJson(const R& record) {
    QJsonObject obj;
    for (const auto& c : tableFor<R>().columns()) obj.insert(c.field, c.json(record));
    return obj;
}

}  // namespace ledgra::db
