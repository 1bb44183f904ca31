#include "settings_form_store.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/audited_settings.h"

namespace ledgra {

namespace {
const QString kErrorPrefix = QStringLiteral("حدث خطأ: ");
}

std::optional<SettingsReader> readSettingsForm(QString& error, const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return std::nullopt;
    SettingsMap values;
    const auto failure = failureOf([&] { values = db->settingsDao().getAll(); }, kErrorPrefix, logContext);
    error = failure.value_or(QString());
    if (failure) return std::nullopt;
    return SettingsReader(std::move(values));
}

std::optional<QString> saveSettingsForm(const SettingsChanges& changes, std::optional<std::int64_t> userId,
                                        const QString& formName, const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return kErrorPrefix + QStringLiteral("قاعدة البيانات غير جاهزة");
    return failureOf([&] { saveSettingsAs(*db, changes, userId, Permission::changeShopSettings, formName); },
                     kErrorPrefix, logContext);
}

}  // namespace ledgra
