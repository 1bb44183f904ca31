#include "settings_dao.h"

#include "setting_keys.h"

#include <algorithm>
#include <atomic>

namespace ledgra {

std::optional<QString> SettingsDao::getValue(const QString& key) {
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    st.bindAll({key});
    std::optional<QString> result;
    if (st.step() && !st.isNullAt(0)) result = st.textValue(0);
    st.reset();
    return result;
}

void SettingsDao::setValue(const QString& key, const QString& value) {
    write(key, value);
}

void SettingsDao::write(const QString& key, const db::SqlValue& value) {
    auto& conn = m_db.connection();
    if (conn.execute(QStringLiteral("UPDATE settings SET value = ? WHERE key = ?"), {value, key}) == 0)
        conn.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"), {key, value});
}

void SettingsDao::writeValues(const SettingsChanges& changes) {
    m_db.transaction([&] {
        for (const auto& [key, value] : changes) write(key, value ? db::SqlValue(*value) : db::SqlValue());
    });
}

void SettingsDao::setValues(const SettingsMap& values) {
    m_db.transaction([&] {
        for (auto it = values.cbegin(); it != values.cend(); ++it) setValue(it.key(), it.value());
    });
}

namespace {
// One sequence for every database file open in the process.
std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

SettingsDao::Cache* SettingsDao::committedCache() {
    auto& conn = m_db.connection();
    const std::int64_t dataVersion = conn.queryInt(QStringLiteral("PRAGMA data_version"));
    if (m_cache && m_cache->dataVersion != dataVersion) m_cache.reset();
    if (conn.inTransaction()) {
        // Rows read now may still be rolled back, also to a savepoint, which
        // no hook reports: nothing read here is kept.
        return m_cache && m_cache->changedRowids.isEmpty() ? &*m_cache : nullptr;
    }
    if (m_cache && refreshChangedRows(*m_cache)) return &*m_cache;
    Cache fresh;
    fresh.dataVersion = dataVersion;
    fresh.revision = nextRevision();
    readAll(&fresh);
    m_cache = std::move(fresh);
    return &*m_cache;
}

SettingsMap SettingsDao::getAll() {
    if (Cache* cache = committedCache()) return cache->values;
    return readAll(nullptr);
}

std::uint64_t SettingsDao::configRevision() {
    // After a sale only the counter's row changed: the revision stands, and the
    // row is read again when the values themselves are asked for.
    auto& conn = m_db.connection();
    if (m_cache && !m_cache->changedRowids.isEmpty() && !conn.inTransaction() &&
        conn.queryInt(QStringLiteral("PRAGMA data_version")) == m_cache->dataVersion) {
        const bool onlyCounter = std::all_of(m_cache->changedRowids.cbegin(), m_cache->changedRowids.cend(),
                                             [&](std::int64_t rowid) {
                                                 const auto it = m_cache->keyByRowid.constFind(rowid);
                                                 return it != m_cache->keyByRowid.cend() && *it == keys::lastInvoiceNumber;
                                             });
        if (onlyCounter) return m_cache->revision;
    }
    const Cache* cache = committedCache();
    return cache ? cache->revision : 0;
}

void SettingsDao::noteChangedRow(std::int64_t rowid) {
    if (m_cache) m_cache->changedRowids.insert(rowid);
}

void SettingsDao::forgetCachedRows() {
    m_cache.reset();
}

SettingsMap SettingsDao::readAll(Cache* fill) {
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT rowid, key, value FROM settings"));
    st.bindAll({});
    SettingsMap map;
    while (st.step()) {
        const QString key = st.textValue(1);
        map.insert(key, st.isNullAt(2) ? QString() : st.textValue(2));
        if (fill) fill->keyByRowid.insert(st.intValue(0), key);
    }
    st.reset();
    if (fill) fill->values = map;
    return map;
}

bool SettingsDao::refreshChangedRows(Cache& cache) {
    if (cache.changedRowids.isEmpty()) return true;
    if (cache.changedRowids.size() > 16) return false;  // a form saved: read them all
    // First drop every changed row, then read back the ones that still exist:
    // a key deleted and inserted again moves to a new rowid.
    bool configChanged = false;
    for (const std::int64_t rowid : std::as_const(cache.changedRowids)) {
        const auto it = cache.keyByRowid.constFind(rowid);
        if (it == cache.keyByRowid.cend()) continue;  // a new row: its key is read below
        if (*it != keys::lastInvoiceNumber) configChanged = true;
        cache.values.remove(*it);
        cache.keyByRowid.erase(it);
    }
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT key, value FROM settings WHERE rowid = ?"));
    for (const std::int64_t rowid : std::as_const(cache.changedRowids)) {
        st.bindAll({rowid});
        if (st.step()) {
            const QString key = st.textValue(0);
            cache.values.insert(key, st.isNullAt(1) ? QString() : st.textValue(1));
            cache.keyByRowid.insert(rowid, key);
            if (key != keys::lastInvoiceNumber) configChanged = true;
        }
        st.reset();
    }
    cache.changedRowids.clear();
    if (configChanged) cache.revision = nextRevision();
    return true;
}

}  // namespace ledgra
