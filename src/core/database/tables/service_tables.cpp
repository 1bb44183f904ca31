/*
 * Describes six SQL tables (table name, columns, per-column length limits and SQL defaults) for
 * the records declared in service_tables.h, as explicit specializations of tableFor. Each
 * specialization builds its Table in a function-local static on the first call and returns a
 * reference to that one object. Every caller therefore shares it, and construction runs once,
 * thread-safely under C++ static initialization rules. Columns are listed in the same order as the
 * fields of their struct.
 */
#include "service_tables.h"

namespace ledgra::db {

template <>
const Table<DiningTable>& tableFor<DiningTable>() {
    // The SQL defaults here ('4', 'available', 0) equal DiningTable's member initializers, so a
    // default-constructed record and a row inserted without those columns hold the same values; a
    // change on one side belongs on the other too.
    static const Table<DiningTable> t{
        "dining_tables",
        {idColumn(&DiningTable::id), column("name", &DiningTable::name, {.minLength = 1, .maxLength = 50}),
         column("capacity", &DiningTable::capacity, {.defaultSql = "4"}),
         column("status", &DiningTable::status, {.defaultSql = "'available'", .maxLength = 20}),
         column("section", &DiningTable::section, {.maxLength = 50}),
         column("is_deleted", &DiningTable::isDeleted, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<Order>& tableFor<Order>() {
    // table_id, customer_id and notes map to std::optional fields and carry no options; created_at
    // defaults to kNowDefault in SQL, while Order::createdAt starts as an invalid QDateTime until
    // set.
    static const Table<Order> t{
        "orders",
        {idColumn(&Order::id), column("table_id", &Order::tableId), column("customer_id", &Order::customerId),
         column("user_id", &Order::userId),
         column("status", &Order::status, {.defaultSql = "'pending'", .maxLength = 30}), column("notes", &Order::notes),
         column("is_deleted", &Order::isDeleted, {.defaultSql = "0"}),
         column("created_at", &Order::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<OrderItem>& tableFor<OrderItem>() {
    static const Table<OrderItem> t{
        "order_items",
        {idColumn(&OrderItem::id), column("order_id", &OrderItem::orderId), column("product_id", &OrderItem::productId),
         column("qty", &OrderItem::qty), column("notes", &OrderItem::notes),
         column("status", &OrderItem::status, {.defaultSql = "'pending'", .maxLength = 20}),
         column("variant_id", &OrderItem::variantId),
         column("is_deleted", &OrderItem::isDeleted, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<Setting>& tableFor<Setting>() {
    // key is NOT NULL as well as the primary key: SQLite would otherwise admit NULL keys.
    static const Table<Setting> t{
        "settings", {column("key", &Setting::key, {.primaryKey = true}), column("value", &Setting::value)}};
    return t;
}

template <>
const Table<PrintTemplate>& tableFor<PrintTemplate>() {
    // show_logo and show_tax default to 1, and show_barcode and is_default default to 0, matching
    // the true/false initializers of PrintTemplate.
    static const Table<PrintTemplate> t{
        "print_templates",
        {idColumn(&PrintTemplate::id), column("name", &PrintTemplate::name, {.minLength = 1, .maxLength = 100}),
         column("paper_size", &PrintTemplate::paperSize, {.maxLength = 10}),
         column("header_text", &PrintTemplate::headerText), column("footer_text", &PrintTemplate::footerText),
         column("show_logo", &PrintTemplate::showLogo, {.defaultSql = "1"}),
         column("show_tax", &PrintTemplate::showTax, {.defaultSql = "1"}),
         column("show_barcode", &PrintTemplate::showBarcode, {.defaultSql = "0"}),
         column("is_default", &PrintTemplate::isDefault, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<AuditLogData>& tableFor<AuditLogData>() {
    static const Table<AuditLogData> t{
        "audit_log",
        {idColumn(&AuditLogData::id), column("user_id", &AuditLogData::userId), column("action", &AuditLogData::action),
         column("entity_type", &AuditLogData::entityType), column("entity_id", &AuditLogData::entityId),
         column("details", &AuditLogData::details),
         column("created_at", &AuditLogData::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

}  // namespace ledgra::db
