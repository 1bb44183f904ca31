#pragma once

#include "core/auth/user_accounts.h"
#include "features/common/form_view_model.h"

#include <QFutureWatcher>

namespace ledgra {

// The account form: a new account (userId 0) or an existing one. Saving checks
// the fields here, hashes the PIN and compares it with the other active users'
// PINs on a worker thread, then writes the account in one transaction.
class UserFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 userId READ userId WRITE setUserId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(QString saveText READ saveText NOTIFY loaded)
    Q_PROPERTY(QString saveIcon READ saveIcon NOTIFY loaded)
    Q_PROPERTY(QString pinLabel READ pinLabel NOTIFY loaded)
    Q_PROPERTY(int pinLength READ pinLength NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY loaded)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY roleChanged)
    Q_PROPERTY(QString activeSubtitle READ activeSubtitle NOTIFY roleChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QString pinError READ pinError NOTIFY stateChanged)
public:
    explicit UserFormViewModel(QObject* parent = nullptr);

    qint64 userId() const { return m_id; }
    void setUserId(qint64 id);
    bool editing() const { return m_id > 0; }
    QString saveText() const;
    QString saveIcon() const;
    QString pinLabel() const;
    int pinLength() const { return m_pinLength; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString pin() const { return m_pin; }
    void setPin(const QString& pin) { m_pin = pin; }  // never logged or shown back
    QString role() const { return roleName(m_role); }
    void setRole(const QString& role);
    bool active() const { return m_active; }
    void setActive(bool active);
    QString activeSubtitle() const;
    QString nameError() const { return m_nameError; }
    QString pinError() const { return m_pinError; }

    // The three-way role choice: value, label and icon of each.
    Q_INVOKABLE static QVariantList roleOptions();
    // Starts the save; false when a field or rule refused it at once. The
    // outcome arrives as `finished`.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void roleChanged();

private:
    void commit(const std::optional<PreparedPin>& pin, const std::vector<User>& rivals);

    qint64 m_id = 0;
    int m_pinLength = 4;
    QString m_name;
    QString m_pin;
    UserRole m_role = UserRole::cashier;
    bool m_active = true;
    QString m_nameError;
    QString m_pinError;
    QFutureWatcher<PreparedPin> m_worker;
    UserDraft m_draft;           // the draft being saved
    std::vector<User> m_rivals;  // as read before the worker hashed
};

}  // namespace ledgra
