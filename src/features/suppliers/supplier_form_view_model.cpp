/*
 * Drives the add and edit supplier form. Setting the id clears the fields and, for a positive id,
 * loads that supplier. save checks the permission, validates name and phone, and writes through
 * the suppliers DAO. Field errors live in their own members and are announced through
 * stateChanged, while loaded tells QML to reread the field values.
 */
#include "supplier_form_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/suppliers/suppliers_dao.h"

namespace ledgra {

SupplierFormViewModel::SupplierFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة مورد"));
}

// Every field and field error is cleared first, so switching ids never shows the previous
// supplier. An id of 0 or less, or no database, leaves a blank add form.
void SupplierFormViewModel::setSupplierId(qint64 id) {
    m_id = id;
    m_name.clear();
    m_phone.clear();
    m_address.clear();
    m_notes.clear();
    m_nameError.clear();
    m_phoneError.clear();
    QString error;
    AppDatabase* db = DatabaseProvider::current();
    if (id > 0 && db) {
        std::optional<Supplier> supplier;
        const auto failure = failureOf([&] { supplier = db->suppliersDao().getById(id); }, "loading a supplier for editing");
        if (failure) {
            error = *failure;
        } else if (!supplier) {
            error = QStringLiteral("لم يتم العثور على المورد");
        } else {
            m_name = supplier->name;
            m_phone = supplier->phone.value_or(QString());
            m_address = supplier->address.value_or(QString());
            m_notes = supplier->notes.value_or(QString());
        }
    }
    // The title is set after loading so it follows m_id.
    setTitle(editing() ? QStringLiteral("تعديل مورد") : QStringLiteral("إضافة مورد"));
    setErrorText(error);
    emit loaded();
    emit stateChanged();
}

QString SupplierFormViewModel::saveText() const {
    return editing() ? QStringLiteral("حفظ التعديلات") : QStringLiteral("إضافة المورد");
}

void SupplierFormViewModel::setPhone(const QString& v) {
    m_phone = v;
    // A problem shown under the field goes once the field is fixed.
    if (!m_phoneError.isEmpty() && SuppliersDao::phoneProblem(v).isEmpty()) {
        m_phoneError.clear();
        emit stateChanged();
    }
}

bool SupplierFormViewModel::save() {
    if (saving()) return false;
    if (!actingUser().may(Permission::manageCatalog))
        return fail(QStringLiteral("ليست لديك صلاحية تعديل بيانات الموردين"));
    // Both problems are computed before returning, so both fields show their messages at once.
    m_nameError = SuppliersDao::nameProblem(m_name);
    m_phoneError = SuppliersDao::phoneProblem(m_phone);
    if (!m_nameError.isEmpty() || !m_phoneError.isEmpty()) return showFieldProblems();
    // Captured before the write because the lambda replaces m_id with the id the DAO returns.
    // After a successful add, that turns the form into an editing one.
    const bool wasEditing = editing();
    return runSave(
        [&](AppDatabase& db) {
            m_id = db.suppliersDao().saveSupplier(wasEditing ? std::optional<std::int64_t>(m_id) : std::nullopt, m_name,
                                                  m_phone, m_address, m_notes, actingUser().id());
        },
        wasEditing ? QStringLiteral("تم تحديث المورد") : QStringLiteral("تم إضافة المورد"), "saving a supplier");
}

}  // namespace ledgra
