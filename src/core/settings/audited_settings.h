#pragma once

#include "core/auth/permissions.h"
#include "core/database/app_database.h"
#include "settings_dao.h"

namespace ledgra {

// Writes one settings form in one transaction, after checking inside it that
// the user, as stored now, may (`permission`), with the audit entry naming
// who changed which keys (keys only: a value may be private). Throws
// AppError; nothing is written then.
void saveSettingsAs(AppDatabase& db, const SettingsChanges& changes, std::optional<std::int64_t> userId,
                    Permission permission, const QString& formName);

}  // namespace ledgra
