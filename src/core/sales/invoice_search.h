#pragma once

#include "core/database/app_database.h"
#include "invoices_dao.h"

namespace ledgra {

// What the sales record's search finds for a typed text (trimmed): the
// invoice with exactly that number, or, for digits alone, the number as the
// shop writes it now ("42" → "TLR-000042"); and the invoices of the first
// `maxCustomers` customers whose name, phone or address match as in the
// customers list. A blank text lists every invoice.
InvoiceListFilter invoiceSearchFilter(AppDatabase& db, const QString& text, int maxCustomers = 200);

}  // namespace ledgra
