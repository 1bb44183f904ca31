/*
 * Turns a customer's contact bundle into delivery phone and address options, and holds the
 * cashier's pick among them. `optionsOf` builds both lists the same way: the bundle's rows first,
 * then the customer's own column. `ContactChoiceModel::load` takes the two lists and preselects an
 * option in each group; `choosePhone` and `chooseAddress` then move the pick, with range checks.
 * Options reach QML as maps through `listOf`, and the chosen values through `valueAt`, which gives
 * nothing for index -1.
 */
#include "contact_choice_model.h"

#include <QVariantMap>

namespace ledgra {

namespace {

// A row of the bundle as far as the choice needs it.
struct ContactRow {
    QString value;
    std::optional<QString> label;
    std::optional<QString> details;
    bool isPrimary;
};

// Keeps the first occurrence of each trimmed value, in row order, then appends the own column. For
// example, rows " 0100 ", "0100" and "" with own value "0100" yield a single option.
std::vector<DeliveryContactOption> optionsOf(const std::vector<ContactRow>& rows, const std::optional<QString>& own,
                                             const QString& positionWord, const QString& ownLabel) {
    std::vector<DeliveryContactOption> options;
    const auto listed = [&](const QString& value) {
        // Compares against the options kept so far, so a repeat keeps the first row's label and
        // primary flag.
        return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.value == value; });
    };
    const auto labelFor = [&](const std::optional<QString>& label) {
        const QString trimmed = label.value_or(QString()).trimmed();
        // Numbers by the options kept so far, not by row index, so skipped blanks and repeats
        // leave no gaps. An unlabelled second kept option gets the position word followed by 2.
        return trimmed.isEmpty() ? positionWord + QString::number(options.size() + 1) : trimmed;
    };
    for (const auto& row : rows) {
        const QString value = row.value.trimmed();
        if (value.isEmpty() || listed(value)) continue;
        // Details are trimmed; phone rows pass none, so a phone's details are empty.
        options.push_back({value, labelFor(row.label), row.details.value_or(QString()).trimmed(), row.isPrimary});
    }
    const QString ownValue = own.value_or(QString()).trimmed();
    // The own value is primary only when no row gave an option; otherwise the listed primary keeps
    // its place.
    if (!ownValue.isEmpty() && !listed(ownValue))
        options.push_back({ownValue, ownLabel, QString(), options.empty()});
    return options;
}

}  // namespace

QString DeliveryContactOption::subtitle() const {
    QStringList parts{label};
    if (isPrimary) parts << QStringLiteral("أساسي");
    if (!details.isEmpty()) parts << details;
    // Label, then the primary word, then the details, joined with " - "; empty details add no
    // trailing dash.
    return parts.join(QStringLiteral(" - "));
}

std::vector<DeliveryContactOption> deliveryPhoneOptions(const CustomerContactBundle& bundle) {
    std::vector<ContactRow> rows;
    // Phones carry no details column.
    for (const auto& p : bundle.phones) rows.push_back({p.phone, p.label, std::nullopt, p.isPrimary});
    return optionsOf(rows, bundle.customer.phone, QStringLiteral("رقم "), QStringLiteral("الرقم الأساسي"));
}

std::vector<DeliveryContactOption> deliveryAddressOptions(const CustomerContactBundle& bundle) {
    std::vector<ContactRow> rows;
    for (const auto& a : bundle.addresses) rows.push_back({a.address, a.label, a.notes, a.isPrimary});
    return optionsOf(rows, bundle.customer.address, QStringLiteral("عنوان "), QStringLiteral("العنوان الأساسي"));
}

void ContactChoiceModel::load(const QString& customerName, std::vector<DeliveryContactOption> phones,
                              std::vector<DeliveryContactOption> addresses) {
    m_customerName = customerName;
    m_phones = std::move(phones);
    m_addresses = std::move(addresses);
    // Both indexes are set before either signal, so listeners never see new options with old
    // picks.
    m_phoneIndex = preselected(m_phones);
    m_addressIndex = preselected(m_addresses);
    emit optionsChanged();
    emit choiceChanged();
}

int ContactChoiceModel::preselected(const std::vector<DeliveryContactOption>& options) {
    if (options.empty()) return -1;
    const auto primary = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.isPrimary; });
    // The first primary wins, else index 0; an empty group gives -1, which `valueAt` turns into no
    // value.
    return primary == options.end() ? 0 : static_cast<int>(primary - options.begin());
}

void ContactChoiceModel::choosePhone(int index) {
    // Re-choosing the current index is ignored without emitting.
    if (index < 0 || index >= static_cast<int>(m_phones.size()) || index == m_phoneIndex) return;
    m_phoneIndex = index;
    emit choiceChanged();
}

void ContactChoiceModel::chooseAddress(int index) {
    if (index < 0 || index >= static_cast<int>(m_addresses.size()) || index == m_addressIndex) return;
    m_addressIndex = index;
    emit choiceChanged();
}

bool ContactChoiceModel::canChoose() const {
    // A group with no options needs no pick; a non-empty group needs a valid index.
    return (m_phones.empty() || chosenPhone()) && (m_addresses.empty() || chosenAddress());
}

QVariantList ContactChoiceModel::listOf(const std::vector<DeliveryContactOption>& options) {
    QVariantList list;
    for (const auto& o : options)
        list << QVariantMap{{QStringLiteral("value"), o.value},
                            {QStringLiteral("label"), o.label},
                            {QStringLiteral("details"), o.details},
                            {QStringLiteral("isPrimary"), o.isPrimary},
                            {QStringLiteral("subtitle"), o.subtitle()}};
    return list;
}

std::optional<QString> ContactChoiceModel::valueAt(const std::vector<DeliveryContactOption>& options, int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return std::nullopt;
    return options[static_cast<std::size_t>(index)].value;
}

}  // namespace ledgra
