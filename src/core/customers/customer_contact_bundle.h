#pragma once

#include "core/database/tables/people_tables.h"

#include <vector>

namespace ledgra {

// A customer with its phone and address rows: only rows not marked deleted,
// primary first, then by ascending id.
struct CustomerContactBundle {
    Customer customer;
    std::vector<CustomerPhone> phones;
    std::vector<CustomerAddressesData> addresses;

    // The first primary row's text, else the first row's, else the
    // customer's own column (which may be none).
    std::optional<QString> primaryPhone() const;
    std::optional<QString> primaryAddress() const;

    bool operator==(const CustomerContactBundle&) const = default;
};

}  // namespace ledgra
