/*
 * Keeps the held-invoice count current. The constructor subscribes to changes in the invoices
 * table and counts once; refresh emits countChanged only when the number moves.
 */
#include "held_invoices_count.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/sales/invoices_dao.h"

#include <limits>

namespace ledgra {

HeldInvoicesCount::HeldInvoicesCount(QObject* parent) : QObject(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("invoices")}, [this] { refresh(); });
    refresh();
}

void HeldInvoicesCount::refresh() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    std::int64_t held = 0;
    // A failed count shows as zero.
    if (failureOf([&] { held = db->invoicesDao().heldCount(); }, "counting the held invoices")) held = 0;
    // A count beyond the int range shows as the largest int rather than wrapping when narrowed.
    const int count = static_cast<int>(std::min<std::int64_t>(held, std::numeric_limits<int>::max()));
    if (count == m_count) return;
    m_count = count;
    emit countChanged();
}

}  // namespace ledgra
