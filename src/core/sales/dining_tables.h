#pragma once

#include "core/database/app_database.h"
#include "core/formatting/whole_number_entry.h"

namespace ledgra {

// How the table map shows and adds dining tables.
namespace dining_tables {

// Columns of the table map for a window `width` pixels wide: 2, 3 from 600, 4 from 1000.
int gridColumns(double width);

// A status word as the map shows it: its label and the colour role of its
// icon and badge ("success" green, "danger" red, "warning" orange).
struct StatusLook {
    QString label;
    QString colorRole;
    bool operator==(const StatusLook&) const = default;
};
StatusLook statusLook(const QString& status);

// The seats typed in the add-table dialog: a whole number from 1 to 1000;
// blank is the usual four.
WholeNumberEntry capacityEntry(const QString& text);
// Stores a table with the name exactly as typed (1 to 50 characters).
// Throws ValidationError with the Arabic reason; nothing is stored then.
std::int64_t addTable(AppDatabase& db, const QString& name, const QString& capacityText);

}  // namespace dining_tables
}  // namespace ledgra
