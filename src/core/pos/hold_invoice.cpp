/*
 * Puts a cart aside as a pending invoice and drives the hold button. holdKindOf and holdWordingOf
 * choose the stored note, the button label and the message from whether the cart has a table and
 * from the business type. HoldInvoiceService::hold works out the totals, then in one transaction
 * checks the cashier's open shift, either rewrites an earlier hold of the same order or inserts a
 * new invoice, replaces its items and marks the table occupied; after that it fills the kitchen
 * ticket. holdCart wraps hold, clears the cart only after a successful commit, and starts kitchen
 * printing, whose failure becomes a warning rather than an error.
 */
#include "hold_invoice.h"

#include "cart_notifier.h"
#include "core/errors/app_error.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "invoice_rows.h"
#include "pos_sale_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHold, "tallyra.hold", QtInfoMsg)

namespace ledgra {

namespace {
// The same text is the user's message and, with a prefix, the technical description.
AppError holdError(const QString& message) {
    return AppError(message, QStringLiteral("hold refused: ") + message);
}
}  // namespace

HoldKind holdKindOf(bool hasTable, BusinessType type) {
    // A table always decides the kind: even in a business that holds open accounts, a cart with a
    // table is a table order.
    if (hasTable) return HoldKind::tableOrder;
    return businessTypeInfo(type).holdsOpenAccounts ? HoldKind::openAccount : HoldKind::suspended;
}

HoldWording holdWordingOf(HoldKind kind) {
    switch (kind) {
    case HoldKind::tableOrder:
        return {QStringLiteral("طلب محفوظ"), QStringLiteral("حفظ الطلب"), QStringLiteral("تم حفظ طلب ")};
    case HoldKind::openAccount:
        return {QStringLiteral("حساب مفتوح"), QStringLiteral("حساب مفتوح"), QStringLiteral("تم حفظ الحساب المفتوح")};
    case HoldKind::suspended:
        break;
    }
    // suspended breaks out of the switch and reaches this default wording.
    return {QStringLiteral("فاتورة معلقة"), QStringLiteral("تعليق"), QStringLiteral("تم تعليق الفاتورة")};
}

HeldOrder HoldInvoiceService::hold(const CartState& cart, const PosSaleSettings& settings,
                                   const SaleContext& context) {
    // An empty cart is refused before any transaction starts.
    if (cart.items.empty()) throw holdError(QStringLiteral("السلة فارغة"));
    const PosSaleTotals totals = PosSaleService::calculateTotals(cart, settings);
    const HoldKind kind = holdKindOf(cart.tableId.has_value(), context.businessType);
    const HoldWording wording = holdWordingOf(kind);
    const bool restaurant = context.businessType == BusinessType::restaurant;

    HeldOrder out;
    m_db.transaction([&] {
        // Without a userId the shift check is made for user 0.
        if (!m_db.cashSessionsDao().hasOpenSessionForUser(context.userId.value_or(0)))
            throw holdError(QStringLiteral("يجب فتح وردية للكاشير الحالي قبل حفظ الطلب"));

        auto& invoices = m_db.invoicesDao();
        std::optional<Invoice> held;
        std::vector<InvoiceItem> previous;
        if (cart.pendingInvoiceId) {
            held = invoices.getById(*cart.pendingInvoiceId);
            if (!held || held->isDeleted) throw holdError(QStringLiteral("الفاتورة المعلقة غير موجودة"));
            // Paid meanwhile (a stale cart): holding it again would turn a sale back into an open order.
            if (held->status != QStringLiteral("pending"))
                throw holdError(
                    QStringLiteral("الفاتورة %1 لم تعد معلقة ولا يمكن حفظها مرة أخرى").arg(held->invoiceNumber));
            // Only restaurants read the previously stored items, which feed the kitchen delta so
            // an amended order prints only the lines that changed.
            if (restaurant) previous = invoices.getItems(held->id);
        }
        // On a first hold previous is empty, so every cart line goes to the kitchen; other
        // businesses leave kitchenItems empty.
        if (restaurant) out.kitchenItems = buildKitchenDeltaPrintItems(cart.items, previous);

        // A number is taken only the first time an order is held.
        if (cart.pendingInvoiceNumber) out.invoiceNumber = *cart.pendingInvoiceNumber;
        else if (held) out.invoiceNumber = held->invoiceNumber;
        else out.invoiceNumber = PosSaleService::reserveInvoiceNumber(m_db, settings);

        // Starting from the held row keeps its id, number and creation time; fillInvoiceFromCart
        // then overwrites every column that comes from the cart.
        Invoice row = held.value_or(Invoice{});
        fillInvoiceFromCart(row, cart, totals);
        row.invoiceNumber = out.invoiceNumber;
        // The current user takes the invoice; without one an amended hold keeps its earlier user
        // and a new hold gets 0.
        row.userId = context.userId ? *context.userId : (held ? held->userId : 0);
        row.paidAmount = 0;
        row.changeAmount = 0;
        row.paymentMethod = QStringLiteral("pending");
        row.status = QStringLiteral("pending");
        row.notes = wording.notes;
        if (held) {
            // Runs before the update with the cart's current table: an order moved to another
            // table frees the old one unless another pending invoice is still there.
            releaseTableLeftBehind(m_db, *held, cart.tableId);
            invoices.updateInvoice(row);  // same id, number and creation time
            // The old items are soft-deleted and all cart lines are inserted afresh below, so the
            // stored items always match the cart.
            invoices.softDeleteItems(row.id);
            out.invoiceId = row.id;
            out.amended = true;
        } else {
            auto companion = InvoicesCompanion::fromRecord(row);
            // id and createdAt are left unset for the database to fill in.
            companion.unset(&Invoice::id).unset(&Invoice::createdAt);
            out.invoiceId = invoices.insertInvoice(companion);
        }
        invoices.insertItems(invoiceItemRows(out.invoiceId, cart.items));
        if (cart.tableId) m_db.ordersDao().updateTableStatus(*cart.tableId, QStringLiteral("occupied"));
    });
    qCInfo(lcHold) << "held:" << out.invoiceNumber << "invoice" << out.invoiceId << (out.amended ? "(again)" : "");

    // With table "T1" and number "INV-000012" a table order reads prefix + "T1: INV-000012"; the
    // other kinds read prefix + ": INV-000012".
    out.message = wording.messagePrefix + (kind == HoldKind::tableOrder ? cart.tableName.value_or(QString()) : QString()) +
                  QStringLiteral(": ") + out.invoiceNumber;
    KitchenTicketData& ticket = out.kitchenTicket;
    ticket.businessName = settings.businessName;
    ticket.invoiceNumber = out.invoiceNumber;
    ticket.date = context.now;
    ticket.cashierName = context.userName;
    ticket.customerName = cart.customerName;
    ticket.customerPhone = cart.customerPhone;
    ticket.deliveryAddress = cart.deliveryAddress;
    ticket.tableName = cart.tableName;
    // An amended order's ticket gets a different title from a first hold's.
    ticket.title = out.amended ? QStringLiteral("تعديل طلب") : QStringLiteral("طلب مطبخ");
    return out;
}

QString kitchenPrintWarning(const PrintOutcome& printed) {
    return printed.ok ? QString() : QStringLiteral("تم حفظ الطلب، لكن تعذرت طباعة المطبخ: ") + printed.errorText;
}

HoldOutcome holdCart(AppDatabase& db, CartNotifier& cart, const SaleContext& context, KitchenPrinter& printer) {
    HoldOutcome outcome;
    const auto failure = failureOf(
        [&] {
            const PosSaleSettings settings = PosSaleService::loadSettings(db);
            outcome.held = HoldInvoiceService(db).hold(cart.state(), settings, context);
        },
        QStringLiteral("تعذر حفظ الحساب: "), "hold");
    // On failure the cart is left untouched and the outcome carries only the error kind and
    // message.
    if (failure) return {HoldOutcome::Kind::error, *failure, {}, {}, {}};
    // The cart is emptied only after the transaction has committed.
    cart.clearCart();
    outcome.message = outcome.held->message;
    // A printer that throws while starting is turned into an already finished failed print, so the
    // hold still counts as saved.
    try {
        outcome.printing =
            printer.printKitchenTicketsForItems(db, outcome.held->kitchenTicket, outcome.held->kitchenItems);
    } catch (const std::exception& e) {
        qCWarning(lcHold) << "kitchen printing could not start:" << e.what();
        outcome.printing = QtFuture::makeReadyFuture(PrintOutcome{false, userMessageOf(e)});
    }
    // Only a print that has already finished can be judged here; one still spooling leaves the
    // kind at success and is left for the caller to watch through printing.
    if (outcome.printing.isFinished()) {
        outcome.printWarning = kitchenPrintWarning(outcome.printing.result());
        if (!outcome.printWarning.isEmpty()) outcome.kind = HoldOutcome::Kind::warning;
    }
    return outcome;
}

}  // namespace ledgra
