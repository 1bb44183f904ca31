#pragma once

#include "core/customers/customers_dao.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <unordered_map>

namespace ledgra {

// The customer dialog's matches, sorted by name. A search that matches every
// customer (a first digit, or a blank text) stays cheap: the rows hold the
// customer only, and a row's phones and addresses are read when the view
// first shows it.
class CustomerPickerResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the customer dialog")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, NameRole, ContactRole, AddressCountRole };

    explicit CustomerPickerResultsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    void setRows(std::vector<CustomerSummary> rows);
    void clear() { setRows({}); }
    std::optional<std::int64_t> customerIdAt(int row) const;

    // "primary phone - primary address", whichever of the two there is.
    static QString contactLine(const CustomerContactBundle& bundle);
    // "N عناوين" from two addresses on; empty otherwise (the row shows an arrow).
    static QString addressCountText(const CustomerContactBundle& bundle);

signals:
    void countChanged();

private:
    const CustomerContactBundle* bundleAt(int row) const;

    std::vector<CustomerSummary> m_rows;
    // Contacts of the rows shown so far, by customer id.
    mutable std::unordered_map<std::int64_t, std::optional<CustomerContactBundle>> m_bundles;
};

}  // namespace ledgra
