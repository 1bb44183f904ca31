/*
 * Decides how the table map lays out and labels dining tables, and checks a new table's name and
 * seat count before storing it through OrdersDao.
 */
#include "dining_tables.h"

#include "core/database/table_schema.h"
#include "core/errors/app_error.h"
#include "orders_dao.h"

namespace ledgra::dining_tables {

int gridColumns(double width) {
    // Example: a window 800 pixels wide is below 1000 but at least 600, so the map gets 3 columns.
    if (width >= 1000) return 4;
    if (width >= 600) return 3;
    return 2;
}

StatusLook statusLook(const QString& status) {
    if (status == QStringLiteral("available")) return {QStringLiteral("متاحة"), QStringLiteral("success")};
    if (status == QStringLiteral("occupied")) return {QStringLiteral("مشغولة"), QStringLiteral("danger")};
    // "reserved", and any word the system does not know.
    return {QStringLiteral("محجوزة"), QStringLiteral("warning")};
}

WholeNumberEntry capacityEntry(const QString& text) {
    return WholeNumberEntry(text, 1, 1000, 4);
}

std::int64_t addTable(AppDatabase& db, const QString& name, const QString& capacityText) {
    // The length limit comes from the schema's name column; if that column is not found, the limit
    // is 50.
    const auto* column = db::tableFor<DiningTable>().find(QStringLiteral("name"));
    const qsizetype maxLength = column ? column->options.maxLength : 50;
    // The name is not trimmed, so surrounding spaces count toward its length.
    const qsizetype length = db::characterCount(name);
    if (length < 1)
        throw ValidationError(QStringLiteral("اسم الطاولة مطلوب"), QStringLiteral("dining table name empty"));
    // A negative limit from the schema means no upper bound is checked.
    if (maxLength >= 0 && length > maxLength)
        throw ValidationError(QStringLiteral("اسم الطاولة يجب ألا يزيد عن %1 حرفاً").arg(maxLength),
                              QStringLiteral("dining table name has %1 characters").arg(length));
    // Seats are read only after the name passes, so a bad name is the error the user sees first.
    const std::int64_t seats = capacityEntry(capacityText).require(QStringLiteral("عدد المقاعد"));
    return db.ordersDao().insertTable(
        DiningTablesCompanion().set(&DiningTable::name, name).set(&DiningTable::capacity, seats));
}

}  // namespace ledgra::dining_tables
