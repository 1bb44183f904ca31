#include "supplier_form_view_model.h"

#include "core/auth/permissions.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/navigation/route_access.h"
#include "core/suppliers/suppliers_dao.h"

namespace ledgra {

void SupplierFormViewModel::setSupplierId(qint64 id) {
    m_id = id;
    m_name.clear();
    m_phone.clear();
    m_address.clear();
    m_notes.clear();
    m_nameError.clear();
    m_phoneError.clear();
    m_error.clear();
    AppDatabase* db = DatabaseProvider::current();
    if (id > 0 && db) {
        std::optional<Supplier> supplier;
        const auto failure = failureOf([&] { supplier = db->suppliersDao().getById(id); }, QStringLiteral("حدث خطأ: "),
                                       "loading a supplier for editing");
        if (failure) {
            m_error = *failure;
        } else if (!supplier) {
            m_error = QStringLiteral("لم يتم العثور على المورد");
        } else {
            m_name = supplier->name;
            m_phone = supplier->phone.value_or(QString());
            m_address = supplier->address.value_or(QString());
            m_notes = supplier->notes.value_or(QString());
        }
    }
    emit loaded();
    emit stateChanged();
}

QString SupplierFormViewModel::title() const {
    return editing() ? QStringLiteral("تعديل مورد") : QStringLiteral("إضافة مورد");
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
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_error.clear();
    if (!roleMay(m_auth ? m_auth->role() : std::nullopt, Permission::manageCatalog)) {
        m_error = QStringLiteral("ليست لديك صلاحية تعديل بيانات الموردين");
        emit stateChanged();
        return false;
    }
    m_nameError = SuppliersDao::nameProblem(m_name);
    m_phoneError = SuppliersDao::phoneProblem(m_phone);
    if (!m_nameError.isEmpty() || !m_phoneError.isEmpty()) {
        emit stateChanged();
        return false;
    }
    m_saving = true;
    emit stateChanged();
    const bool wasEditing = editing();
    const auto failure = failureOf(
        [&] {
            m_id = db->suppliersDao().saveSupplier(wasEditing ? std::optional<std::int64_t>(m_id) : std::nullopt,
                                                   m_name, m_phone, m_address, m_notes,
                                                   m_auth ? m_auth->userId() : std::nullopt);
        },
        QStringLiteral("خطأ: "), "saving a supplier");
    m_saving = false;
    if (failure) m_error = *failure;
    emit stateChanged();
    if (failure) return false;
    emit saved(wasEditing ? QStringLiteral("تم تحديث المورد") : QStringLiteral("تم إضافة المورد"));
    return true;
}

}  // namespace ledgra
