#pragma once

#include "core/customers/customer_contact_bundle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <optional>
#include <vector>

namespace ledgra {

// One phone or address a delivery can go with.
struct DeliveryContactOption {
    QString value;    // trimmed phone or address
    QString label;    // the row's trimmed label, or "رقم N" / "عنوان N" by position
    QString details;  // address notes; empty for phones
    bool isPrimary = false;
    bool operator==(const DeliveryContactOption&) const = default;

    // The line under the value: label, "أساسي" when primary, details when any.
    QString subtitle() const;
};

// The customer's phones in order (blanks and repeats skipped), then its own
// phone column when not listed yet, labelled "الرقم الأساسي" and primary only
// when it is the only option.
std::vector<DeliveryContactOption> deliveryPhoneOptions(const CustomerContactBundle& bundle);
// The same over the addresses and the customer's own address column ("العنوان الأساسي").
std::vector<DeliveryContactOption> deliveryAddressOptions(const CustomerContactBundle& bundle);

// The choice of one phone and one address for a customer with several:
// each group starts at its first primary option, else its first option.
class ContactChoiceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the customer dialog")
    Q_PROPERTY(QString customerName READ customerName NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList phoneOptions READ phoneOptionsList NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList addressOptions READ addressOptionsList NOTIFY optionsChanged)
    Q_PROPERTY(int phoneIndex READ phoneIndex WRITE choosePhone NOTIFY choiceChanged)
    Q_PROPERTY(int addressIndex READ addressIndex WRITE chooseAddress NOTIFY choiceChanged)
    Q_PROPERTY(bool canChoose READ canChoose NOTIFY choiceChanged)
public:
    explicit ContactChoiceModel(QObject* parent = nullptr) : QObject(parent) {}

    void load(const QString& customerName, std::vector<DeliveryContactOption> phones,
              std::vector<DeliveryContactOption> addresses);

    QString customerName() const { return m_customerName; }
    const std::vector<DeliveryContactOption>& phones() const { return m_phones; }
    const std::vector<DeliveryContactOption>& addresses() const { return m_addresses; }
    // Each option as {value, label, details, isPrimary, subtitle}.
    QVariantList phoneOptionsList() const { return listOf(m_phones); }
    QVariantList addressOptionsList() const { return listOf(m_addresses); }
    int phoneIndex() const { return m_phoneIndex; }
    int addressIndex() const { return m_addressIndex; }
    // Out-of-range indexes are ignored.
    void choosePhone(int index);
    void chooseAddress(int index);
    // Every group that has options has a choice.
    bool canChoose() const;
    std::optional<QString> chosenPhone() const { return valueAt(m_phones, m_phoneIndex); }
    std::optional<QString> chosenAddress() const { return valueAt(m_addresses, m_addressIndex); }

    static int preselected(const std::vector<DeliveryContactOption>& options);

signals:
    void optionsChanged();
    void choiceChanged();

private:
    static QVariantList listOf(const std::vector<DeliveryContactOption>& options);
    static std::optional<QString> valueAt(const std::vector<DeliveryContactOption>& options, int index);

    QString m_customerName;
    std::vector<DeliveryContactOption> m_phones;
    std::vector<DeliveryContactOption> m_addresses;
    int m_phoneIndex = -1;
    int m_addressIndex = -1;
};

}  // namespace ledgra
