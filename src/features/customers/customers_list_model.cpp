/*
 * Serves customer search results to QML. The base WholeListModel reads again whenever the
 * customer, phone or address tables change, calling readRows, which stores the DAO's matches for
 * m_query; data formats each summary by role. Changing the query swaps the empty-list title and
 * reads again.
 */
#include "customers_list_model.h"

#include "core/customers/customers_dao.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/initial_letter.h"

namespace ledgra {

namespace {
const QString kNoCustomers = QStringLiteral("لا يوجد عملاء");
}

CustomersListModel::CustomersListModel(QObject* parent)
    : WholeListModel({QStringLiteral("customers"), QStringLiteral("customer_phones"), QStringLiteral("customer_addresses")},
                     kNoCustomers, "searching customers", parent) {
    // Reads once at construction so the rows are there before the view first asks.
    reload();
}

int CustomersListModel::readRows(AppDatabase& db) {
    m_rows = db.customersDao().search(m_query);
    return static_cast<int>(m_rows.size());
}

QString CustomersListModel::initialOf(const QString& name) {
    return initialLetterOf(name);
}

QVariant CustomersListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const CustomerSummary& c = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CustomerIdRole: return QVariant::fromValue<qint64>(c.id);
        case Qt::DisplayRole:
        case NameRole: return c.name;
        case InitialRole: return initialOf(c.name);
        case PhoneRole: {
            const QString phone = c.phone.value_or(QString()).trimmed();
            // A blank or missing phone shows a placeholder; a real one is isolated left-to-right
            // so its digits keep their order inside Arabic text.
            return phone.isEmpty() ? QStringLiteral("بدون رقم هاتف") : bidi::isolateLtr(phone);
        }
        // Only money owed is shown.
        case BalanceRole: return c.balance > 0 ? CurrencyUtils::formatCents(c.balance) : QString();
        default: return {};
    }
}

QHash<int, QByteArray> CustomersListModel::roleNames() const {
    return {{CustomerIdRole, "customerId"},
            {NameRole, "name"},
            {InitialRole, "initial"},
            {PhoneRole, "phone"},
            {BalanceRole, "balance"}};
}

void CustomersListModel::setQuery(const QString& query) {
    // The same text again neither emits nor reads.
    if (m_query == query) return;
    m_query = query;
    // A query of only spaces counts as no search, so the plain no-customers title is kept.
    setEmptyTitle(searching() ? QStringLiteral("لا توجد نتائج") : kNoCustomers);
    emit queryChanged();
    reload();
}

QString CustomersListModel::emptyHint() const {
    // The hint only shows while the list is empty.
    if (count() > 0) return {};
    return searching() ? QStringLiteral("جرّب الاسم أو جزءاً من رقم التليفون أو العنوان")
                       : QStringLiteral("قم بإضافة عملاء من قسم العملاء");
}

}  // namespace ledgra
