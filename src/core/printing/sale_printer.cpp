/*
 * Serves where no print service exists: it reads the settings and reports, as a failed outcome,
 * which documents the sale would have printed.
 */
#include "sale_printer.h"

#include "core/settings/settings_dao.h"

namespace ledgra {

PrintOutcome UnavailableSalePrinter::printSaleDocuments(AppDatabase& db, const SalePrintJob& job) {
    const SettingsReader settings(db.settingsDao().getAll());
    QStringList missing;
    if (settings.autoPrintAfterSale()) missing << QStringLiteral("الإيصال");
    if (settings.kitchenPrintEnabled() && !job.kitchenLines.empty()) missing << QStringLiteral("تذاكر المطبخ");
    // When neither a receipt nor kitchen tickets were due, the result is a default, successful
    // outcome.
    if (missing.isEmpty()) return {};
    return {false, QStringLiteral("لم تتم طباعة %1: خدمة الطباعة غير متاحة على هذا الجهاز")
                       .arg(missing.join(QStringLiteral(" و")))};
}

}  // namespace ledgra
