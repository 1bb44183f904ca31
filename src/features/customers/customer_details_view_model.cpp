/*
 * Loads one customer's contact bundle and recent invoices for the details screen, and turns them
 * into display strings and QML lists. setCustomerId triggers reload, which calls read to refill
 * m_bundle and m_invoices and sets errorText from the result. Every getter derives from those two
 * members, so all of them go blank when the bundle is absent. recordPayment writes through runSave
 * and reads again inside the same write.
 */
#include "customer_details_view_model.h"

#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/sales/invoices_dao.h"
#include "customers_list_model.h"

#include <QVariantMap>

namespace ledgra {

CustomerDetailsViewModel::CustomerDetailsViewModel(QObject* parent) : FormViewModel(parent) {
    connect(this, &FormViewModel::stateChanged, this, &CustomerDetailsViewModel::changed);
}

void CustomerDetailsViewModel::setCustomerId(qint64 id) {
    if (m_id == id) return;
    m_id = id;
    reload();
}

void CustomerDetailsViewModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    // loading is raised with its own changed signal so the screen can show a busy state; the read
    // itself runs synchronously.
    m_loading = true;
    emit changed();
    const auto problem = read(*db);
    m_loading = false;
    // A successful read clears any earlier errorText, since setErrorText then receives an empty
    // string.
    setErrorText(problem.value_or(QString()));
    emit changed();
}

std::optional<QString> CustomerDetailsViewModel::read(AppDatabase& db) {
    // Both members are emptied first, so a failed or missing read leaves no stale customer on
    // screen.
    m_bundle.reset();
    m_invoices.clear();
    const auto failure = failureOf(
        [&] {
            m_bundle = db.customersDao().getContactBundle(m_id);
            if (m_bundle) m_invoices = db.invoicesDao().getByCustomer(m_id, kInvoicesShown);
        },
        "loading a customer's details");
    if (failure) return failure;
    // A missing customer is not a thrown failure, so it is reported here with its own message.
    if (!m_bundle) return QStringLiteral("لم يتم العثور على العميل");
    return std::nullopt;
}

QString CustomerDetailsViewModel::name() const {
    return m_bundle ? m_bundle->customer.name : QString();
}

QString CustomerDetailsViewModel::initial() const {
    return CustomersListModel::initialOf(name());
}

QString CustomerDetailsViewModel::contactLine() const {
    if (!m_bundle) return {};
    QStringList parts;
    const QString phone = m_bundle->primaryPhone().value_or(QString()).trimmed();
    const QString address = m_bundle->primaryAddress().value_or(QString()).trimmed();
    // The phone is isolated left-to-right so its digits keep their order inside Arabic text; empty
    // parts are skipped, so a single part gets no separator.
    if (!phone.isEmpty()) parts << bidi::isolateLtr(phone);
    if (!address.isEmpty()) parts << address;
    return parts.join(QStringLiteral(" • "));
}

QString CustomerDetailsViewModel::balanceText() const {
    return m_bundle ? CurrencyUtils::formatCents(m_bundle->customer.balance) : QString();
}

QString CustomerDetailsViewModel::notes() const {
    return m_bundle ? m_bundle->customer.notes.value_or(QString()).trimmed() : QString();
}

namespace {
// One {value, caption} per row: the main one captioned `mainCaption`, the
// others with their label. A customer saved before contact rows existed shows
// its own column as the main one. Phones are kept in one left-to-right run.
template <class Row>
QVariantList contactEntries(const std::vector<Row>& rows, QString Row::*text, const std::optional<QString>& own,
                            const QString& mainCaption, bool leftToRight) {
    const auto shown = [leftToRight](const QString& value) { return leftToRight ? bidi::isolateLtr(value) : value; };
    QVariantList out;
    for (const auto& row : rows)
        out << QVariantMap{{"value", shown(row.*text)},
                           {"caption", row.isPrimary ? mainCaption : row.label.value_or(QString())}};
    const QString ownText = own.value_or(QString()).trimmed();
    // For example, with no phone rows and a customer phone column of " 555 ", this gives one entry
    // valued 555 under the main caption; a single phone row hides the column.
    if (out.isEmpty() && !ownText.isEmpty()) out << QVariantMap{{"value", shown(ownText)}, {"caption", mainCaption}};
    return out;
}
}  // namespace

QVariantList CustomerDetailsViewModel::phones() const {
    if (!m_bundle) return {};
    return contactEntries(m_bundle->phones, &CustomerPhone::phone, m_bundle->customer.phone,
                          QStringLiteral("رئيسي"), true);
}

QVariantList CustomerDetailsViewModel::addresses() const {
    if (!m_bundle) return {};
    return contactEntries(m_bundle->addresses, &CustomerAddressesData::address, m_bundle->customer.address,
                          QStringLiteral("عنوان الشحن الرئيسي"), false);
}

QVariantList CustomerDetailsViewModel::invoices() const {
    QVariantList out;
    // The number and date are isolated left-to-right so their digits and separators display in
    // order inside right-to-left text.
    for (const auto& inv : m_invoices)
        out << QVariantMap{{"invoiceId", QVariant::fromValue<qint64>(inv.id)},
                           {"number", bidi::isolateLtr(inv.invoiceNumber)},
                           {"date", bidi::isolateLtr(inv.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")))},
                           {"total", CurrencyUtils::formatCents(inv.total)}};
    return out;
}

bool CustomerDetailsViewModel::acceptablePayment(const QString& amountText) {
    const AmountEntry entry(amountText.trimmed());
    // Both checks are needed, because an acceptable entry can still be zero or negative.
    return entry.acceptable() && entry.cents() > 0;
}

bool CustomerDetailsViewModel::recordPayment(const QString& amountText) {
    if (saving() || !m_bundle) return false;
    if (!actingUser().may(Permission::manageCustomers))
        return fail(QStringLiteral("ليست لديك صلاحية تسجيل دفعات العملاء"));
    // Zero, negative or unreadable (including "inf" and "nan"): nothing happens.
    if (!acceptablePayment(amountText)) return false;
    // The text is parsed again with the same trimming, which gives the same cents the check
    // accepted.
    const std::int64_t cents = AmountEntry(amountText.trimmed()).cents();
    return runSave(
        [&](AppDatabase& db) {
            // read runs inside the write on the same database, so the refreshed balance is in
            // place when runSave emits finished; a failed re-read shows as errorText while the
            // payment still counts as saved.
            db.customersDao().recordPayment(m_id, cents, actingUser().id());
            // The balance and invoices as they are now, before the screen hears of it.
            if (const auto problem = read(db)) setErrorText(*problem);
        },
        QStringLiteral("تم تسجيل الدفعة"), "recording a customer payment");
}

}  // namespace ledgra
