#pragma once

#include "contact_choice_model.h"
#include "core/business/business_type.h"
#include "core/pos/cart_notifier.h"
#include "customer_picker_results_model.h"
#include "features/common/form_view_model.h"

#include <QTimer>

namespace ledgra {

// The sales screen's customer dialog (for restaurants the delivery customer,
// for gyms the member): finds a customer by phone or saves the typed one, and
// puts it with the chosen phone and address on the cart.
//
// The search runs a short moment after the last keystroke, so typing a number
// costs one search and never waits for one per digit. The phone field follows
// the search text until it is edited by hand. Putting a customer on the cart
// (or none) ends with `finished`, and the dialog closes.
class CustomerPickerViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    // The stored name of the shop's business type; anything else reads as retail.
    Q_PROPERTY(QString businessType READ businessTypeText WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(bool showsAddress READ showsAddress NOTIFY businessTypeChanged)
    Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY businessTypeChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY businessTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // Changes only when the search text is copied into it; typing reports through editPhone.
    Q_PROPERTY(QString phone READ phone NOTIFY phoneChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY fieldsReset)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsReset)
    Q_PROPERTY(ledgra::CustomerPickerResultsModel* results READ results CONSTANT)
    Q_PROPERTY(ledgra::ContactChoiceModel* choice READ choice CONSTANT)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
public:
    // Wait after a keystroke before searching.
    static constexpr int kSearchDelayMs = 180;

    explicit CustomerPickerViewModel(QObject* parent = nullptr);

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    BusinessType businessType() const { return m_type; }
    QString businessTypeText() const { return businessTypeName(m_type); }
    void setBusinessType(const QString& name);
    bool showsAddress() const { return m_type != BusinessType::gym; }
    QString addressLabel() const;
    QString saveText() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString phone() const { return m_phone; }
    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    CustomerPickerResultsModel* results() { return &m_results; }
    ContactChoiceModel* choice() { return &m_choice; }
    bool searching() const { return m_searchDelay.isActive(); }
    QString emptyText() const;

    // Empties every field, the results and the message (the dialog opens afresh).
    Q_INVOKABLE void reset();
    // The phone field typed in by hand: it no longer follows the search.
    Q_INVOKABLE void editPhone(const QString& text);
    // Runs a waiting search at once (Enter in the search field).
    Q_INVOKABLE void searchNow();
    // Puts the customer of that row on the cart, or asks for a choice
    // (choiceRequested) when it has several phones or addresses.
    Q_INVOKABLE void select(int row);
    // The choice dialog's "اختيار".
    Q_INVOKABLE bool confirmChoice();
    // "عميل عابر": the cart keeps no customer.
    Q_INVOKABLE void clearCustomer();
    // Saves the typed phone, address and name and puts that customer on the cart.
    Q_INVOKABLE bool save();

signals:
    void cartChanged();
    void businessTypeChanged();
    void searchTextChanged();
    void phoneChanged();
    void fieldsReset();
    void searchingChanged();
    void resultsChanged();
    void choiceRequested();

private:
    void runSearch();
    CustomerContactBundle saveGeneralCustomer(AppDatabase& db, const QString& phone, const QString& address);
    void putOnCart(const Customer& customer, const std::optional<QString>& phone, const std::optional<QString>& address);
    static QString titleOf(BusinessType type);

    CartNotifier* m_cart = nullptr;
    BusinessType m_type = BusinessType::retail;
    QString m_searchText;
    QString m_phone;
    bool m_phoneByHand = false;
    QString m_address;
    QString m_name;
    QTimer m_searchDelay;
    CustomerPickerResultsModel m_results;
    ContactChoiceModel m_choice;
    std::optional<Customer> m_choosing;  // whose phone and address the choice dialog asks for
};

}  // namespace ledgra
