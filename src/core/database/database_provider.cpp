/*
 * Returns the installed database, or throws an AppError when none is installed yet.
 */
#include "database_provider.h"

#include "core/errors/app_error.h"

namespace ledgra {

AppDatabase& DatabaseProvider::require() {
    if (!s_current) throw AppError(QStringLiteral("قاعدة البيانات غير جاهزة"), QStringLiteral("no database installed"));
    return *s_current;
}

}  // namespace ledgra
