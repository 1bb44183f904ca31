#pragma once

#include "features/common/form_view_model.h"

#include <QStringList>

namespace ledgra {

// The customer form: name, phones, addresses and notes of a new customer
// (customerId 0) or of an existing one, saved as one profile.
// Text fields report their edits with setPhone/setAddress; `phones` and
// `addresses` announce only added, removed or loaded fields, so typing never
// rebuilds the fields.
class CustomerFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 customerId READ customerId WRITE setCustomerId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(bool loading READ loading NOTIFY loaded)
    Q_PROPERTY(QString saveText READ saveText NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY loaded)
    Q_PROPERTY(QStringList phones READ phones NOTIFY phonesChanged)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY addressesChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QStringList phoneErrors READ phoneErrors NOTIFY stateChanged)
    // The customer the last successful save wrote (0 before any), read on `finished`.
    Q_PROPERTY(qint64 savedCustomerId READ savedCustomerId NOTIFY stateChanged)
public:
    explicit CustomerFormViewModel(QObject* parent = nullptr);

    qint64 customerId() const { return m_id; }
    void setCustomerId(qint64 id);
    bool editing() const { return m_id > 0; }
    bool loading() const { return m_loading; }
    QString saveText() const;
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& notes) { m_notes = notes; }
    QStringList phones() const { return m_phones; }
    QStringList addresses() const { return m_addresses; }
    QString nameError() const { return m_nameError; }
    QStringList phoneErrors() const { return m_phoneErrors; }
    qint64 savedCustomerId() const { return m_savedId; }

    Q_INVOKABLE void setPhone(int index, const QString& text);
    Q_INVOKABLE void addPhone();
    Q_INVOKABLE void removePhone(int index);  // the last field stays
    Q_INVOKABLE void setAddress(int index, const QString& text);
    Q_INVOKABLE void addAddress();
    Q_INVOKABLE void removeAddress(int index);
    Q_INVOKABLE static QString phoneLabel(int index);
    Q_INVOKABLE static QString addressLabel(int index);

    // Validates, then saves the profile in one transaction; `finished` brings
    // the message for the screen that opened the form.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void phonesChanged();
    void addressesChanged();

private:
    bool validate();

    qint64 m_id = 0;
    qint64 m_savedId = 0;
    bool m_loading = false;
    QString m_name;
    QString m_notes;
    QStringList m_phones{QString()};
    QStringList m_addresses{QString()};
    QString m_nameError;
    QStringList m_phoneErrors;
};

}  // namespace ledgra
