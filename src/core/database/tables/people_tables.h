/*
 * Declares the people records as plain value types with defaulted equality, and one companion
 * alias per record, then the tableFor specialisations defined in people_tables.cpp. Optional
 * members map to nullable columns and all other members to NOT NULL columns. The JSON key of each
 * field comes from camelCaseOf of its column name, not from the member name.
 */
#pragma once

// Records of the people tables: users, customers, customer_phones,
// customer_addresses, loyalty_transactions, suppliers.

#include "core/database/companion.h"

namespace ledgra {

// pinCode and role are plain QStrings, so their columns are NOT NULL without defaults, and an
// insert must supply them.
struct User {
    std::int64_t id = 0;
    QString name;
    QString pinCode;
    QString role;
    bool isActive = true;
    bool isDeleted = false;
    std::optional<QString> profilePhoto;
    std::optional<QString> permissionsJson;
    QDateTime createdAt;
    bool operator==(const User&) const = default;
};

struct Customer {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::int64_t loyaltyPoints = 0;
    std::int64_t balance = 0;
    std::optional<QString> notes;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const Customer&) const = default;
};

struct CustomerPhone {
    std::int64_t id = 0;
    std::int64_t customerId = 0;
    QString phone;
    std::optional<QString> label;
    bool isPrimary = false;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const CustomerPhone&) const = default;
};

// The record name differs from its table, "customer_addresses"; the alias below gives its
// companion the table-style name.
struct CustomerAddressesData {
    std::int64_t id = 0;
    std::int64_t customerId = 0;
    QString address;
    std::optional<QString> label;
    std::optional<QString> notes;
    bool isPrimary = false;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const CustomerAddressesData&) const = default;
};

struct LoyaltyTransaction {
    std::int64_t id = 0;
    std::int64_t customerId = 0;
    std::int64_t points = 0;
    QString type;
    // invoiceId is optional, so a loyalty entry can exist without an invoice and its column stores
    // NULL.
    std::optional<std::int64_t> invoiceId;
    std::optional<QString> note;
    QDateTime createdAt;
    bool operator==(const LoyaltyTransaction&) const = default;
};

struct Supplier {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> notes;
    bool isDeleted = false;
    bool operator==(const Supplier&) const = default;
};

using UsersCompanion = db::Companion<User>;
using CustomersCompanion = db::Companion<Customer>;
using CustomerPhonesCompanion = db::Companion<CustomerPhone>;
using CustomerAddressesCompanion = db::Companion<CustomerAddressesData>;
using LoyaltyTransactionsCompanion = db::Companion<LoyaltyTransaction>;
using SuppliersCompanion = db::Companion<Supplier>;

}  // namespace ledgra

namespace ledgra::db {
// These declarations let other translation units use the specialisations without instantiating the
// primary template.
template <>
const Table<User>& tableFor<User>();
template <>
const Table<Customer>& tableFor<Customer>();
template <>
const Table<CustomerPhone>& tableFor<CustomerPhone>();
template <>
const Table<CustomerAddressesData>& tableFor<CustomerAddressesData>();
template <>
const Table<LoyaltyTransaction>& tableFor<LoyaltyTransaction>();
template <>
const Table<Supplier>& tableFor<Supplier>();
}  // namespace ledgra::db
