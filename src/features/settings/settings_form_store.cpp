#include "settings_form_store.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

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

std::optional<QString> saveSettingsForm(const SettingsChanges& changes, const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return kErrorPrefix + QStringLiteral("قاعدة البيانات غير جاهزة");
    return failureOf([&] { db->settingsDao().writeValues(changes); }, kErrorPrefix, logContext);
}

}  // namespace ledgra
