#pragma once

#include "core/database/tables/sales_tables.h"
#include "core/pos/cart_item.h"
#include "sale_document_header.h"

#include <QDateTime>

namespace ledgra {

// One line for the kitchen: a new preparation ("add") or a cancellation ("void").
struct SalePrintItem {
    std::int64_t productId = 0;
    QString text;
    std::int64_t quantity = 0;
    QString action = QStringLiteral("add");
    bool operator==(const SalePrintItem&) const = default;
};

// A ticket for one kitchen printer: the sale's header, a title and the lines.
struct KitchenTicketData : SaleDocumentHeader {
    QString title;
    std::vector<SalePrintItem> items;
    bool operator==(const KitchenTicketData&) const = default;
};

// Every cart line with its full quantity; offer lines become one line per component.
std::vector<SalePrintItem> buildKitchenPrintItemsForCart(const std::vector<CartItem>& lines);
// Only what changed since the stored lines of a held order.
std::vector<SalePrintItem> buildKitchenDeltaPrintItems(const std::vector<CartItem>& lines,
                                                       const std::vector<InvoiceItem>& stored);

}  // namespace ledgra
