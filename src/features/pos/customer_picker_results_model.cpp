/*
 * Lists customer search matches for a QML view. `setRows` replaces the rows in one model reset and
 * drops the cached contacts. `data` serves the id and name from the rows, and the contact and
 * address-count roles from bundles read lazily through `bundleAt`. The cache is keyed by customer
 * id and is mutable, so const `data` can fill it the first time a row is displayed.
 */
#include "customer_picker_results_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"

namespace ledgra {

int CustomerPickerResultsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> CustomerPickerResultsModel::roleNames() const {
    return {{CustomerIdRole, "customerId"}, {NameRole, "name"}, {ContactRole, "contact"}, {AddressCountRole, "addressCount"}};
}

void CustomerPickerResultsModel::setRows(std::vector<CustomerSummary> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // Dropped together with the rows, so a new search reads fresh contacts.
    m_bundles.clear();
    endResetModel();
    emit countChanged();
}

std::optional<std::int64_t> CustomerPickerResultsModel::customerIdAt(int row) const {
    if (row < 0 || row >= count()) return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)].id;
}

const CustomerContactBundle* CustomerPickerResultsModel::bundleAt(int row) const {
    // There is no range check here; `data` checks the row before calling.
    const std::int64_t id = m_rows[static_cast<std::size_t>(row)].id;
    auto it = m_bundles.find(id);
    if (it == m_bundles.end()) {
        std::optional<CustomerContactBundle> bundle;
        if (AppDatabase* db = DatabaseProvider::current())
            failureOf([&] { bundle = db->customersDao().getContactBundle(id); }, QString(),
                      "reading a listed customer's contacts");
        it = m_bundles.emplace(id, std::move(bundle)).first;
    }
    return it->second ? &*it->second : nullptr;
}

QVariant CustomerPickerResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const CustomerSummary& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CustomerIdRole: return QVariant::fromValue<qint64>(row.id);
        // DisplayRole falls through to the name.
        case Qt::DisplayRole:
        case NameRole: return row.name;
        case ContactRole: {
            const CustomerContactBundle* bundle = bundleAt(index.row());
            return bundle ? contactLine(*bundle) : QString();
        }
        case AddressCountRole: {
            const CustomerContactBundle* bundle = bundleAt(index.row());
            return bundle ? addressCountText(*bundle) : QString();
        }
        default: return {};
    }
}

QString CustomerPickerResultsModel::contactLine(const CustomerContactBundle& bundle) {
    QStringList parts;
    const QString phone = bundle.primaryPhone().value_or(QString()).trimmed();
    const QString address = bundle.primaryAddress().value_or(QString()).trimmed();
    // The number keeps its digit order inside the Arabic line.
    if (!phone.isEmpty()) parts << bidi::isolateLtr(phone);
    if (!address.isEmpty()) parts << address;
    return parts.join(QStringLiteral(" - "));
}

QString CustomerPickerResultsModel::addressCountText(const CustomerContactBundle& bundle) {
    const auto n = bundle.addresses.size();
    // With one address or none the text is empty; three addresses give "3" followed by the plural
    // word.
    return n >= 2 ? QString::number(n) + QStringLiteral(" عناوين") : QString();
}

}  // namespace ledgra
