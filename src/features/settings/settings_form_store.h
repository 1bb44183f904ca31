#pragma once

#include "core/settings/settings_reader.h"

#include <optional>

namespace ledgra {

class AppDatabase;

// Reads every setting for a settings form as it opens. On failure none, and
// `error` holds the Arabic message (the cause is logged).
std::optional<SettingsReader> readSettingsForm(QString& error, const char* logContext);
// Writes a settings form's keys in one transaction as `userId` (checked and
// audited by the core); throws what the core refused.
void saveSettingsForm(AppDatabase& db, const SettingsChanges& changes, std::optional<std::int64_t> userId,
                      const QString& formName);

}  // namespace ledgra
