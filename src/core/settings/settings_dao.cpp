#include "settings_dao.h"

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
    auto& conn = m_db.connection();
    if (conn.execute(QStringLiteral("UPDATE settings SET value = ? WHERE key = ?"), {value, key}) == 0)
        conn.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"), {key, value});
}

void SettingsDao::setValues(const SettingsMap& values) {
    m_db.transaction([&] {
        for (auto it = values.cbegin(); it != values.cend(); ++it) setValue(it.key(), it.value());
    });
}

SettingsMap SettingsDao::getAll() {
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT key, value FROM settings"));
    st.bindAll({});
    SettingsMap map;
    while (st.step()) map.insert(st.textValue(0), st.isNullAt(1) ? QString() : st.textValue(1));
    st.reset();
    return map;
}

}  // namespace ledgra
