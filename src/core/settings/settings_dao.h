#pragma once

#include "core/database/app_database.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ledgra {

using SettingsMap = QMap<QString, QString>;
// Keys to write in this order; none stores NULL (the key then reads as absent).
using SettingsChanges = std::vector<std::pair<QString, std::optional<QString>>>;

// Text key/value pairs of the settings table.
class SettingsDao {
public:
    explicit SettingsDao(AppDatabase& db) : m_db(db) {}

    // The stored value, or none when the key has no row or holds NULL.
    std::optional<QString> getValue(const QString& key);
    // Updates the row, or inserts it when there is none.
    void setValue(const QString& key, const QString& value);
    // Writes several keys in one transaction (a settings form saves as a whole).
    void setValues(const SettingsMap& values);
    // Writes the keys in order in one transaction: all of them or none.
    void writeValues(const SettingsChanges& changes);
    // Every row; NULL values become "". Kept in memory between calls (every
    // sale reads the settings and writes the invoice counter): rows changed
    // since are read again by rowid, other connections' commits reload all.
    SettingsMap getAll();
    // Changes whenever a setting other than the invoice counter changes (that
    // one changes with every sale), and differs between database files: a
    // value worked out from the settings, not from the counter, stays good
    // while it stays. 0 when none can be given (rows changed in the running
    // transaction).
    std::uint64_t configRevision();
    // Called by the database for every change of a settings row.
    void noteChangedRow(std::int64_t rowid);
    // Drops the rows kept in memory (a rollback, a closed connection).
    void forgetCachedRows();

private:
    void write(const QString& key, const db::SqlValue& value);

    // The rows as last read outside a transaction, so only committed values.
    struct Cache {
        SettingsMap values;
        QHash<std::int64_t, QString> keyByRowid;
        QSet<std::int64_t> changedRowids;
        std::int64_t dataVersion = 0;
        std::uint64_t revision = 0;
    };
    // The committed rows, brought up to date; none inside a transaction that
    // changed settings rows.
    Cache* committedCache();
    SettingsMap readAll(Cache* fill);
    bool refreshChangedRows(Cache& cache);

    AppDatabase& m_db;
    std::optional<Cache> m_cache;
};

}  // namespace ledgra
