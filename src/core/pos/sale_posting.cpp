/*
 * Posts a point-of-sale cart as an invoice and reports the result to the cashier. completeSale
 * first checks the lines, totals and payment without touching the database. Then, inside one
 * transaction, it re-checks discounts, the cashier's open shift and stock, writes a new invoice or
 * overwrites a held one with its items, moves stock, frees the table, books any debt on the
 * customer and writes audit entries. Receipt and kitchen print data are built only after the
 * commit. checkout wraps this for the pay button: it loads settings, clears the cart only on
 * success and starts printing, reporting a print failure as a warning rather than an error.
 */
#include "sale_posting.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/money_math.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "core/sales/payment_method_labels.h"
#include "core/settings/settings_dao.h"
#include "cart_notifier.h"
#include "discount_authority.h"
#include "invoice_rows.h"
#include "stock_movement.h"

#include <QLoggingCategory>

// Posted sales and printing start failures are logged under this category, at info level and above
// by default.
Q_LOGGING_CATEGORY(lcSale, "tallyra.sale", QtInfoMsg)

namespace ledgra {

namespace {
// Builds the refusal thrown by every check below: the message once bare and once prefixed with
// "sale refused: ".
AppError saleError(const QString& message) {
    return AppError(message, QStringLiteral("sale refused: ") + message);
}
}  // namespace

// Read from the database on each sale rather than taken from the context, so a role changed since
// sign-in takes effect.
std::optional<UserRole> SalePostingService::signedInRole(const SaleContext& context) {
    // Inactive or removed: no rights beyond a cashier's.
    return storedRole(m_db, context.userId);
}

std::int64_t SalePostingService::parseTypedAmount(const QString& text) {
    return CurrencyUtils::parseAmount(text);
}

// Derives what the invoice records as paid, owed, change and drawer cash from the method and the
// total. The status starts as paid and becomes credit only when something is left owing.
PaymentAmounts SalePostingService::computeAmounts(const QString& method, std::int64_t total,
                                                  const PaymentInput& payment) {
    PaymentAmounts a;
    a.status = QStringLiteral("paid");
    if (method == QStringLiteral("cash")) {
        // Cash: 2000 received against a 1250 total gives paid 2000, change 750 and cash 1250,
        // since the change leaves the drawer again. Less than the total gives change 0, and
        // completeSale refuses that sale.
        a.paid = parseTypedAmount(payment.amountReceivedText);
        a.change = std::max<std::int64_t>(a.paid - total, 0);
        a.cash = std::min(a.paid, total);
    } else if (method == QStringLiteral("credit")) {
        // What is paid now on a credit sale is paid in cash at the till.
        a.paid = clampCents(parseTypedAmount(payment.amountPaidNowText), 0, total);
        // Credit: 300 paid now on a 1000 total leaves 700 owed and status credit. A typed 1500 is
        // clamped to 1000, which leaves nothing owed and status paid.
        a.owed = clampCents(total - a.paid, 0, total);
        if (a.owed >= 1) a.status = QStringLiteral("credit");
        a.cash = a.paid;
    } else {
        // Card, wallet and split count as paying the full total, and cash stays 0 apart from a
        // split's cash parts. An unknown method also lands here, and completeSale refuses it right
        // after.
        a.paid = total;
        // Split: each cash part is clamped to 0..total, and so is the running sum. Cash 400 plus
        // card 600 on a 1000 total puts 400 in the drawer.
        if (method == QStringLiteral("split"))
            for (const auto& [code, cents] : payment.splitParts)
                if (code == QStringLiteral("cash")) a.cash = clampCents(a.cash + clampCents(cents, 0, total), 0, total);
    }
    return a;
}

// Builds the invoice note. A split lists each part's label and amount, credit gives the paid and
// remaining amounts plus any due date, and card or wallet gives the reference. Cash and a blank
// reference give no note.
std::optional<QString> SalePostingService::paymentNotes(const PaymentInput& payment, const PaymentAmounts& amounts,
                                                        const PosSaleSettings& settings) {
    auto money = [&](std::int64_t cents) {
        return CurrencyUtils::formatCents(cents, settings.decimalPlaces, settings.currencySymbol);
    };
    const QString& method = payment.method;
    if (method == QStringLiteral("split")) {
        if (payment.splitParts.empty()) return QStringLiteral("دفع مقسم");
        QStringList parts;
        for (const auto& [code, cents] : payment.splitParts)
            parts << paymentMethodLabel(code, PaymentLabelUse::saleNotes) + u' ' + money(cents);
        return QStringLiteral("دفع مقسم: ") + parts.join(QStringLiteral(" + "));
    }
    if (method == QStringLiteral("credit")) {
        QString notes = QStringLiteral("بيع آجل - المدفوع: ") + money(amounts.paid) + QStringLiteral(" - المتبقي: ") +
                        money(amounts.owed);
        if (payment.dueDate)
            notes += QStringLiteral(" - موعد السداد: ") + payment.dueDate->toString(QStringLiteral("yyyy-MM-dd"));
        return notes;
    }
    // Only card and wallet keep a reference, trimmed first, so whitespace alone counts as none.
    if ((method == QStringLiteral("card") || method == QStringLiteral("wallet")) &&
        !payment.referenceText.trimmed().isEmpty())
        return QStringLiteral("مرجع الدفع: ") + payment.referenceText.trimmed();
    return std::nullopt;
}

// ------------------------------------------------------------------ stock

void SalePostingService::checkVariantStock(std::int64_t variantId, std::int64_t required, const QString& name) {
    auto& products = m_db.productsDao();
    // Refuses a variant that cannot cover `required` pieces. A missing variant is not checked, and
    // one with its own stock is compared directly. One drawing on its product needs required ×
    // stockMultiplier of the product's stock, so 2 pieces at multiplier 6 need 12. A missing or
    // untracked product passes.
    const auto variant = products.variantStockStateOf(variantId);
    if (!variant) return;
    if (!variant->deductFromProductStock) {
        if (variant->stockQty >= required) return;
    } else {
        const auto product = products.stockStateOf(variant->productId);
        if (!product || !product->trackStock || product->stockQty >= checkedProduct(required, variant->stockMultiplier))
            return;
    }
    throw saleError(QStringLiteral("المخزون غير كاف للصنف: ") + name);
}

// Checks every line the way moveLineStock takes stock, with offer components needing line qty ×
// component qty. Some lines are not checked: a component product with variants, an untracked or
// missing product, and a line with no variant and a productId below 1.
void SalePostingService::validateStock(const CartState& cart) {
    auto& products = m_db.productsDao();
    for (const auto& line : cart.items) {
        if (!line.bundleComponents.empty()) {
            for (const auto& c : line.bundleComponents) {
                const std::int64_t required = checkedProduct(line.qty, c.qty);
                if (c.variantId) {
                    checkVariantStock(*c.variantId, required, c.name);
                    continue;
                }
                const auto p = products.stockStateOf(c.productId);
                if (p && p->trackStock && !p->hasVariants && p->stockQty < required)
                    throw saleError(QStringLiteral("المخزون غير كاف لمكون العرض: ") + c.name);
            }
        } else if (line.variantId) {
            checkVariantStock(*line.variantId, line.qty, line.name);
        } else if (line.productId >= 1) {
            const auto p = products.stockStateOf(line.productId);
            if (p && p->trackStock && !p->hasVariants && p->stockQty < line.qty)
                throw saleError(QStringLiteral("المخزون غير كاف للصنف: ") + line.name);
        }
    }
}

// Takes each line's quantities with sign -1, the same rule a refund applies with +1.
void SalePostingService::moveStock(const CartState& cart) {
    auto& products = m_db.productsDao();
    for (const auto& line : cart.items)
        moveLineStock(products, {line.productId, line.variantId, line.bundleComponents, line.qty}, -1);
}

// ---------------------------------------------------------------- posting

PostedSale SalePostingService::completeSale(const CartState& cart, const PosSaleSettings& settings,
                                            const PaymentInput& payment, const SaleContext& context) {
    // Everything before the transaction reads only the arguments, so a refusal here writes
    // nothing.
    if (cart.items.empty()) throw saleError(QStringLiteral("السلة فارغة"));
    // Every line within the business ceilings, and their sum within 64 bits:
    // the cart's own sums only saturate, a stored one must be exact.
    std::int64_t subtotal = 0;
    for (const auto& line : cart.items) {
        if (line.qty < 1 || line.qty > limits::kMaxQuantity)
            throw saleError(QStringLiteral("الكمية غير مقبولة للصنف: ") + line.name);
        if (line.unitPrice < 0 || line.unitPrice > limits::kMaxAmountCents)
            throw saleError(QStringLiteral("السعر غير مقبول للصنف: ") + line.name);
        subtotal = checkedSum(subtotal, checkedProduct(line.unitPrice, line.qty));  // throws instead of wrapping
    }
    // Debug builds stop if this exact sum differs from the cart's own subtotal; release builds
    // skip the check.
    Q_ASSERT(subtotal == cart.subtotal());
    if (settings.requireCustomerOnSale && !cart.customerId)
        throw saleError(QStringLiteral("يجب اختيار عميل قبل البيع"));
    const PosSaleTotals totals = PosSaleService::calculateTotals(cart, settings);
    // Payment is measured against totals.total, which includes discounts and tax, not against the
    // line subtotal.
    const PaymentAmounts amounts = computeAmounts(payment.method, totals.total, payment);
    static const QStringList methods{"cash", "card", "wallet", "split", "credit"};
    if (!methods.contains(payment.method)) throw saleError(QStringLiteral("طريقة الدفع غير معروفة: ") + payment.method);
    if (payment.method == QStringLiteral("cash") && amounts.paid < totals.total)
        throw saleError(QStringLiteral("المبلغ غير كاف"));
    // Split parts must each be non-negative and add up to the total exactly. 400 + 600 on 1000
    // passes, while 400 + 599 is refused.
    if (payment.method == QStringLiteral("split")) {
        std::int64_t sum = 0;
        for (const auto& part : payment.splitParts) {
            if (part.second < 0) throw saleError(QStringLiteral("لا يمكن أن يكون جزء من الدفع سالبًا"));
            sum = checkedSum(sum, part.second);
        }
        if (sum != totals.total) throw saleError(QStringLiteral("مجموع أجزاء الدفع المقسم لا يساوي الإجمالي"));
    }
    // A debt must belong to someone, whatever the screen allowed.
    if (amounts.owed > 0 && !cart.customerId) throw saleError(QStringLiteral("يجب اختيار عميل قبل البيع"));
    // Prepared before the transaction, since the note depends only on the inputs.
    const std::optional<QString> notes = paymentNotes(payment, amounts, settings);

    PostedSale posted;
    posted.amounts = amounts;
    std::optional<std::vector<InvoiceItem>> heldItems;
    // Every write below belongs to this one transaction. A throw anywhere inside it, including
    // from the checks, leaves none of them stored.
    m_db.transaction([&] {
        // The checks read inside the transaction that writes: they see exactly
        // the rows the sale changes, and the reads share its one lock.
        // Discounts are re-checked here, against who is signed in now and the
        // approvals the cart carries, whatever path put them on the cart.
        DiscountAuthority::enforceCart(cart, signedInRole(context), settings);
        // The shift check uses the context's user id; with no user it asks about id 0.
        if (!m_db.cashSessionsDao().hasOpenSessionForUser(context.userId.value_or(0)))
            throw saleError(QStringLiteral("يجب فتح وردية للكاشير الحالي قبل إتمام البيع"));
        // With negative stock allowed, the check is skipped and stock is moved regardless.
        if (!settings.allowNegativeStock) validateStock(cart);

        auto& invoices = m_db.invoicesDao();
        std::optional<Invoice> held;
        // Resuming a held invoice reuses its row, while a new sale reserves the next number
        // through the settings.
        if (cart.pendingInvoiceId) {
            held = invoices.getById(*cart.pendingInvoiceId);
            if (!held || held->isDeleted) throw saleError(QStringLiteral("الفاتورة المعلقة غير موجودة"));
            // A held invoice completed elsewhere (paid, refunded) must not be overwritten.
            if (held->status != QStringLiteral("pending"))
                throw saleError(
                    QStringLiteral("الفاتورة %1 لم تعد معلقة ولا يمكن إتمامها مرة أخرى").arg(held->invoiceNumber));
            // The number the cart carries takes precedence over the stored one.
            posted.invoiceNumber = cart.pendingInvoiceNumber.value_or(held->invoiceNumber);
        } else {
            posted.invoiceNumber = PosSaleService::reserveInvoiceNumber(m_db, settings);
        }

        // Starting from the held row keeps its id and creation time; a new sale starts from an
        // empty Invoice.
        Invoice row = held.value_or(Invoice{});
        fillInvoiceFromCart(row, cart, totals);
        row.invoiceNumber = posted.invoiceNumber;
        // The signed-in user owns the sale. Without one, a held invoice keeps its user and a new
        // one gets 0.
        row.userId = context.userId ? *context.userId : (held ? held->userId : 0);
        row.paidAmount = amounts.paid;
        row.changeAmount = amounts.change;
        row.cashAmount = amounts.cash;
        row.paymentMethod = payment.method;
        row.status = amounts.status;
        row.notes = notes;
        // Order matters here. The kitchen's items are read before softDeleteItems hides them, and
        // the old items go before insertItems adds the cart's lines, so the invoice ends up with
        // only the new lines.
        if (held) {
            // What the kitchen already has, read before the sale's lines replace it.
            if (context.businessType == BusinessType::restaurant) heldItems = invoices.getItems(row.id);
            // Gets the held invoice as it was stored, together with the cart's current table,
            // before the row is overwritten.
            releaseTableLeftBehind(m_db, *held, cart.tableId);
            invoices.updateInvoice(row);  // same id, number and creation time
            invoices.softDeleteItems(row.id);
            posted.invoiceId = row.id;
        } else {
            // Inserted with id and createdAt left out of the row. The returned id is then used for
            // the items and the audit entries.
            posted.invoiceId =
                invoices.insertInvoice(InvoicesCompanion::fromRecordWithout(row, &Invoice::id, &Invoice::createdAt));
        }

        invoices.insertItems(invoiceItemRows(posted.invoiceId, cart.items));

        // Stock moves inside the same transaction as the check, so the quantities checked are the
        // ones taken.
        moveStock(cart);
        // The sale's table, if any, becomes available once the order is paid.
        if (cart.tableId) m_db.ordersDao().updateTableStatus(*cart.tableId, QStringLiteral("available"));
        // Only the owed part becomes customer debt, and the earlier check guarantees a customer
        // whenever owed is above zero.
        if (amounts.owed > 0 && cart.customerId) m_db.customersDao().adjustBalance(*cart.customerId, amounts.owed);
        m_db.auditLogDao().log(audit::saleCompleted, QStringLiteral("invoice"), posted.invoiceId, posted.invoiceNumber,
                               context.userId);
        // Who let each discount above the cashier's limit through.
        auto logApproval = [&](const std::optional<DiscountApproval>& approval, const QString& what, std::int64_t cents) {
            if (!approval) return;
            const QString details = QStringLiteral("%1: خصم %2 على %3")
                                        .arg(posted.invoiceNumber, CurrencyUtils::formatCents(cents), what);
            m_db.auditLogDao().log(audit::discountApproved, QStringLiteral("invoice"), posted.invoiceId,
                                   audit::withApprover(m_db, details, approval->approverId()), context.userId);
        };
        for (const auto& line : cart.items) logApproval(line.discountApproval, line.name, line.discount);
        logApproval(cart.cartDiscountApproval, QStringLiteral("الفاتورة"), cart.cartDiscount());
    });
    // Reached only when the transaction returned without throwing.
    qCInfo(lcSale) << "sale posted:" << posted.invoiceNumber << "invoice" << posted.invoiceId;

    // Built from the cart and the computed amounts, not re-read from the stored invoice.
    posted.printJob.receipt = buildReceiptData(cart, context.userName, amounts.change, context.now,
                                               posted.invoiceNumber, amounts.paid, payment.method, settings, totals);
    // A resumed held order sends the kitchen only what changed since its last hold.
    if (context.businessType == BusinessType::restaurant) {
        // kitchenHeldItems stays empty for a new sale, and for a held invoice outside a
        // restaurant.
        posted.printJob.kitchenLines = cart.items;
        posted.printJob.kitchenHeldItems = std::move(heldItems);
    }
    return posted;
}

// Starts from the shop's receipt header in the settings and fills in the sale's fields. Tax shows
// only when enabled and above zero, and a barcode is always requested.
ReceiptData SalePostingService::buildReceiptData(const CartState& cart, const std::optional<QString>& cashierName,
                                                 std::int64_t change, const QDateTime& date,
                                                 const QString& invoiceNumber, std::int64_t paid,
                                                 const QString& paymentMethod, const PosSaleSettings& settings,
                                                 const PosSaleTotals& totals) {
    ReceiptData r = settings.receiptWithShop();
    r.invoiceNumber = invoiceNumber;
    r.date = date;
    r.cashierName = cashierName;
    r.customerName = cart.customerName;
    r.customerPhone = cart.customerPhone;
    r.deliveryAddress = cart.deliveryAddress;
    r.tableName = cart.tableName;
    for (const auto& line : cart.items)
        r.items.push_back({line.nameWithNotes(), line.qty, line.unitPrice, line.lineTotal()});
    r.subtotal = totals.subtotal;
    r.discount = totals.discount;
    r.tax = totals.tax;
    r.total = totals.total;
    r.paymentMethod = paymentMethod;
    r.paidAmount = paid;
    r.changeAmount = change;
    r.showTax = settings.taxEnabled && totals.tax > 0;
    r.showBarcode = true;
    return r;
}

// Any exception from loading settings or posting becomes an error outcome carrying the text
// failureOf returns, and the cart stays untouched.
CheckoutOutcome checkout(AppDatabase& db, CartNotifier& cart, const PaymentInput& payment, const SaleContext& context,
                         SalePrinter& printer) {
    CheckoutOutcome outcome;
    // The cashier reads Arabic only; SQLite's text and the SQL go to the log.
    const auto failure = failureOf(
        [&] {
            const PosSaleSettings settings = PosSaleService::loadSettings(db);
            outcome.sale = SalePostingService(db).completeSale(cart.state(), settings, payment, context);
        },
        "sale");
    if (failure) return {CheckoutOutcome::Kind::error, *failure, {}, {}};
    // The cart is cleared only after the commit. Printing starts later still, so a print failure
    // never undoes the sale.
    cart.clearCart();
    outcome.message = QStringLiteral("تم إتمام البيع بنجاح - رقم الفاتورة: ") + outcome.sale->invoiceNumber;
    // Printing goes on in the background; its outcome is known here only when it is already over.
    outcome.printing = startSalePrinting(db, printer, outcome.sale->printJob);
    // A finished future here comes from a printer that completed at once, or from
    // startSalePrinting's ready failure. Otherwise printWarning stays empty, kind stays success,
    // and the caller reads `printing` later.
    if (outcome.printing.isFinished()) {
        outcome.printWarning = salePrintWarning(outcome.printing.result());
        if (!outcome.printWarning.isEmpty()) outcome.kind = CheckoutOutcome::Kind::warning;
    }
    return outcome;
}

// Turns an exception thrown while starting into a logged warning and a ready future holding a
// failed outcome.
QFuture<PrintOutcome> startSalePrinting(AppDatabase& db, SalePrinter& printer, const SalePrintJob& job) {
    try {
        return printer.printSaleDocuments(db, job);
    } catch (const std::exception& e) {
        qCWarning(lcSale) << "printing could not start:" << e.what();
        return QtFuture::makeReadyFuture(PrintOutcome{false, userMessageOf(e)});
    }
}

// An empty string means there is nothing to show; a failure gets the cashier's prefix plus the
// printer's error text.
QString salePrintWarning(const PrintOutcome& printed) {
    return printed.ok ? QString() : QStringLiteral("تم البيع، لكن تعذرت الطباعة: ") + printed.errorText;
}

}  // namespace ledgra
