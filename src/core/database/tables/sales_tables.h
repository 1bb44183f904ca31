#pragma once

// Records of the sales and money tables: invoices, invoice_items, refunds,
// expenses, cash_sessions, customer_payments.

#include "core/database/companion.h"

namespace ledgra {

struct Invoice {
    std::int64_t id = 0;
    QString invoiceNumber;
    std::optional<std::int64_t> customerId;
    std::int64_t userId = 0;
    std::int64_t subtotal = 0;
    std::int64_t discountAmount = 0;
    std::optional<QString> discountType;
    std::int64_t taxAmount = 0;
    double taxRate = 0.0;
    std::int64_t total = 0;
    std::int64_t paidAmount = 0;
    std::int64_t changeAmount = 0;
    // What of the total the drawer kept in cash (the cash part of a split, the
    // part of a credit sale paid at the till); card and wallet money is not in it.
    std::int64_t cashAmount = 0;
    QString paymentMethod;
    QString status;
    std::optional<std::int64_t> tableId;
    std::optional<QString> customerPhone;
    std::optional<QString> deliveryAddress;
    std::optional<QString> notes;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const Invoice&) const = default;
};

struct InvoiceItem {
    std::int64_t id = 0;
    std::int64_t invoiceId = 0;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> variantId;
    QString productNameSnapshot;
    std::int64_t unitPrice = 0;
    std::int64_t qty = 0;
    std::int64_t discount = 0;
    std::int64_t total = 0;
    std::optional<QString> bundleComponentsJson;
    bool isDeleted = false;
    bool operator==(const InvoiceItem&) const = default;
};

struct Refund {
    std::int64_t id = 0;
    std::int64_t invoiceId = 0;
    std::int64_t userId = 0;
    std::optional<QString> reason;
    std::int64_t amount = 0;  // what the customer was given back
    QString itemsJson;
    std::int64_t cashAmount = 0;  // of which paid out of the drawer
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const Refund&) const = default;
};

struct Expense {
    std::int64_t id = 0;
    QString category;
    std::int64_t amount = 0;
    std::optional<QString> description;
    std::int64_t userId = 0;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const Expense&) const = default;
};

struct CashSession {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::int64_t openingBalance = 0;
    std::optional<std::int64_t> closingBalance;
    std::optional<std::int64_t> totalSales;
    std::optional<std::int64_t> totalRefunds;
    std::optional<std::int64_t> totalExpenses;
    std::optional<std::int64_t> actualCount;
    // The cash the drawer should hold at closing, beside the closing balance
    // that also counts card and wallet sales.
    std::optional<std::int64_t> expectedCash;
    std::optional<QString> notes;
    QDateTime openedAt;
    std::optional<QDateTime> closedAt;
    bool operator==(const CashSession&) const = default;
};

// A customer paying off their balance at the till, in cash.
struct CustomerPayment {
    std::int64_t id = 0;
    std::int64_t customerId = 0;
    std::int64_t userId = 0;
    std::int64_t amount = 0;
    QDateTime createdAt;
    bool operator==(const CustomerPayment&) const = default;
};

using InvoicesCompanion = db::Companion<Invoice>;
using InvoiceItemsCompanion = db::Companion<InvoiceItem>;
using RefundsCompanion = db::Companion<Refund>;
using ExpensesCompanion = db::Companion<Expense>;
using CashSessionsCompanion = db::Companion<CashSession>;
using CustomerPaymentsCompanion = db::Companion<CustomerPayment>;

}  // namespace ledgra

namespace ledgra::db {
template <>
const Table<Invoice>& tableFor<Invoice>();
template <>
const Table<InvoiceItem>& tableFor<InvoiceItem>();
template <>
const Table<Refund>& tableFor<Refund>();
template <>
const Table<Expense>& tableFor<Expense>();
template <>
const Table<CashSession>& tableFor<CashSession>();
template <>
const Table<CustomerPayment>& tableFor<CustomerPayment>();
}  // namespace ledgra::db
