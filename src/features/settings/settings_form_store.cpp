/*
 * Shared helpers for the settings forms: one reads every setting into a SettingsReader and reports
 * a failure through the error text, and the other writes a form's changes under the shop-settings
 * permission.
 */
#include "settings_form_store.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/audited_settings.h"

namespace ledgra {

std::optional<SettingsReader> readSettingsForm(QString& error, const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    // With no current database it returns none and leaves error as the caller passed it.
    if (!db) return std::nullopt;
    SettingsMap values;
    const auto failure = failureOf([&] { values = db->settingsDao().getAll(); }, logContext);
    error = failure.value_or(QString());
    if (failure) return std::nullopt;
    return SettingsReader(std::move(values));
}

void saveSettingsForm(AppDatabase& db, const SettingsChanges& changes, std::optional<std::int64_t> userId,
                      const QString& formName) {
    saveSettingsAs(db, changes, userId, Permission::changeShopSettings, formName);
}

}  // namespace ledgra
