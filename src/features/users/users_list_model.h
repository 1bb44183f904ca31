#pragma once

#include "core/database/tables/people_tables.h"
#include "features/common/whole_list_model.h"

namespace ledgra {

// The staff accounts: active ones first, then the deactivated ones (so they
// can be opened and switched on again), each group by name. Re-read after
// every committed change to users.
class UsersListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { UserIdRole = Qt::UserRole + 1, NameRole, RoleLabelRole, RoleIconRole, RoleToneRole, ActiveRole };

    explicit UsersListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list's label for a stored role: the three labels, or the text as stored.
    static QString listRoleLabel(const QString& storedRole);
    // Icon and colour tone of the avatar: admin, manager, anything else.
    static QString listRoleIcon(const QString& storedRole);
    static QString roleTone(const QString& storedRole);  // "tertiary", "primary" or "success"
    // Active first, then by name.
    static void sortForList(std::vector<User>& users);

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    std::vector<User> m_rows;
};

}  // namespace ledgra
