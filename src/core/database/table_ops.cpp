/*
 * Checks column values against a table's column definition before a write, throwing a
 * ValidationError that carries an Arabic message naming the field by its label and an English
 * message naming the table and column.
 */
#include "table_ops.h"

#include "field_labels.h"

namespace ledgra::db {

void validateColumnValue(const QString& table, const ColumnInfo& column, const SqlValue& value) {
    if (isNull(value)) {
        // NULL passes when the column is nullable or has options.autoId set.
        if (!column.nullable && !column.options.autoId)
            throw ValidationError(QStringLiteral("قيمة «%1» مطلوبة").arg(fieldLabel(column.name)),
                                  QStringLiteral("%1.%2 may not be NULL").arg(table, column.name));
        return;
    }
    // Only QString values in Text columns are checked for length; any other value returns without
    // a check.
    if (column.kind != ColumnKind::Text) return;
    const auto* text = std::get_if<QString>(&value);
    if (!text) return;
    const qsizetype len = characterCount(*text);
    const int max = column.options.maxLength;
    const int min = column.options.minLength;
    // A negative maxLength means there is no upper bound, so with min 2 and max -1 a one-character
    // text throws, and the message uses the form that states only the minimum.
    if (len < min || (max >= 0 && len > max)) {
        const QString limit =
            max >= 0 ? QStringLiteral("%1 إلى %2").arg(min).arg(max) : QStringLiteral("%1 على الأقل").arg(min);
        throw ValidationError(
            QStringLiteral("طول «%1» يجب أن يكون من %2 حرفاً").arg(fieldLabel(column.name), limit),
            QStringLiteral("%1.%2: length %3 outside %4..%5").arg(table, column.name).arg(len).arg(min).arg(max));
    }
}

void validateRequiredPresent(const QString& table, const ColumnInfo& column) {
    // Called for a column absent from an insert: such a column is required only when it is not
    // nullable and has no default.
    if (!column.nullable && !column.hasDefault())
        throw ValidationError(QStringLiteral("قيمة «%1» مطلوبة").arg(fieldLabel(column.name)),
                              QStringLiteral("%1.%2 is required on insert").arg(table, column.name));
}

}  // namespace ledgra::db
