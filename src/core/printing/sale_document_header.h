#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ledgra {

// The sale fields that head both a receipt and a kitchen ticket. The ticket
// takes them from the receipt as one piece.
struct SaleDocumentHeader {
    QString businessName;
    QString invoiceNumber;  // the kitchen's order number
    QDateTime date;
    std::optional<QString> cashierName;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> deliveryAddress;
    std::optional<QString> tableName;
    bool operator==(const SaleDocumentHeader&) const = default;
};

}  // namespace ledgra
