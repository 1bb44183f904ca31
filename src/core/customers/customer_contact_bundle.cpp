/*
 * Picks a customer's main phone or address from the bundle through one helper: the first row
 * flagged primary, else the first row, else the customer's own column, which may itself be none.
 */
#include "customer_contact_bundle.h"

namespace ledgra {

namespace {
template <class Row, class Text>
std::optional<QString> primaryOf(const std::vector<Row>& rows, Text Row::*text, const std::optional<QString>& fallback) {
    for (const auto& row : rows)
        if (row.isPrimary) return row.*text;
    if (!rows.empty()) return rows.front().*text;
    return fallback;
}
}  // namespace

std::optional<QString> CustomerContactBundle::primaryPhone() const {
    return primaryOf(phones, &CustomerPhone::phone, customer.phone);
}

std::optional<QString> CustomerContactBundle::primaryAddress() const {
    return primaryOf(addresses, &CustomerAddressesData::address, customer.address);
}

}  // namespace ledgra
