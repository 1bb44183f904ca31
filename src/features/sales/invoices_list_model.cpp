/*
 * Keeps a searchable list of invoices that the view fills a page at a time. reload turns m_query
 * into a filter, reads the currency symbol and reads the first page. fetchMore then adds each next
 * page after a cursor taken from the last row held, so rows stay in the order the dao returns
 * them. readPage is the one place that sets m_error and m_atEnd. Both a committed change to
 * invoices and a new query run reload, which resets the whole model.
 */
#include "invoices_list_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/pos/pos_sale_service.h"
#include "core/sales/invoice_search.h"
#include "core/sales/invoice_status.h"
#include "core/sales/payment_method_labels.h"

namespace ledgra {

InvoicesListModel::InvoicesListModel(QObject* parent) : QAbstractListModel(parent) {
    // With no database there is no watch, and reload shows no rows.
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("invoices")}, [this] { reload(); });
    reload();
}

int InvoicesListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no child rows.
    return parent.isValid() ? 0 : count();
}

QString InvoicesListModel::subtitleOf(const Invoice& invoice) {
    // The date and time stay one left-to-right run inside the Arabic line.
    return bidi::isolateLtr(DateExtensions::format(invoice.createdAt, QStringLiteral("yyyy-MM-dd HH:mm"))) +
           QStringLiteral(" - ") +
           paymentMethodLabel(invoice.paymentMethod, PaymentLabelUse::invoiceList);
}

QVariant InvoicesListModel::data(const QModelIndex& index, int role) const {
    // A row outside m_rows gives an empty QVariant instead of reading past the vector.
    if (!index.isValid() || index.row() >= count()) return {};
    const Invoice& inv = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case InvoiceIdRole: return QVariant::fromValue<qint64>(inv.id);
        // Display and number roles both give the invoice number, so plain views show it too.
        case Qt::DisplayRole:
        case NumberRole: return inv.invoiceNumber;
        case SubtitleRole: return subtitleOf(inv);
        // The total is stored in cents and shown with 2 decimals and the currency symbol read at
        // the last reload.
        case TotalRole: return CurrencyUtils::formatCents(inv.total, 2, m_currency);
        case StatusIconRole: return invoiceStatusLook(inv.status).icon;
        case StatusToneRole: return invoiceStatusLook(inv.status).tone;
        default: return {};
    }
}

QHash<int, QByteArray> InvoicesListModel::roleNames() const {
    return {{InvoiceIdRole, "invoiceId"}, {NumberRole, "number"},         {SubtitleRole, "subtitle"},
            {TotalRole, "total"},         {StatusIconRole, "statusIcon"}, {StatusToneRole, "statusTone"}};
}

void InvoicesListModel::setQuery(const QString& query) {
    // Setting the same text again does nothing, so it causes no second database read.
    if (m_query == query) return;
    m_query = query;
    emit queryChanged();
    reload();
}

QString InvoicesListModel::emptyTitle() const {
    // There is no title while rows are shown or an error is set, so the error text and the empty
    // title never show together.
    if (!m_rows.empty() || !m_error.isEmpty()) return {};
    return m_query.trimmed().isEmpty() ? QStringLiteral("لا توجد فواتير") : QStringLiteral("لا توجد نتائج");
}

std::vector<Invoice> InvoicesListModel::readPage(const std::optional<InvoicePageCursor>& after) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return {};
    std::vector<Invoice> page;
    // listPage reads at most kPageSize invoices that come after the cursor; a nullopt cursor
    // starts at the top.
    const auto failure = failureOf([&] { page = db->invoicesDao().listPage(m_filter, after, kPageSize); },
                                   "reading the sales record");
    m_error = failure.value_or(QString());
    // A failure or a short page stops further fetching. For example, 50 rows keeps m_atEnd false
    // and 37 sets it true. A last page of exactly 50 costs one more read, which comes back empty.
    m_atEnd = failure.has_value() || static_cast<int>(page.size()) < kPageSize;
    return page;
}

void InvoicesListModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    std::vector<Invoice> first;
    // Cleared first so an error from an earlier reload does not outlive this one.
    m_error.clear();
    if (db) {
        const auto failure = failureOf(
            [&] {
                // The settings and the filter are read inside one failureOf. If either fails, no
                // page is read and the list shows only the error.
                m_currency = PosSaleService::loadSettings(*db).currencySymbol;
                m_filter = invoiceSearchFilter(*db, m_query);
            },
            "searching the sales record");
        if (failure) {
            m_error = *failure;
            m_atEnd = true;
        } else {
            first = readPage(std::nullopt);
        }
    }
    // The reset also runs on failure, so rows from before are replaced by an empty list rather
    // than kept.
    beginResetModel();
    m_rows = std::move(first);
    endResetModel();
    // emptyTitle and errorText use this signal too, so they update with the count.
    emit countChanged();
}

bool InvoicesListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_atEnd;
}

void InvoicesListModel::fetchMore(const QModelIndex& parent) {
    // An empty list has no last row to take a cursor from, so only reload reads the first page.
    if (parent.isValid() || m_atEnd || m_rows.empty()) return;
    std::vector<Invoice> page = readPage(InvoicesDao::cursorOf(m_rows.back()));
    // An empty page still emits countChanged, so an error that readPage has just set reaches the
    // view.
    if (page.empty()) {
        emit countChanged();
        return;
    }
    // New rows span count() to count()+n-1; for example, 50 held and 50 read inserts rows 50 to
    // 99.
    beginInsertRows({}, count(), count() + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(m_rows));
    endInsertRows();
    emit countChanged();
}

}  // namespace ledgra
