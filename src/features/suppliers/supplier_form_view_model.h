#pragma once

#include "core/auth/auth_notifier.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The supplier form: a new supplier (supplierId 0) or an existing one.
class SupplierFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY stateChanged)
    Q_PROPERTY(qint64 supplierId READ supplierId WRITE setSupplierId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(QString saveText READ saveText NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY loaded)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY loaded)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY loaded)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
public:
    explicit SupplierFormViewModel(QObject* parent = nullptr) : QObject(parent) {}

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        m_auth = auth;
        emit stateChanged();
    }
    qint64 supplierId() const { return m_id; }
    void setSupplierId(qint64 id);
    bool editing() const { return m_id > 0; }
    bool saving() const { return m_saving; }
    QString title() const;
    QString saveText() const;
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& v);
    QString address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& v) { m_notes = v; }
    QString nameError() const { return m_nameError; }
    QString phoneError() const { return m_phoneError; }
    QString errorText() const { return m_error; }

    // Validates and saves; on success emits `saved` with the confirmation.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void stateChanged();
    void saved(const QString& message);

private:
    AuthNotifier* m_auth = nullptr;
    qint64 m_id = 0;
    bool m_saving = false;
    QString m_name, m_phone, m_address, m_notes;
    QString m_nameError, m_phoneError, m_error;
};

}  // namespace ledgra
