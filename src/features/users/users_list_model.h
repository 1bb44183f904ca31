#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The staff accounts: active ones first, then the deactivated ones (so they
// can be opened and switched on again), each group by name. Re-read after
// every committed change to users.
class UsersListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    enum Role { UserIdRole = Qt::UserRole + 1, NameRole, RoleLabelRole, RoleIconRole, RoleToneRole, ActiveRole };

    explicit UsersListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    QString errorText() const { return m_error; }

    // The list's label for a stored role: the three labels, or the text as stored.
    static QString listRoleLabel(const QString& storedRole);
    // Icon and colour tone of the avatar: admin, manager, anything else.
    static QString listRoleIcon(const QString& storedRole);
    static QString roleTone(const QString& storedRole);  // "tertiary", "primary" or "success"
    // Active first, then by name.
    static void sortForList(std::vector<User>& users);

signals:
    void countChanged();

private:
    void reload();

    std::vector<User> m_rows;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
