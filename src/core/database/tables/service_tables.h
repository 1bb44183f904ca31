/*
 * Holds value records for the restaurant service, settings, print and audit tables. Each has one
 * field per column of the matching Table in service_tables.cpp, initializers that mirror the SQL
 * defaults, and a defaulted == that compares every member. The Companion aliases name the write
 * builder for each record. The tableFor specializations are declared here so any file that uses
 * them sees the specialization rather than instantiating the primary template.
 */
#pragma once

// Records of restaurant service, configuration and audit tables:
// dining_tables, orders, order_items, settings, print_templates, audit_log.

#include "core/database/companion.h"

namespace ledgra {

struct DiningTable {
    std::int64_t id = 0;
    QString name;
    std::int64_t capacity = 4;
    QString status = QStringLiteral("available");
    std::optional<QString> section;
    bool isDeleted = false;
    bool operator==(const DiningTable&) const = default;
};

// tableId, customerId and notes are std::optional, so an order may lack a table or a customer;
// userId always holds a value, unlike AuditLogData::userId.
struct Order {
    std::int64_t id = 0;
    std::optional<std::int64_t> tableId;
    std::optional<std::int64_t> customerId;
    std::int64_t userId = 0;
    QString status = QStringLiteral("pending");
    std::optional<QString> notes;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const Order&) const = default;
};

struct OrderItem {
    std::int64_t id = 0;
    std::int64_t orderId = 0;
    std::int64_t productId = 0;
    std::int64_t qty = 0;
    std::optional<QString> notes;
    QString status = QStringLiteral("pending");
    std::optional<std::int64_t> variantId;
    bool isDeleted = false;
    bool operator==(const OrderItem&) const = default;
};

// Keyed by its text key alone, since the settings table has no id column; value may be absent.
struct Setting {
    QString key;
    std::optional<QString> value;
    bool operator==(const Setting&) const = default;
};

struct PrintTemplate {
    std::int64_t id = 0;
    QString name;
    QString paperSize;
    std::optional<QString> headerText;
    std::optional<QString> footerText;
    bool showLogo = true;
    bool showTax = true;
    bool showBarcode = false;
    bool isDefault = false;
    bool operator==(const PrintTemplate&) const = default;
};

struct AuditLogData {
    std::int64_t id = 0;
    std::optional<std::int64_t> userId;
    QString action;
    QString entityType;
    std::optional<std::int64_t> entityId;
    std::optional<QString> details;
    QDateTime createdAt;
    bool operator==(const AuditLogData&) const = default;
};

using DiningTablesCompanion = db::Companion<DiningTable>;
using OrdersCompanion = db::Companion<Order>;
using OrderItemsCompanion = db::Companion<OrderItem>;
using SettingsCompanion = db::Companion<Setting>;
using PrintTemplatesCompanion = db::Companion<PrintTemplate>;
using AuditLogCompanion = db::Companion<AuditLogData>;

}  // namespace ledgra

namespace ledgra::db {
// An explicit specialization must be declared before any use that would instantiate the primary
// template; these declarations let callers link to the definitions in service_tables.cpp.
template <>
const Table<DiningTable>& tableFor<DiningTable>();
template <>
const Table<Order>& tableFor<Order>();
template <>
const Table<OrderItem>& tableFor<OrderItem>();
template <>
const Table<Setting>& tableFor<Setting>();
template <>
const Table<PrintTemplate>& tableFor<PrintTemplate>();
template <>
const Table<AuditLogData>& tableFor<AuditLogData>();
}  // namespace ledgra::db
