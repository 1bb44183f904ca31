/*
 * Defines the descriptions of the six sales and money tables, each built once as a function-local
 * static and returned by reference. Column order fixes the select list and the CREATE TABLE order.
 * Several columns were added in later schema versions: 5 for the invoice's phone and delivery
 * address, 6 for bundle components, and 8 for the cash split columns and the customer_payments
 * table. Amount columns without a defaultSql are NOT NULL, so inserts must give them.
 */
#include "sales_tables.h"

namespace ledgra::db {

template <>
const Table<Invoice>& tableFor<Invoice>() {
    // tax_rate is the only REAL column here, because its member is a double, and its default "0.0"
    // is written bare. subtotal, total and paid_amount have no default. customer_phone and
    // delivery_address arrive at version 5, and cash_amount at version 8; CREATE TABLE at version
    // 7 therefore lacks cash_amount.
    static const Table<Invoice> t{
        "invoices",
        {idColumn(&Invoice::id),
         column("invoice_number", &Invoice::invoiceNumber, {.minLength = 1, .maxLength = 50}),
         column("customer_id", &Invoice::customerId),
         column("user_id", &Invoice::userId),
         column("subtotal", &Invoice::subtotal),
         column("discount_amount", &Invoice::discountAmount, {.defaultSql = "0"}),
         column("discount_type", &Invoice::discountType, {.maxLength = 10}),
         column("tax_amount", &Invoice::taxAmount, {.defaultSql = "0"}),
         column("tax_rate", &Invoice::taxRate, {.defaultSql = "0.0"}),
         column("total", &Invoice::total),
         column("paid_amount", &Invoice::paidAmount),
         column("change_amount", &Invoice::changeAmount, {.defaultSql = "0"}),
         column("cash_amount", &Invoice::cashAmount, {.defaultSql = "0", .sinceVersion = 8}),
         column("payment_method", &Invoice::paymentMethod, {.maxLength = 20}),
         column("status", &Invoice::status, {.maxLength = 15}),
         column("table_id", &Invoice::tableId),
         column("customer_phone", &Invoice::customerPhone, {.maxLength = 30, .sinceVersion = 5}),
         column("delivery_address", &Invoice::deliveryAddress, {.sinceVersion = 5}),
         column("notes", &Invoice::notes),
         column("is_deleted", &Invoice::isDeleted, {.defaultSql = "0"}),
         column("created_at", &Invoice::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<InvoiceItem>& tableFor<InvoiceItem>() {
    // product_name_snapshot needs 1 to 200 characters. bundle_components_json arrives at version 6
    // and is nullable. invoice_id has no REFERENCES clause.
    static const Table<InvoiceItem> t{
        "invoice_items",
        {idColumn(&InvoiceItem::id), column("invoice_id", &InvoiceItem::invoiceId),
         column("product_id", &InvoiceItem::productId), column("variant_id", &InvoiceItem::variantId),
         column("product_name_snapshot", &InvoiceItem::productNameSnapshot, {.minLength = 1, .maxLength = 200}),
         column("unit_price", &InvoiceItem::unitPrice), column("qty", &InvoiceItem::qty),
         column("discount", &InvoiceItem::discount, {.defaultSql = "0"}), column("total", &InvoiceItem::total),
         column("bundle_components_json", &InvoiceItem::bundleComponentsJson, {.sinceVersion = 6}),
         column("is_deleted", &InvoiceItem::isDeleted, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<Refund>& tableFor<Refund>() {
    // items_json is NOT NULL without a default, because itemsJson is a plain QString. cash_amount
    // arrives at version 8 with default 0, so rows read from older files hold 0 after the column
    // is added.
    static const Table<Refund> t{
        "refunds",
        {idColumn(&Refund::id), column("invoice_id", &Refund::invoiceId), column("user_id", &Refund::userId),
         column("reason", &Refund::reason), column("amount", &Refund::amount), column("items_json", &Refund::itemsJson),
         column("cash_amount", &Refund::cashAmount, {.defaultSql = "0", .sinceVersion = 8}),
         column("is_deleted", &Refund::isDeleted, {.defaultSql = "0"}),
         column("created_at", &Refund::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<Expense>& tableFor<Expense>() {
    // category needs 1 to 100 characters; amount and user_id have no default.
    static const Table<Expense> t{
        "expenses",
        {idColumn(&Expense::id), column("category", &Expense::category, {.minLength = 1, .maxLength = 100}),
         column("amount", &Expense::amount), column("description", &Expense::description),
         column("user_id", &Expense::userId), column("is_deleted", &Expense::isDeleted, {.defaultSql = "0"}),
         column("created_at", &Expense::createdAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<CashSession>& tableFor<CashSession>() {
    // Every closing figure is an optional member, so its column stays NULL until set.
    // expected_cash arrives at version 8. opened_at defaults to the insert time, while closed_at
    // has no default.
    static const Table<CashSession> t{
        "cash_sessions",
        {idColumn(&CashSession::id), column("user_id", &CashSession::userId),
         column("opening_balance", &CashSession::openingBalance),
         column("closing_balance", &CashSession::closingBalance), column("total_sales", &CashSession::totalSales),
         column("total_refunds", &CashSession::totalRefunds), column("total_expenses", &CashSession::totalExpenses),
         column("actual_count", &CashSession::actualCount),
         column("expected_cash", &CashSession::expectedCash, {.sinceVersion = 8}),
         column("notes", &CashSession::notes),
         column("opened_at", &CashSession::openedAt, {.defaultSql = kNowDefault}),
         column("closed_at", &CashSession::closedAt)}};
    return t;
}

template <>
const Table<CustomerPayment>& tableFor<CustomerPayment>() {
    // The trailing 8 is the table's sinceVersion, so createSql emits it only from version 8.
    // customer_id references customers (id).
    static const Table<CustomerPayment> t{
        "customer_payments",
        {idColumn(&CustomerPayment::id), column("customer_id", &CustomerPayment::customerId, {.references = "customers (id)"}),
         column("user_id", &CustomerPayment::userId), column("amount", &CustomerPayment::amount),
         column("created_at", &CustomerPayment::createdAt, {.defaultSql = kNowDefault})},
        8};
    return t;
}

}  // namespace ledgra::db
