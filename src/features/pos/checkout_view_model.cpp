/*
 * Drives the checkout dialog. It reads the live cart through `state()`, recomputes totals with
 * PosSaleService on each read, and turns them into the formatted texts and the `canPay` gate,
 * based on the payment fields the dialog edits. Every payment setter stores into `m_payment` and
 * emits `changed`, so each bound property is read again. `start` must run when the dialog opens,
 * to reset the payment and reload the settings. `pay` then posts through `checkout`, which hands
 * its print job to a KeptPrintJob; that job is printed on a later event-loop turn, and its outcome
 * is followed until it possibly emits `printWarning`.
 */
#include "checkout_view_model.h"

#include "cart_totals_rows.h"
#include "print_follow.h"
#include "till_keys.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/platform/app_environment.h"
#include "core/printing/printing_service.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcCheckout, "tallyra.checkout", QtInfoMsg)

namespace {
// Keeps the posted sale's print job for later instead of printing it.
class KeptPrintJob final : public ledgra::SalePrinter {
public:
    // Returns a ready default outcome, so `checkout` carries on as if printing had ended; the real
    // printer later gets the copy kept here.
    QFuture<ledgra::PrintOutcome> printSaleDocuments(ledgra::AppDatabase&, const ledgra::SalePrintJob& job) override {
        kept = job;
        return QtFuture::makeReadyFuture(ledgra::PrintOutcome{});
    }
    // Stays empty unless checkout asks to print; `pay` tests it, so a sale without a print job
    // starts no printing.
    std::optional<ledgra::SalePrintJob> kept;
};
}  // namespace

namespace ledgra {

namespace {
const QString kCash = QStringLiteral("cash");
const QString kCard = QStringLiteral("card");
const QString kWallet = QStringLiteral("wallet");
const QString kSplit = QStringLiteral("split");
const QString kCredit = QStringLiteral("credit");
// Sets where the date picker opens when no due date is chosen yet: today + 30 days.
constexpr int kDefaultDueDays = 30;
// Upper bound, inclusive, for `setDueDate` and `lastDueDate`.
constexpr int kLastDueDays = 3650;
}  // namespace

QVariantList CheckoutViewModel::methods() const {
    // Builds one row; the hint comes from the till key bound to the method's action, and the
    // accessible name joins label and hint so a screen reader also says the key.
    auto m = [](const QString& code, const QString& label, const QString& icon) {
        const QString hint = TillKeys::hint(TillKeys::methodAction(code));
        return QVariantMap{{QStringLiteral("code"), code},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), icon},
                           {QStringLiteral("hint"), hint},
                           {QStringLiteral("accessibleName"), label + QStringLiteral("، ") + hint}};
    };
    return {m(kCash, QStringLiteral("نقدا"), QStringLiteral("payments")),
            m(kCard, QStringLiteral("بطاقة"), QStringLiteral("credit_card")),
            m(kWallet, QStringLiteral("محفظة"), QStringLiteral("account_balance_wallet")),
            m(kSplit, QStringLiteral("مقسم"), QStringLiteral("call_split")),
            m(kCredit, QStringLiteral("آجل / تقسيط"), QStringLiteral("event_note"))};
}

void CheckoutViewModel::setMethod(const QString& method) {
    // Unknown codes are ignored; this matters because `canPay` treats any method other than cash,
    // split or credit like card and wallet.
    static const QStringList known{kCash, kCard, kWallet, kSplit, kCredit};
    // An unchanged value returns without emitting, so bound texts are not recomputed for nothing.
    if (m_payment.method == method || !known.contains(method)) return;
    m_payment.method = method;
    emit changed();
}

void CheckoutViewModel::setReceivedText(const QString& text) {
    if (m_payment.amountReceivedText == text) return;
    m_payment.amountReceivedText = text;
    emit changed();
}

void CheckoutViewModel::setReferenceText(const QString& text) {
    if (m_payment.referenceText == text) return;
    m_payment.referenceText = text;
    emit changed();
}

void CheckoutViewModel::setPaidNowText(const QString& text) {
    if (m_payment.amountPaidNowText == text) return;
    m_payment.amountPaidNowText = text;
    emit changed();
}

void CheckoutViewModel::setSplitParts(const QVariantList& parts) {
    setSplitParts(splitPartsFromVariant(parts));
}

// Has no equality check: it emits on every call, even with the same parts.
void CheckoutViewModel::setSplitParts(std::vector<SplitPart> parts) {
    m_payment.splitParts = std::move(parts);
    emit changed();
}

const CartState& CheckoutViewModel::state() const {
    // Lets callers read an empty cart when there is none; being static, the returned reference
    // outlives the call.
    static const CartState empty;
    return cart() ? cart()->state() : empty;
}

PosSaleTotals CheckoutViewModel::totals() const {
    // Nothing is cached, so every text getter runs a full calculation over the cart.
    return PosSaleService::calculateTotals(state(), m_settings);
}

QString CheckoutViewModel::money(std::int64_t cents) const {
    return CurrencyUtils::formatCents(cents, m_settings.decimalPlaces, m_settings.currencySymbol);
}

std::int64_t CheckoutViewModel::splitSum() const {
    std::int64_t sum = 0;
    // Sums the cents of each part; `canPay` and the remaining text compare this sum against the
    // total.
    for (const auto& part : m_payment.splitParts) sum += part.second;
    return sum;
}

std::int64_t CheckoutViewModel::received() const {
    return SalePostingService::parseTypedAmount(m_payment.amountReceivedText);
}

std::int64_t CheckoutViewModel::paidNow() const {
    return SalePostingService::parseTypedAmount(m_payment.amountPaidNowText);
}

QString CheckoutViewModel::subtotalText() const {
    return money(totals().subtotal);
}

QString CheckoutViewModel::discountText() const {
    const std::int64_t discount = totals().discount;
    // Shown as a negative amount, so a discount of 500 cents prints as money(-500); zero gives an
    // empty text and the row hides.
    return discount >= 1 ? money(-discount) : QString();
}

QString CheckoutViewModel::taxLabel() const {
    return CartTaxRow::of(m_settings, totals()).label;
}

QString CheckoutViewModel::taxText() const {
    // Tax shows only when CartTaxRow yields a label, so an empty label hides both the label and
    // the amount.
    return taxLabel().isEmpty() ? QString() : money(totals().tax);
}

QString CheckoutViewModel::totalText() const {
    return money(totals().total);
}

QString CheckoutViewModel::changeText() const {
    const std::int64_t total = totals().total;
    const std::int64_t amount = received();
    // Total 9,750 with 10,000 received gives 250 change; an amount equal to the total shows a zero
    // change; an empty or zero field shows nothing.
    return amount > 0 && amount >= total ? money(amount - total) : QString();
}

QString CheckoutViewModel::shortfallText() const {
    const std::int64_t total = totals().total;
    const std::int64_t amount = received();
    // Total 9,750 with 9,000 received shows 750 short; zero received shows nothing, so a cleared
    // field does not show the whole total as missing.
    return amount > 0 && amount < total ? money(total - amount) : QString();
}

QString CheckoutViewModel::splitButtonText() const {
    return m_payment.splitParts.empty() ? QStringLiteral("تقسيم المبلغ") : QStringLiteral("تعديل التقسيم");
}

QString CheckoutViewModel::splitPaidText() const {
    return money(splitSum());
}

QString CheckoutViewModel::splitRemainingText() const {
    // Clamped at zero, so an over-split shows 0 rather than a negative amount; `canPay` still
    // refuses it because it needs exact equality.
    return money(std::max<std::int64_t>(totals().total - splitSum(), 0));
}

bool CheckoutViewModel::customerMissing() const {
    return !state().customerId.has_value();
}

QString CheckoutViewModel::creditRemainingText() const {
    const std::int64_t total = totals().total;
    // Total 10,000 with 3,000 paid now leaves 7,000; the result is clamped to the range 0 … total.
    return money(clampCents(total - paidNow(), 0, total));
}

QDate CheckoutViewModel::today() const {
    // Every due-date bound is taken from AppEnvironment's clock, so they all agree on what today
    // is.
    return AppEnvironment::now().date();
}

QString CheckoutViewModel::dueDateButtonText() const {
    if (!m_payment.dueDate) return QStringLiteral("تحديد موعد سداد اختياري");
    return QStringLiteral("موعد السداد: ") + m_payment.dueDate->toString(QStringLiteral("yyyy-MM-dd"));
}

QDate CheckoutViewModel::dueDatePickerStart() const {
    // With no date chosen, the picker opens at today + 30 days.
    return m_payment.dueDate.value_or(today().addDays(kDefaultDueDays));
}

QDate CheckoutViewModel::firstDueDate() const {
    return today();
}

QDate CheckoutViewModel::lastDueDate() const {
    return today().addDays(kLastDueDays);
}

void CheckoutViewModel::setDueDate(const QDate& date) {
    // Both ends are inclusive: today and today + 3650 are accepted. Other dates are dropped
    // silently, without emitting.
    if (!date.isValid() || date < firstDueDate() || date > lastDueDate()) return;
    m_payment.dueDate = date;
    emit changed();
}

void CheckoutViewModel::clearDueDate() {
    // Emits even when no date was set.
    m_payment.dueDate.reset();
    emit changed();
}

bool CheckoutViewModel::canPay() const {
    // `saving` blocks a second posting while one runs; an empty cart can never be paid.
    if (saving() || state().isEmpty()) return false;
    const std::int64_t total = totals().total;
    const QString& method = m_payment.method;
    // Cash needs the parsed amount to cover the total; the prefilled exact total passes.
    if (method == kCash) return received() >= total;
    // Split must match the total to the cent; both more and less are refused.
    if (method == kSplit) return splitSum() == total;
    if (method == kCredit) {
        const std::int64_t paid = paidNow();
        // Credit needs a customer and a down payment in 0 … total; 0 means the whole sale goes on
        // credit.
        return !customerMissing() && paid >= 0 && paid <= total;
    }
    return true;  // card and wallet
}

QString CheckoutViewModel::payButtonText() const {
    return saving() ? QStringLiteral("جاري المعالجة...") : QStringLiteral("إتمام الدفع");
}

void CheckoutViewModel::start() {
    // Starts with cash selected and every other field empty. The settings are reset before the
    // read, so a failed read leaves defaults and not the previous checkout's values.
    m_payment = PaymentInput{kCash, {}, {}, {}, {}, std::nullopt};
    m_settings = PosSaleSettings{};
    QString error;
    if (AppDatabase* db = DatabaseProvider::current()) {
        // `failureOf` runs the read and returns a message on failure. Without a database, no read
        // happens and no error is set.
        const auto failure =
            failureOf([&] { m_settings = PosSaleService::loadSettings(*db); }, "reading the sale settings for checkout");
        error = failure.value_or(QString());
    }
    // Most customers hand the exact amount: Enter pays it, typing replaces it.
    // Always both decimals, whatever the shop shows, so the prefill is the
    // total to the cent and never reads as short.
    if (!state().isEmpty()) m_payment.amountReceivedText = CurrencyUtils::formatAmount(totals().total, 2);
    // Also clears any earlier error, since `error` stays empty when the read succeeds.
    setErrorText(error);
    // One emit after the whole reset, so every property is read again in its new state.
    emit changed();
}

void CheckoutViewModel::pay() {
    // Checks `canPay` again, because QML or a key can call `pay` whatever the button state is.
    if (!canPay() || !cart()) return;
    // A printer set by tests takes precedence over the app's printing service.
    SalePrinter* const receipts = m_printer ? m_printer : givenPrintingService();
    // Without a printer, nothing is posted.
    if (!requirePrinter(receipts != nullptr, "sale")) return;
    AppDatabase* db = beginSave();
    if (!db) return;

    const SaleContext context = saleContext();
    // Works on a copy, so dropping the due date below leaves the dialog's own fields untouched
    // when posting fails.
    PaymentInput payment = m_payment;
    if (payment.method != kCredit) payment.dueDate.reset();  // a date picked for credit belongs to credit only

    KeptPrintJob printLater;
    // Posts the sale; any print job is captured in `printLater` instead of printed.
    const CheckoutOutcome outcome = checkout(*db, *cart(), payment, context, printLater);
    if (outcome.kind == CheckoutOutcome::Kind::error) {
        // The payment fields stay as typed, so the cashier can correct them and pay again.
        fail(outcome.message);
        return;
    }
    // Kept for the print logs and `lastInvoiceNumber`; it is empty when the outcome carries no
    // sale.
    m_lastInvoice = outcome.sale ? outcome.sale->invoiceNumber : QString();
    succeed(outcome.message);
    // Printing is scheduled only after `succeed`, and the kept job is moved into the deferred
    // call.
    if (printLater.kept) startPrintingAfterClose(receipts, std::move(*printLater.kept));
}

void CheckoutViewModel::startPrintingAfterClose(SalePrinter* printer, SalePrintJob job) {
    // On the next turn, once the dialog has closed: the system print dialog
    // must not open over a checkout that is already done.
    QTimer::singleShot(0, this, [this, printer, job = std::move(job)] {
        // The database is looked up again when the timer fires, since it may have closed in the
        // meantime.
        AppDatabase* db = DatabaseProvider::current();
        if (!db) {
            qCWarning(lcCheckout) << "sale" << m_lastInvoice << "posted but the database closed before printing";
            // Built through `salePrintWarning`, like real print failures, so the cashier sees one
            // kind of warning.
            emit printWarning(salePrintWarning({false, QStringLiteral("أُغلقت قاعدة البيانات قبل الطباعة")}));
            return;
        }
        // Prints the kept job now, and follows the future until it ends.
        followPrinting(startSalePrinting(*db, *printer, job));
    });
}

void CheckoutViewModel::followPrinting(const QFuture<PrintOutcome>& printing) {
    // The namespace qualification is needed: an unqualified name inside this member would find the
    // member itself first and hide the free function.
    ledgra::followPrinting(this, printProgress(), printing, salePrintWarning, [this](const QString& warning) {
        qCWarning(lcCheckout) << "sale" << m_lastInvoice << "posted but printing failed";
        emit printWarning(warning);
    });
}

}  // namespace ledgra
