/*
 * Backs the coupon settings list. load() reads the stored coupon text and the currency once and
 * shows the decoded list. setActive and remove change a copy of the list and reset the model to it
 * only after write() has stored it, so a failed write changes nothing on screen. prepareNew fills
 * the draft code from the customer count, customerChoices searches customers for the dialog, and
 * addCoupon leaves checking and storing to addStoredCoupon, then shows the list it returns.
 * Outcomes are reported through report, which drives finished.
 */
#include "coupon_settings_view_model.h"

#include "core/coupons/coupon_book.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace ledgra {

namespace {
// The most customers customerChoices looks up for one search.
constexpr int kMaxCustomerChoices = 20;
}  // namespace

int CouponSettingsViewModel::rowCount(const QModelIndex& parent) const {
    // A flat list: child indexes have no rows.
    return parent.isValid() ? 0 : count();
}

QVariant CouponSettingsViewModel::data(const QModelIndex& index, int role) const {
    // A row past the end, such as a stale index after a delete, gives an empty value.
    if (!index.isValid() || index.row() >= count()) return {};
    const Coupon& c = m_coupons[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CodeRole: return c.code;
        // The first two characters of the code: "4821" gives "48".
        case InitialsRole: return c.code.left(2);
        case DescriptionRole: return couponDescription(c, m_currency);
        case ActiveRole: return c.isActive;
        default: return {};
    }
}

QHash<int, QByteArray> CouponSettingsViewModel::roleNames() const {
    return {{CodeRole, "code"}, {InitialsRole, "initials"}, {DescriptionRole, "description"}, {ActiveRole, "active"}};
}

void CouponSettingsViewModel::load() {
    // Without a database nothing happens and the model stays unloaded, so a later call tries
    // again.
    if (m_loaded || !DatabaseProvider::current()) return;
    std::optional<QString> stored;
    std::optional<QString> currency;
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) {
            // Both values are read in one failureOnDatabase call; a failure in either is reported
            // and keeps the model unloaded.
            stored = db.settingsDao().getValue(keys::couponsJson);
            currency = db.settingsDao().getValue(keys::currencySymbol);
        },
        "reading the coupon list");
    if (failure) {
        report(false, *failure);
        return;
    }
    m_loaded = true;
    // A missing currency setting falls back to the default symbol.
    m_currency = currency.value_or(kDefaultCurrencySymbol);
    show(decodeCoupons(stored));
}

void CouponSettingsViewModel::show(std::vector<Coupon> coupons) {
    // A full reset, since any row may have changed.
    beginResetModel();
    m_coupons = std::move(coupons);
    endResetModel();
    emit countChanged();
}

bool CouponSettingsViewModel::write(std::vector<Coupon> next, const QString& doneMessage, const char* logContext) {
    if (!runWrite([&](AppDatabase& db) { writeStoredCoupons(db, next, actingUser().id()); }, doneMessage, logContext))
        return false;
    show(std::move(next));
    return true;
}

bool CouponSettingsViewModel::setActive(int row, bool active) {
    if (row < 0 || row >= count()) return false;
    // The change goes to a copy, so m_coupons is untouched if the write fails.
    std::vector<Coupon> next = m_coupons;
    next[static_cast<std::size_t>(row)].isActive = active;
    return write(std::move(next), active ? QStringLiteral("تم تفعيل الكوبون") : QStringLiteral("تم إيقاف الكوبون"),
                 "switching a coupon");
}

bool CouponSettingsViewModel::remove(int row) {
    if (row < 0 || row >= count()) return false;
    std::vector<Coupon> next = m_coupons;
    // Removing a row moves every later row up by one.
    next.erase(next.begin() + row);
    return write(std::move(next), QStringLiteral("تم حذف الكوبون"), "deleting a coupon");
}

bool CouponSettingsViewModel::prepareNew() {
    QSet<QString> taken;
    // Codes already in use, so the new code differs from each of them.
    for (const Coupon& c : m_coupons) taken.insert(c.code);
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) {
            // Kept for hasCustomers and used to choose the code's length.
            m_customerCount = db.customersDao().count();
            m_draftCode = generateCouponCode(couponCodeLength(m_customerCount), taken, m_digits);
        },
        "preparing a new coupon");
    // Emitted even on failure, where the draft may keep its earlier code.
    emit draftChanged();
    // Only a failure is reported; success returns true without a message.
    return failure ? report(false, *failure) : true;
}

QVariantList CouponSettingsViewModel::customerChoices(const QString& text) const {
    AppDatabase* db = DatabaseProvider::current();
    QVariantList choices;
    // Blank text or no database gives an empty list without a query.
    if (!db || text.trimmed().isEmpty()) return choices;
    failureOf(
        [&] {
            std::vector<Customer> found;
            for (const std::int64_t id : db->customersDao().matchingIds(text, kMaxCustomerChoices))
                if (auto customer = db->customersDao().getById(id)) found.push_back(std::move(*customer));
            // Sorted by name for display.
            std::sort(found.begin(), found.end(), [](const Customer& a, const Customer& b) { return a.name < b.name; });
            for (const Customer& customer : found) {
                // The phone is trimmed; the label reads "name - phone" only when there is a phone,
                // else just the name.
                const QString phone = customer.phone.value_or(QString()).trimmed();
                choices.append(QVariantMap{
                    {QStringLiteral("label"), phone.isEmpty() ? customer.name : QString(customer.name + QStringLiteral(" - ") + phone)},
                    {QStringLiteral("name"), customer.name},
                    {QStringLiteral("phone"), phone}});
            }
        },
        "looking up customers for a coupon");
    return choices;
}

bool CouponSettingsViewModel::addCoupon(const QString& code, const QString& valueText, bool isPercent,
                                        const QString& phone, const QString& name) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return report(false, databaseMissingText());
    std::vector<Coupon> stored;
    // A refusal names its reason alone: it is the cashier's typing, not a fault.
    const auto refusal = failureOf(
        [&] { stored = addStoredCoupon(*db, {code, valueText, isPercent, phone, name}, actingUser().id()); }, QString(),
        "adding a coupon");
    // The reason goes to report as it is.
    if (refusal) return report(false, *refusal);
    // Shows the list addStoredCoupon returned rather than a local edit.
    show(std::move(stored));
    return report(true, QStringLiteral("تم إضافة الكوبون"));
}

}  // namespace ledgra
