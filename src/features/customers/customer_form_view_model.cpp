/*
 * Loads one customer's profile into editable fields, keeps the phone and address lists and the
 * per-phone error messages in step, and saves the whole profile through the customers DAO.
 * setCustomerId first clears everything, then for a positive id reads the contact bundle
 * synchronously, falling back to the customer's own phone or address column when no contact rows
 * exist. The phone editing calls keep m_phoneErrors index-aligned with m_phones. validate rebuilds
 * those errors before save hands the trimmed name and the lists to runSave. Both lists hold at
 * least one field at all times.
 */
#include "customer_form_view_model.h"

#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

namespace ledgra {

namespace {
// A list of fields is never empty: an empty list shows one empty field.
QStringList orOneEmpty(QStringList values) {
    if (values.isEmpty()) values << QString();
    return values;
}
}  // namespace

CustomerFormViewModel::CustomerFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة عميل"));
}

void CustomerFormViewModel::setCustomerId(qint64 id) {
    // Setting the id it already has does nothing unless a load is under way; any other call clears
    // the fields first, so a new customer or a failed load leaves an empty form.
    if (m_id == id && !m_loading) return;
    m_id = id;
    m_name.clear();
    m_notes.clear();
    m_phones = {QString()};
    m_addresses = {QString()};
    QString error;
    AppDatabase* db = DatabaseProvider::current();
    // Only a positive id with an open database reads anything; id 0 or no database keeps the
    // cleared fields and reports no error.
    if (id > 0 && db) {
        // loading reads true and loaded() fires before the read, and save refuses while m_loading
        // is set.
        m_loading = true;
        emit loaded();
        std::optional<CustomerContactBundle> bundle;
        // A read that throws yields a failure message; a read that succeeds but returns no bundle
        // gets the not-found message below instead.
        const auto failure =
            failureOf([&] { bundle = db->customersDao().getContactBundle(id); }, "loading a customer for editing");
        if (failure) {
            error = *failure;
        } else if (!bundle) {
            error = QStringLiteral("لم يتم العثور على العميل");
        } else {
            m_name = bundle->customer.name;
            m_notes = bundle->customer.notes.value_or(QString());
            // The rows in their order, or the customer's own column when there are none.
            QStringList phones, addresses;
            for (const auto& p : bundle->phones) phones << p.phone;
            if (phones.isEmpty() && bundle->customer.phone) phones << *bundle->customer.phone;
            for (const auto& a : bundle->addresses) addresses << a.address;
            if (addresses.isEmpty() && bundle->customer.address) addresses << *bundle->customer.address;
            // A customer with no phone rows and no phone column still gets one empty phone field.
            m_phones = orOneEmpty(phones);
            m_addresses = orOneEmpty(addresses);
        }
        m_loading = false;
    }
    m_nameError.clear();
    // One empty error per phone, so phoneErrors[i] always belongs to phones[i].
    m_phoneErrors = QStringList(m_phones.size(), QString());
    setTitle(editing() ? QStringLiteral("تعديل عميل") : QStringLiteral("إضافة عميل"));
    setErrorText(error);
    // All four signals fire so every bound property re-reads the loaded state.
    emit loaded();
    emit phonesChanged();
    emit addressesChanged();
    emit stateChanged();
}

QString CustomerFormViewModel::saveText() const {
    return editing() ? QStringLiteral("حفظ التعديلات") : QStringLiteral("إضافة العميل");
}

QString CustomerFormViewModel::phoneLabel(int index) {
    return index == 0 ? QStringLiteral("رقم التليفون الرئيسي") : QStringLiteral("رقم إضافي");
}

QString CustomerFormViewModel::addressLabel(int index) {
    return index == 0 ? QStringLiteral("العنوان الرئيسي") : QStringLiteral("عنوان إضافي");
}

void CustomerFormViewModel::setPhone(int index, const QString& text) {
    if (index < 0 || index >= m_phones.size()) return;
    m_phones[index] = text;
    // A problem shown under a field goes once the field is fixed.
    if (index < m_phoneErrors.size() && !m_phoneErrors[index].isEmpty() &&
        CustomersDao::phoneProblem(text).isEmpty()) {
        m_phoneErrors[index].clear();
        emit stateChanged();
    }
}

void CustomerFormViewModel::addPhone() {
    m_phones << QString();
    m_phoneErrors << QString();
    emit phonesChanged();
    emit stateChanged();
}

void CustomerFormViewModel::removePhone(int index) {
    if (m_phones.size() <= 1 || index < 0 || index >= m_phones.size()) return;
    m_phones.removeAt(index);
    // m_phoneErrors starts empty in a new form until validate or setCustomerId fills it, hence the
    // size check.
    if (index < m_phoneErrors.size()) m_phoneErrors.removeAt(index);
    emit phonesChanged();
    emit stateChanged();
}

void CustomerFormViewModel::setAddress(int index, const QString& text) {
    // No signal: the text field already shows what was typed, and emitting would rebuild the
    // fields.
    if (index >= 0 && index < m_addresses.size()) m_addresses[index] = text;
}

void CustomerFormViewModel::addAddress() {
    m_addresses << QString();
    emit addressesChanged();
}

void CustomerFormViewModel::removeAddress(int index) {
    if (m_addresses.size() <= 1 || index < 0 || index >= m_addresses.size()) return;
    m_addresses.removeAt(index);
    emit addressesChanged();
}

// Checks every phone even after one fails, so each field gets its own message; addresses and notes
// are not checked.
bool CustomerFormViewModel::validate() {
    m_nameError = CustomersDao::nameProblem(m_name);
    m_phoneErrors.clear();
    bool ok = m_nameError.isEmpty();
    for (const auto& phone : m_phones) {
        m_phoneErrors << CustomersDao::phoneProblem(phone);
        ok = ok && m_phoneErrors.last().isEmpty();
    }
    return ok;
}

bool CustomerFormViewModel::save() {
    // A second save while one runs, or a save during a load, is refused silently.
    if (saving() || m_loading) return false;
    if (!actingUser().may(Permission::manageCustomers))
        return fail(QStringLiteral("ليست لديك صلاحية تعديل بيانات العملاء"));
    if (!validate()) return showFieldProblems();
    return runSave(
        [&](AppDatabase& db) {
            // An existing customer passes its id so the profile is updated; a new one passes
            // nullopt. The returned id becomes savedCustomerId.
            m_savedId = db.customersDao().saveCustomerProfile(
                m_name.trimmed(), m_phones, m_addresses, editing() ? std::optional<std::int64_t>(m_id) : std::nullopt,
                m_notes);
        },
        editing() ? QStringLiteral("تم تحديث العميل") : QStringLiteral("تم إضافة العميل"), "saving a customer profile");
}

}  // namespace ledgra
