/*
 * Backs the customer dialog. The search text drives a delayed database search into `m_results`.
 * Picking a row either puts the customer on the cart at once, or loads `m_choice` when there are
 * several phones or addresses. `save` creates or updates a customer from the typed phone and
 * address. The phone field follows the search text until it is edited by hand. The business type
 * sets the wording and whether addresses show, and restaurant saves go through the delivery
 * upsert. Successful picks and saves end in `putOnCart`.
 */
#include "customer_picker_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

namespace ledgra {

namespace {
std::optional<QString> noneWhenEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
}  // namespace

CustomerPickerViewModel::CustomerPickerViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(titleOf(m_type));
    // A single-shot timer restarted on each keystroke, so the search runs `kSearchDelayMs` after
    // the last one.
    m_searchDelay.setSingleShot(true);
    m_searchDelay.setInterval(kSearchDelayMs);
    connect(&m_searchDelay, &QTimer::timeout, this, &CustomerPickerViewModel::runSearch);
}

void CustomerPickerViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

void CustomerPickerViewModel::setBusinessType(const QString& name) {
    // An unknown name falls back to retail; the same type emits nothing.
    const BusinessType type = parseBusinessType(name).value_or(BusinessType::retail);
    if (type == m_type) return;
    m_type = type;
    setTitle(titleOf(type));
    emit businessTypeChanged();
}

QString CustomerPickerViewModel::titleOf(BusinessType type) {
    return wordingOf(type).customerPickerTitle;
}

QString CustomerPickerViewModel::addressLabel() const {
    return wordingOf(m_type).customerAddressLabel;
}

QString CustomerPickerViewModel::saveText() const {
    return wordingOf(m_type).customerSaveText;
}

QString CustomerPickerViewModel::emptyText() const {
    // With no results, a blank search asks for a number, while a typed one reports no match.
    if (m_results.count() > 0) return {};
    return m_searchText.trimmed().isEmpty() ? QStringLiteral("اكتب رقم التليفون")
                                            : QStringLiteral("لا يوجد عميل بهذا الرقم");
}

void CustomerPickerViewModel::reset() {
    m_searchDelay.stop();
    m_searchText.clear();
    m_phone.clear();
    m_phoneByHand = false;
    m_address.clear();
    m_name.clear();
    // Dropping a pending customer keeps `confirmChoice` from using one left from the last opening.
    m_choosing.reset();
    setErrorText({});
    m_results.clear();
    emit searchTextChanged();
    emit phoneChanged();
    emit fieldsReset();
    emit searchingChanged();
    emit resultsChanged();
    emit stateChanged();
}

void CustomerPickerViewModel::setSearchText(const QString& text) {
    if (text == m_searchText) return;
    m_searchText = text;
    emit searchTextChanged();
    // The phone mirrors the search text until `editPhone` marks it as typed by hand.
    if (!m_phoneByHand) {
        m_phone = text;
        emit phoneChanged();
    }
    // `searchingChanged` fires only when waiting begins, not on every restart of the timer.
    const bool wasWaiting = m_searchDelay.isActive();
    m_searchDelay.start();
    if (!wasWaiting) emit searchingChanged();
}

void CustomerPickerViewModel::editPhone(const QString& text) {
    // One-way, with no signal: afterwards the search text no longer overwrites the phone.
    m_phoneByHand = true;
    m_phone = text;
}

void CustomerPickerViewModel::searchNow() {
    // Does nothing when no search is pending, since the results already match the text.
    if (!m_searchDelay.isActive()) return;
    m_searchDelay.stop();
    runSearch();
}

void CustomerPickerViewModel::runSearch() {
    AppDatabase* db = DatabaseProvider::current();
    std::vector<CustomerSummary> rows;
    // Without a database, or when the search fails, the rows stay empty; a successful search does
    // not clear an earlier error.
    if (db) {
        if (const auto failure =
                failureOf([&] { rows = db->customersDao().search(m_searchText); }, "searching the dialog's customers"))
            setErrorText(*failure);
    }
    m_results.setRows(std::move(rows));
    // The timer is inactive by now, so readers of the searching state see the search as done.
    emit searchingChanged();
    emit resultsChanged();
}

void CustomerPickerViewModel::putOnCart(const Customer& customer, const std::optional<QString>& phone,
                                        const std::optional<QString>& address) {
    if (m_cart) m_cart->setCustomer(customer.id, customer.name, phone, address);
    succeed(QStringLiteral("تم اختيار ") + customer.name);
}

void CustomerPickerViewModel::select(int row) {
    AppDatabase* db = DatabaseProvider::current();
    const auto id = m_results.customerIdAt(row);
    // A row out of range, or no database, does nothing.
    if (!db || !id) return;
    std::optional<CustomerContactBundle> bundle;
    if (const auto failure =
            failureOf([&] { bundle = db->customersDao().getContactBundle(*id); }, "reading the chosen customer")) {
        setErrorText(*failure);
        return;
    }
    if (!bundle) {
        setErrorText(QStringLiteral("لم يتم العثور على العميل"));
        return;
    }
    const bool withAddress = showsAddress();
    auto phones = deliveryPhoneOptions(*bundle);
    auto addresses = withAddress ? deliveryAddressOptions(*bundle) : std::vector<DeliveryContactOption>{};
    // With at most one option per group, the customer is put on the cart at once; one phone and
    // two addresses opens the choice instead. When addresses are hidden, only the phones count.
    if (phones.size() <= 1 && addresses.size() <= 1) {
        // Takes the bundle's primary contacts, not the trimmed options.
        putOnCart(bundle->customer, bundle->primaryPhone(), withAddress ? bundle->primaryAddress() : std::nullopt);
        return;
    }
    // Kept until `confirmChoice`, which needs the customer as well as the picks.
    m_choosing = bundle->customer;
    m_choice.load(bundle->customer.name, std::move(phones), std::move(addresses));
    emit choiceRequested();
}

bool CustomerPickerViewModel::confirmChoice() {
    if (!m_choosing || !m_choice.canChoose()) return false;
    // `exchange` clears the pending customer, so a second confirm returns false.
    const Customer customer = *std::exchange(m_choosing, std::nullopt);
    putOnCart(customer, m_choice.chosenPhone(), m_choice.chosenAddress());
    return true;
}

void CustomerPickerViewModel::clearCustomer() {
    if (m_cart) m_cart->setCustomer(std::nullopt, std::nullopt);
    succeed(QStringLiteral("عميل عابر"));
}

CustomerContactBundle CustomerPickerViewModel::saveGeneralCustomer(AppDatabase& db, const QString& phone,
                                                                   const QString& address) {
    auto& dao = db.customersDao();
    // Matches an existing customer by the typed phone; a match is updated rather than duplicated.
    const std::optional<Customer> existing = dao.getByPhone(phone);
    const std::optional<CustomerContactBundle> known =
        existing ? dao.getContactBundle(existing->id) : std::nullopt;
    QString name = m_name.trimmed();
    if (name.isEmpty())
        name = existing ? existing->name : wordingOf(m_type).customerOne + u' ' + phone;
    // The typed contacts come first and so become the main ones; the known ones stay after them.
    QStringList phones{phone};
    QStringList addresses;
    if (!address.isEmpty()) addresses << address;
    if (known) {
        for (const auto& p : known->phones) phones << p.phone;
        for (const auto& a : known->addresses) addresses << a.address;
    }
    if (existing) {
        // The customer's own phone and address columns are appended last.
        if (existing->phone) phones << *existing->phone;
        if (existing->address) addresses << *existing->address;
    }
    // Passing the existing id makes this an update that keeps the old notes; otherwise a new
    // customer is created.
    const std::int64_t id =
        dao.saveCustomerProfile(name, phones, addresses, existing ? std::optional(existing->id) : std::nullopt,
                                existing ? existing->notes : std::nullopt);
    auto saved = dao.getContactBundle(id);
    // Throws inside `failureOf`, so `save` reports it like any other failure.
    if (!saved) throw AppError(QStringLiteral("لم يتم العثور على العميل"), QStringLiteral("customer %1 vanished after saving").arg(id));
    return std::move(*saved);
}

bool CustomerPickerViewModel::save() {
    // A save already in progress makes this return false.
    if (saving()) return false;
    const bool restaurant = m_type == BusinessType::restaurant;
    const QString phone = m_phone.trimmed();
    // When addresses are hidden, any typed address is ignored.
    const QString address = showsAddress() ? m_address.trimmed() : QString();
    // A restaurant delivery needs both phone and address; other types need only the phone.
    if (phone.isEmpty() || (restaurant && address.isEmpty())) {
        setErrorText(restaurant ? QStringLiteral("رقم التليفون والعنوان مطلوبين للدليفري")
                                : QStringLiteral("رقم التليفون مطلوب لاختيار العميل"));
        return false;
    }
    AppDatabase* db = beginSave();
    if (!db) return false;
    std::optional<CustomerContactBundle> bundle;
    const auto failure = failureOf(
        [&] {
            // Restaurants use the delivery upsert; other types merge contacts through
            // `saveGeneralCustomer`.
            bundle = restaurant ? db->customersDao().upsertDeliveryCustomer(address, m_name, phone)
                                : saveGeneralCustomer(*db, phone, address);
        },
        "saving the dialog's customer");
    // `fail` ends the save and reports its message.
    if (failure) return fail(*failure);
    // The cart gets the trimmed phone as typed, and no address when it is blank.
    putOnCart(bundle->customer, phone, noneWhenEmpty(address));  // ends the save
    return true;
}

}  // namespace ledgra
