#include "starter_data_service.h"

#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

void StarterDataService::ensureReady() {
    m_db.connection();
    seedMissingSettings();
}

QStringList StarterDataService::seedMissingSettings() {
    QStringList written;
    m_db.transaction([&] {
        auto& settings = m_db.settingsDao();
        const SettingsMap stored = settings.getAll();
        for (const auto& [key, value] : keys::seededSettings()) {
            auto it = stored.constFind(key);
            // A stored NULL reads as "" here, so it is re-seeded like a blank.
            if (it != stored.cend() && !it->trimmed().isEmpty()) continue;
            if (it != stored.cend() && *it == value) continue;  // already the (blank) seeded value
            settings.setValue(key, value);
            written << key;
        }
    });
    return written;
}

}  // namespace ledgra
