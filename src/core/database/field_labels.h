#pragma once

#include <QString>

namespace ledgra::db {

// The Arabic name of a column as a person reads it in a message ("الاسم",
// "الباركود"); a column without one is "القيمة". Users never see the
// internal field names.
QString fieldLabel(const QString& column);

}  // namespace ledgra::db
