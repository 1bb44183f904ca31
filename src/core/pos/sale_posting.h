#pragma once

#include "cart_state.h"
#include "core/auth/user_role.h"
#include "core/business/business_type.h"
#include "core/database/app_database.h"
#include "core/printing/sale_printer.h"
#include "pos_sale_service.h"

#include <QDate>

namespace ledgra {

// What the checkout dialog collected.
struct PaymentInput {
    QString method;                                            // cash, card, wallet, split, credit
    QString amountReceivedText;                                // cash
    QString referenceText;                                     // card, wallet
    QString amountPaidNowText;                                 // credit
    std::vector<std::pair<QString, std::int64_t>> splitParts;  // method code, cents
    std::optional<QDate> dueDate;                              // credit
};

struct PaymentAmounts {
    std::int64_t paid = 0;
    std::int64_t owed = 0;
    std::int64_t change = 0;
    QString status;         // paid or credit
    std::int64_t cash = 0;  // what of the total stays in the drawer as cash
    bool operator==(const PaymentAmounts&) const = default;
};

// The signed-in user and shop the sale is made for.
struct SaleContext {
    std::optional<std::int64_t> userId;
    std::optional<QString> userName;
    BusinessType businessType = BusinessType::retail;
    QDateTime now;  // receipt time
};

struct PostedSale {
    std::int64_t invoiceId = 0;
    QString invoiceNumber;
    PaymentAmounts amounts;
    SalePrintJob printJob;
};

// Turns the cart into an invoice. Every write of one sale — number,
// invoice, items, stock, table, customer balance, audit entry — commits
// together or not at all.
class SalePostingService {
public:
    explicit SalePostingService(AppDatabase& db) : m_db(db) {}

    // Throws AppError with the Arabic reason; nothing is written then.
    PostedSale completeSale(const CartState& cart, const PosSaleSettings& settings, const PaymentInput& payment,
                            const SaleContext& context);

    static PaymentAmounts computeAmounts(const QString& method, std::int64_t total, const PaymentInput& payment);
    static std::optional<QString> paymentNotes(const PaymentInput& payment, const PaymentAmounts& amounts,
                                               const PosSaleSettings& settings);
    static ReceiptData buildReceiptData(const CartState& cart, const std::optional<QString>& cashierName,
                                        std::int64_t change, const QDateTime& date, const QString& invoiceNumber,
                                        std::int64_t paid, const QString& paymentMethod,
                                        const PosSaleSettings& settings, const PosSaleTotals& totals);
    // Typed amounts: "," reads as "."; unreadable, non-finite or out-of-range is 0.
    static std::int64_t parseTypedAmount(const QString& text);

    void validateStock(const CartState& cart);
    void moveStock(const CartState& cart);

private:
    // The role of the signed-in user as stored now; none for no or an inactive user.
    std::optional<UserRole> signedInRole(const SaleContext& context);
    void checkVariantStock(std::int64_t variantId, std::int64_t required, const QString& name);

    AppDatabase& m_db;
};

// What the cashier sees after pressing pay.
struct CheckoutOutcome {
    enum class Kind { success, warning, error };
    Kind kind = Kind::success;
    QString message;       // green on success, red on error
    QString printWarning;  // orange, when the sale posted but printing failed (once `printing` is over)
    std::optional<PostedSale> sale;
    QFuture<PrintOutcome> printing = {};  // the receipt and tickets, still spooling when the checkout returns
};

// The cashier's warning for a sale whose printing failed; empty when it went well.
QString salePrintWarning(const PrintOutcome& printed);

// Starts printing a posted sale; a printer that cannot even start gives a
// failed outcome, never an exception: the sale is already stored.
QFuture<PrintOutcome> startSalePrinting(AppDatabase& db, SalePrinter& printer, const SalePrintJob& job);

// The pay button: posts, empties the cart after the commit, then prints.
// A failure before the commit leaves the cart exactly as it was.
CheckoutOutcome checkout(AppDatabase& db, class CartNotifier& cart, const PaymentInput& payment,
                         const SaleContext& context, SalePrinter& printer);

}  // namespace ledgra
