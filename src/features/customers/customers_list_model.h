#pragma once

#include "core/database/app_database.h"
#include "core/customers/customers_dao.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The customers list: the customers matching the search text, sorted by name,
// re-read after every committed change to customers or their contacts. The
// rows stay in C++; the view creates delegates only for what it shows.
class CustomersListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY countChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    enum Role { CustomerIdRole = Qt::UserRole + 1, NameRole, InitialRole, PhoneRole, BalanceRole };

    explicit CustomersListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    int count() const { return static_cast<int>(m_rows.size()); }
    QString emptyTitle() const;
    QString emptyHint() const;
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();

    // First character of the trimmed name, or "#".
    static QString initialOf(const QString& name);

signals:
    void queryChanged();
    void countChanged();

private:
    QString m_query;
    std::vector<CustomerSummary> m_rows;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
