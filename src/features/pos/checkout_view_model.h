#pragma once

#include "cart_action_view_model.h"
#include "split_payment_model.h"

#include <QDate>

namespace ledgra {

// The checkout dialog: the live cart's totals, the five payment methods and
// what each needs, when the pay button may be pressed, and the posting. It
// lives as long as the cart panel, so the outcome of printing, which arrives
// after the dialog has closed, still reaches the cashier; `start` begins a
// fresh checkout each time the dialog opens. Paying ends with `finished`.
class CheckoutViewModel : public CartActionViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList methods READ methods CONSTANT)
    Q_PROPERTY(QString method READ method WRITE setMethod NOTIFY changed)
    Q_PROPERTY(QString receivedText READ receivedText WRITE setReceivedText NOTIFY changed)
    Q_PROPERTY(QString referenceText READ referenceText WRITE setReferenceText NOTIFY changed)
    Q_PROPERTY(QString paidNowText READ paidNowText WRITE setPaidNowText NOTIFY changed)
    Q_PROPERTY(QVariantList splitParts READ splitPartsVariant WRITE setSplitParts NOTIFY changed)
    Q_PROPERTY(bool processing READ saving NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(qint64 totalCents READ totalCents NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString discountText READ discountText NOTIFY changed)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY changed)
    Q_PROPERTY(QString taxText READ taxText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString changeText READ changeText NOTIFY changed)
    Q_PROPERTY(QString shortfallText READ shortfallText NOTIFY changed)
    Q_PROPERTY(QString splitButtonText READ splitButtonText NOTIFY changed)
    Q_PROPERTY(QString splitPaidText READ splitPaidText NOTIFY changed)
    Q_PROPERTY(QString splitRemainingText READ splitRemainingText NOTIFY changed)
    Q_PROPERTY(bool customerMissing READ customerMissing NOTIFY changed)
    Q_PROPERTY(QString creditRemainingText READ creditRemainingText NOTIFY changed)
    Q_PROPERTY(QString dueDateButtonText READ dueDateButtonText NOTIFY changed)
    Q_PROPERTY(QDate dueDatePickerStart READ dueDatePickerStart NOTIFY changed)
    Q_PROPERTY(QDate firstDueDate READ firstDueDate NOTIFY changed)
    Q_PROPERTY(QDate lastDueDate READ lastDueDate NOTIFY changed)
    Q_PROPERTY(bool canPay READ canPay NOTIFY changed)
    Q_PROPERTY(QString payButtonText READ payButtonText NOTIFY changed)
    Q_PROPERTY(QString lastInvoiceNumber READ lastInvoiceNumber NOTIFY changed)
public:
    explicit CheckoutViewModel(QObject* parent = nullptr) : CartActionViewModel(parent) {}

    // Tests hand a printer of their own.
    void setPrinter(SalePrinter* printer) { m_printer = printer; }

    // One row per method: code, label, icon, the key's hint ("F5") and the
    // accessible name, which says the key too.
    QVariantList methods() const;
    QString method() const { return m_payment.method; }
    void setMethod(const QString& method);
    QString receivedText() const { return m_payment.amountReceivedText; }
    void setReceivedText(const QString& text);
    // Card and wallet share one reference.
    QString referenceText() const { return m_payment.referenceText; }
    void setReferenceText(const QString& text);
    QString paidNowText() const { return m_payment.amountPaidNowText; }
    void setPaidNowText(const QString& text);
    QVariantList splitPartsVariant() const { return splitPartsToVariant(m_payment.splitParts); }
    void setSplitParts(const QVariantList& parts);
    void setSplitParts(std::vector<SplitPart> parts);
    bool processing() const { return saving(); }

    QString currencySymbol() const { return m_settings.currencySymbol; }
    qint64 totalCents() const { return totals().total; }
    QString subtotalText() const;
    // "-5.00 ج.م" when the discount is at least 0.01, else empty.
    QString discountText() const;
    QString taxLabel() const;
    QString taxText() const;
    QString totalText() const;
    // Cash notices: the change when the amount covers the total, the shortfall when not; empty when hidden.
    QString changeText() const;
    QString shortfallText() const;
    QString splitButtonText() const;
    QString splitPaidText() const;
    QString splitRemainingText() const;
    bool customerMissing() const;
    QString creditRemainingText() const;
    QString dueDateButtonText() const;
    QDate dueDatePickerStart() const;
    QDate firstDueDate() const;
    QDate lastDueDate() const;
    bool canPay() const;
    QString payButtonText() const;
    QString lastInvoiceNumber() const { return m_lastInvoice; }

    // A fresh checkout: cash selected with the total as the amount received,
    // every other field empty, the settings read once.
    Q_INVOKABLE void start();
    // A date outside today … today + 3650 days is ignored.
    Q_INVOKABLE void setDueDate(const QDate& date);
    Q_INVOKABLE void clearDueDate();
    // Posts the sale: `finished` (on success the dialog closes; on failure
    // the values stay), later `printWarning` when printing fails.
    Q_INVOKABLE void pay();

private:
    const CartState& state() const;
    PosSaleTotals totals() const;
    QString money(std::int64_t cents) const;
    std::int64_t splitSum() const;
    std::int64_t received() const;
    std::int64_t paidNow() const;
    QDate today() const;
    void followPrinting(const QFuture<PrintOutcome>& printing);
    void startPrintingAfterClose(SalePrinter* printer, SalePrintJob job);

    SalePrinter* m_printer = nullptr;
    PosSaleSettings m_settings;
    PaymentInput m_payment{QStringLiteral("cash"), {}, {}, {}, {}, std::nullopt};
    QString m_lastInvoice;
};

}  // namespace ledgra
