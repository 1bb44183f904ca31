#pragma once

#include "core/customers/customers_dao.h"
#include "features/common/whole_list_model.h"

namespace ledgra {

// The customers list: the customers matching the search text, sorted by name,
// re-read after every committed change to customers or their contacts. The
// rows stay in C++; the view creates delegates only for what it shows.
class CustomersListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY countChanged)
public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, NameRole, InitialRole, PhoneRole, BalanceRole };

    explicit CustomersListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QString emptyHint() const;

    // First character of the trimmed name, or "#".
    static QString initialOf(const QString& name);

signals:
    void queryChanged();

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }
    bool searching() const { return !m_query.trimmed().isEmpty(); }

    QString m_query;
    std::vector<CustomerSummary> m_rows;
};

}  // namespace ledgra
