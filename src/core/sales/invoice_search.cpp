/*
 * Turns the invoice search box text into a list filter that matches invoice numbers exactly and
 * also matches customers found by the same text.
 */
#include "invoice_search.h"

#include "core/customers/customers_dao.h"
#include "core/pos/pos_sale_service.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "core/settings/settings_reader.h"

namespace ledgra {

InvoiceListFilter invoiceSearchFilter(AppDatabase& db, const QString& text, int maxCustomers) {
    InvoiceListFilter filter;
    const QString typed = text.trimmed();
    // Blank input returns the default filter untouched.
    if (typed.isEmpty()) return filter;
    filter.all = false;
    // The typed text is always tried as a full invoice number as it stands.
    filter.numbers << typed;
    bool digitsOnly = true;
    // Only ASCII digits count, so digits typed in another script are not read as a sequence.
    for (const QChar c : typed) digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    bool ok = false;
    const qlonglong sequence = digitsOnly ? typed.toLongLong(&ok) : 0;
    // Example: "42" also matches the invoice number formatted from the prefix and sequence 42; "0"
    // adds nothing.
    if (ok && sequence > 0) {
        SettingsMap prefix;
        // Only the prefix setting is read; when it is unset, SettingsReader gives its own default
        // prefix.
        if (auto v = db.settingsDao().getValue(keys::invoicePrefix)) prefix.insert(keys::invoicePrefix, *v);
        filter.numbers << PosSaleService::formatInvoiceNumber(SettingsReader(prefix).invoicePrefix(), sequence);
    }
    filter.customerIds = db.customersDao().matchingIds(typed, maxCustomers);
    return filter;
}

}  // namespace ledgra
