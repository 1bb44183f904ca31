/*
 * Declares the supplier form model: plain text fields exposed to QML, with supplierId deciding
 * between adding and editing.
 */
#pragma once

#include "features/common/form_view_model.h"

namespace ledgra {

// The supplier form: a new supplier (supplierId 0) or an existing one.
class SupplierFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 supplierId READ supplierId WRITE setSupplierId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(QString saveText READ saveText NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY loaded)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY loaded)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY loaded)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY stateChanged)
public:
    explicit SupplierFormViewModel(QObject* parent = nullptr);

    qint64 supplierId() const { return m_id; }
    void setSupplierId(qint64 id);
    // Any positive id counts as editing, including one whose load failed.
    bool editing() const { return m_id > 0; }
    QString saveText() const;
    QString name() const { return m_name; }
    // Unlike setPhone, this setter clears no error, so nameError keeps its message until the next
    // save.
    void setName(const QString& v) { m_name = v; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& v);
    QString address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& v) { m_notes = v; }
    QString nameError() const { return m_nameError; }
    QString phoneError() const { return m_phoneError; }

    // Validates and saves; `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    // Sent by setSupplierId. The property setters send nothing, so QML's own field edits are not
    // echoed back.
    void loaded();

private:
    qint64 m_id = 0;
    QString m_name, m_phone, m_address, m_notes;
    QString m_nameError, m_phoneError;
};

}  // namespace ledgra
