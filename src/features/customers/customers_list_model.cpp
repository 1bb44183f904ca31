#include "customers_list_model.h"

#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/initial_letter.h"

namespace ledgra {

CustomersListModel::CustomersListModel(QObject* parent) : QAbstractListModel(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("customers"), QStringLiteral("customer_phones"),
                             QStringLiteral("customer_addresses")},
                            [this] { reload(); });
    reload();
}

int CustomersListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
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
    if (m_query == query) return;
    m_query = query;
    emit queryChanged();
    reload();
}

QString CustomersListModel::emptyTitle() const {
    if (!m_rows.empty()) return {};
    return m_query.trimmed().isEmpty() ? QStringLiteral("لا يوجد عملاء") : QStringLiteral("لا توجد نتائج");
}

QString CustomersListModel::emptyHint() const {
    if (!m_rows.empty()) return {};
    return m_query.trimmed().isEmpty() ? QStringLiteral("قم بإضافة عملاء من قسم العملاء")
                                       : QStringLiteral("جرّب الاسم أو جزءاً من رقم التليفون أو العنوان");
}

void CustomersListModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    std::vector<CustomerSummary> rows;
    const auto failure = failureOf([&] { rows = db->customersDao().search(m_query); }, QStringLiteral("حدث خطأ: "),
                                   "searching customers");
    beginResetModel();
    m_rows = std::move(rows);
    m_error = failure.value_or(QString());
    endResetModel();
    emit countChanged();
}

}  // namespace ledgra
