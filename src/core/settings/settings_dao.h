#pragma once

#include "core/database/app_database.h"

#include <QMap>
#include <optional>

namespace ledgra {

using SettingsMap = QMap<QString, QString>;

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
    // Every row; NULL values become "".
    SettingsMap getAll();

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
