/*
 * Defines the descriptions of the six people tables, each built once as a function-local static
 * and returned by reference. Column order fixes the select list and the CREATE TABLE order. Length
 * limits come from the options and are counted in code points by characterCount. customer_phones
 * and customer_addresses exist only from schema version 5, and they are the tables here whose
 * customer_id carries a REFERENCES clause.
 */
#include "people_tables.h"

namespace ledgra::db {

template <>
const Table<User>& tableFor<User>() {
    // pin_code must be 4 to 64 characters, and role is capped at 20. profile_photo and
    // permissions_json keep maxLength at -1, so they have no limit. created_at defaults to the
    // insert time.
    static const Table<User> t{
        "users",
        {idColumn(&User::id), column("name", &User::name, {.minLength = 1, .maxLength = 100}),
         column("pin_code", &User::pinCode, {.minLength = 4, .maxLength = 64}),
         column("role", &User::role, {.maxLength = 20}), column("is_active", &User::isActive, {.defaultSql = "1"}),
         column("is_deleted", &User::isDeleted, {.defaultSql = "0"}), column("profile_photo", &User::profilePhoto),
         column("permissions_json", &User::permissionsJson),
         column("created_at", &User::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<Customer>& tableFor<Customer>() {
    // loyalty_points and balance default to 0, so an insert may leave them out. phone and email
    // are nullable because their members are optional.
    static const Table<Customer> t{
        "customers",
        {idColumn(&Customer::id), column("name", &Customer::name, {.minLength = 1, .maxLength = 100}),
         column("phone", &Customer::phone, {.maxLength = 30}), column("email", &Customer::email, {.maxLength = 100}),
         column("address", &Customer::address), column("loyalty_points", &Customer::loyaltyPoints, {.defaultSql = "0"}),
         column("balance", &Customer::balance, {.defaultSql = "0"}), column("notes", &Customer::notes),
         column("is_deleted", &Customer::isDeleted, {.defaultSql = "0"}),
         column("created_at", &Customer::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<CustomerPhone>& tableFor<CustomerPhone>() {
    // The trailing 5 is the table's sinceVersion. phone needs at least one character, and label is
    // capped at 30.
    static const Table<CustomerPhone> t{
        "customer_phones",
        {idColumn(&CustomerPhone::id),
         column("customer_id", &CustomerPhone::customerId, {.references = "customers (id)"}),
         column("phone", &CustomerPhone::phone, {.minLength = 1, .maxLength = 30}),
         column("label", &CustomerPhone::label, {.maxLength = 30}),
         column("is_primary", &CustomerPhone::isPrimary, {.defaultSql = "0"}),
         column("is_deleted", &CustomerPhone::isDeleted, {.defaultSql = "0"}),
         column("created_at", &CustomerPhone::createdAt, {.defaultSql = kNowDefault})},
        5};
    return t;
}

template <>
const Table<CustomerAddressesData>& tableFor<CustomerAddressesData>() {
    // Built like customer_phones, with sinceVersion 5 and a reference to customers (id). address
    // has no length limit, and notes is nullable.
    static const Table<CustomerAddressesData> t{
        "customer_addresses",
        {idColumn(&CustomerAddressesData::id),
         column("customer_id", &CustomerAddressesData::customerId, {.references = "customers (id)"}),
         column("address", &CustomerAddressesData::address),
         column("label", &CustomerAddressesData::label, {.maxLength = 30}),
         column("notes", &CustomerAddressesData::notes),
         column("is_primary", &CustomerAddressesData::isPrimary, {.defaultSql = "0"}),
         column("is_deleted", &CustomerAddressesData::isDeleted, {.defaultSql = "0"}),
         column("created_at", &CustomerAddressesData::createdAt, {.defaultSql = kNowDefault})},
        5};
    return t;
}

template <>
const Table<LoyaltyTransaction>& tableFor<LoyaltyTransaction>() {
    // customer_id has no REFERENCES clause here. type is capped at 10 characters, and invoice_id
    // is nullable because its member is optional.
    static const Table<LoyaltyTransaction> t{
        "loyalty_transactions",
        {idColumn(&LoyaltyTransaction::id), column("customer_id", &LoyaltyTransaction::customerId),
         column("points", &LoyaltyTransaction::points), column("type", &LoyaltyTransaction::type, {.maxLength = 10}),
         column("invoice_id", &LoyaltyTransaction::invoiceId), column("note", &LoyaltyTransaction::note),
         column("created_at", &LoyaltyTransaction::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<Supplier>& tableFor<Supplier>() {
    // phone is capped at 20 here, against 30 for customers. The table has no created_at column.
    static const Table<Supplier> t{
        "suppliers",
        {idColumn(&Supplier::id), column("name", &Supplier::name, {.minLength = 1, .maxLength = 100}),
         column("phone", &Supplier::phone, {.maxLength = 20}), column("address", &Supplier::address),
         column("notes", &Supplier::notes), column("is_deleted", &Supplier::isDeleted, {.defaultSql = "0"})}};
    return t;
}

}  // namespace ledgra::db
