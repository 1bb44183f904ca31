/*
 * Saves a settings form with its audit entry in one transaction, comparing the values read before
 * the write with the changes to find which keys to name.
 */
#include "audited_settings.h"

#include "core/audit/audit_log_dao.h"

namespace ledgra {

void saveSettingsAs(AppDatabase& db, const SettingsChanges& changes, std::optional<std::int64_t> userId,
                    Permission permission, const QString& formName) {
    db.transaction([&] {
        requirePermission(db, userId, permission);
        const SettingsMap before = db.settingsDao().getAll();
        db.settingsDao().writeValues(changes);
        QStringList changed;
        for (const auto& [key, value] : changes) {
            const auto old = before.contains(key) ? std::optional<QString>(before.value(key)) : std::nullopt;
            // A key that was absent and is written as none compares equal, and so does one
            // rewritten with its stored value; neither is named.
            if (old != value) changed << key;
        }
        if (!changed.isEmpty())
            db.auditLogDao().log(audit::settingsChanged, QStringLiteral("settings"), 0,
                                 formName + QStringLiteral(": ") + changed.join(QStringLiteral("، ")), userId);
    });
}

}  // namespace ledgra
