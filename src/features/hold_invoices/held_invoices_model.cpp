/*
 * Serves held invoices to QML a page at a time. reload reads the first rows and the table names;
 * fetchMore appends later pages after the last row held until a short page or a failure sets
 * m_atEnd. Changes to invoices or dining tables call reload through m_watch. resume and delete go
 * through the HeldInvoices service; a delete without permission first waits for an asynchronous
 * manager-PIN check.
 */
#include "held_invoices_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/pos/held_invoices.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"

namespace ledgra {

HeldInvoicesModel::HeldInvoicesModel(QObject* parent) : ListViewModel(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("invoices"), QStringLiteral("dining_tables")}, [this] { reload(); });
    reload();
}

int HeldInvoicesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QString HeldInvoicesModel::emptyTitle() const {
    return m_rows.empty() && m_error.isEmpty() ? QStringLiteral("لا توجد فواتير معلقة") : QString();
}

std::optional<QString> HeldInvoicesModel::read(const std::optional<InvoicePageCursor>& after, int limit,
                                               bool withTables, std::vector<Invoice>& rows) {
    AppDatabase* db = DatabaseProvider::current();
    // Without a database nothing is read, no failure is reported and rows stays as it was.
    if (!db) return std::nullopt;
    return failureOf(
        [&] {
            rows = db->invoicesDao().heldPage(after, limit);
            if (!withTables) return;
            // Table names are rebuilt only on a full reload, so a later page resolves names from
            // that reading.
            m_tableNames.clear();
            for (const auto& table : db->ordersDao().allTables()) m_tableNames.insert(table.id, table.name);
        },
        "reading the held invoices");
}

void HeldInvoicesModel::reload() {
    if (!DatabaseProvider::current()) return;
    // Reads as many rows as were shown, at least one page. After scrolling to 120 rows a change
    // reads 120 again, so the view keeps its place instead of dropping back to 50.
    const int shown = std::max(count(), kPageSize);
    std::vector<Invoice> rows;
    const auto failure = read(std::nullopt, shown, true, rows);
    beginResetModel();
    m_rows = failure ? std::vector<Invoice>{} : std::move(rows);
    // Fewer rows than asked means the end was reached; after a failure canFetchMore stays false
    // until the next reload.
    m_atEnd = failure.has_value() || count() < shown;
    m_error = failure.value_or(QString());
    endResetModel();
    emit countChanged();
}

bool HeldInvoicesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_atEnd;
}

void HeldInvoicesModel::fetchMore(const QModelIndex& parent) {
    // With no rows there is no last row to continue after.
    if (parent.isValid() || m_atEnd || m_rows.empty()) return;
    std::vector<Invoice> page;
    if (const auto failure = read(InvoicesDao::cursorOf(m_rows.back()), kPageSize, false, page)) {
        // A failed page keeps the rows already shown but sets the error and stops further
        // fetching.
        m_error = *failure;
        m_atEnd = true;
        emit countChanged();
        return;
    }
    m_atEnd = page.size() < static_cast<std::size_t>(kPageSize);
    if (page.empty()) return;
    // With 50 rows and a page of 20, rows 50 to 69 are inserted.
    beginInsertRows({}, count(), count() + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(m_rows));
    endInsertRows();
    emit countChanged();
}

QVariant HeldInvoicesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Invoice& invoice = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case InvoiceIdRole: return QVariant::fromValue<qint64>(invoice.id);
        case Qt::DisplayRole:
        case NumberRole: return invoice.invoiceNumber;
        case DateTimeRole: return bidi::isolateLtr(DateExtensions::toDateTimeString(invoice.createdAt));
        case TotalRole: return CurrencyUtils::formatCents(invoice.total);
        case TableRole: return tableNameOf(invoice);
        case DetailsRole: {
            const QString when = bidi::isolateLtr(DateExtensions::toDateTimeString(invoice.createdAt));
            const QString table = tableNameOf(invoice);
            return table.isEmpty() ? when : table + QStringLiteral(" - ") + when;
        }
        default: return {};
    }
}

QHash<int, QByteArray> HeldInvoicesModel::roleNames() const {
    return {{InvoiceIdRole, "invoiceId"},
            {NumberRole, "number"},
            {DateTimeRole, "dateTime"},
            {TotalRole, "total"},
            {TableRole, "tableName"},
            {DetailsRole, "details"}};
}

QString HeldInvoicesModel::tableNameOf(const Invoice& invoice) const {
    // An invoice without a table, or whose table is no longer listed, gets an empty name.
    return invoice.tableId ? m_tableNames.value(*invoice.tableId) : QString();
}

void HeldInvoicesModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

bool HeldInvoicesModel::resume(qint64 invoiceId) {
    // Without a cart there is nothing to resume into, so it fails at once.
    if (!m_cart) return report(false, errorPrefix() + QStringLiteral("لا توجد سلة مفتوحة"));
    QString message;
    const auto failure = failureOnDatabase([&](AppDatabase& db) { message = HeldInvoices(db).resume(*m_cart, invoiceId); },
                                           "resuming a held invoice");
    return report(!failure, failure.value_or(message));
}

QString HeldInvoicesModel::deleteQuestion(const QString& number) const {
    return QStringLiteral("هل تريد حذف الفاتورة المعلقة %1؟ لا يمكن التراجع عن الحذف.").arg(bidi::isolateLtr(number));
}

bool HeldInvoicesModel::deleteNeedsApproval() const {
    return !actingUser().may(Permission::deleteHeldInvoice);
}

void HeldInvoicesModel::remove(qint64 invoiceId) {
    discard(invoiceId, std::nullopt);
}

void HeldInvoicesModel::removeWithPin(qint64 invoiceId, const QString& pin) {
    // Ignored without an auth service or while a check is already running.
    if (!auth() || m_checkingApproval) return;
    m_checkingApproval = true;
    m_approvalError.clear();
    emit approvalStateChanged();
    // The check answers later; the QPointer turns to null if the model is destroyed first.
    QPointer<HeldInvoicesModel> self(this);
    ManagerApproval::beginWithPin(*auth(), pin, Permission::deleteHeldInvoice,
                                  [self, invoiceId](std::optional<ManagerApproval> approval) {
                                      if (!self) return;
                                      self->m_checkingApproval = false;
                                      // No approval means the PIN was no manager's; approvalError
                                      // is set and nothing is deleted.
                                      if (!approval) self->m_approvalError = QStringLiteral("رمز المدير غير صحيح");
                                      emit self->approvalStateChanged();
                                      if (approval) self->discard(invoiceId, approval);
                                  });
}

void HeldInvoicesModel::discard(qint64 invoiceId, const std::optional<ManagerApproval>& approval) {
    QString number;
    // The number is taken from the rows read for the success message; an invoice not among them
    // leaves it empty.
    for (const auto& row : m_rows)
        if (row.id == invoiceId) number = row.invoiceNumber;
    // The signed-in user and any manager approval go to the service.
    runWrite([&](AppDatabase& db) { HeldInvoices(db).discard(invoiceId, actingUser().id(), approval); },
             QStringLiteral("تم حذف الفاتورة المعلقة ") + number, "deleting a held invoice");
}

}  // namespace ledgra
