#pragma once

#include "core/database/tables/sales_tables.h"
#include "core/formatting/currency_utils.h"
#include "features/common/form_view_model.h"

namespace ledgra {

// The refund screen: look an invoice up by its exact number, show it, take a
// reason and refund it as a whole through RefundService (which checks who may).
class RefundViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString numberText READ numberText WRITE setNumberText NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText WRITE setReasonText NOTIFY changed)
    Q_PROPERTY(bool searched READ searched NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString numberLine READ numberLine NOTIFY changed)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    Q_PROPERTY(QString paymentLine READ paymentLine NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString blockedText READ blockedText NOTIFY changed)
    Q_PROPERTY(bool busy READ saving NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY changed)
    Q_PROPERTY(QString settlementText READ settlementText NOTIFY changed)
public:
    explicit RefundViewModel(QObject* parent = nullptr);

    QString numberText() const { return m_number; }
    void setNumberText(const QString& text);
    QString reasonText() const { return m_reason; }
    void setReasonText(const QString& text);
    bool searched() const { return m_searched; }
    bool found() const { return m_invoice.has_value(); }
    QString numberLine() const;   // "رقم الفاتورة: TLR-000001"
    QString totalLine() const;    // "الإجمالي: 97.50 ج.م"
    QString paymentLine() const;  // "طريقة الدفع: نقدي"
    QString statusLine() const;   // "الحالة: مدفوعة"
    // Why the shown invoice cannot be refunded (status or the user's role); empty when it can.
    QString blockedText() const;
    bool busy() const { return saving(); }
    bool canConfirm() const { return found() && !busy() && blockedText().isEmpty(); }
    // "لا توجد فاتورة بهذا الرقم" after a search that found nothing.
    QString notFoundText() const;
    // What confirming will give back, asked before the refund runs.
    QString settlementText() const;

    // Looks the number up exactly as typed (the newest invoice with it); a
    // failed look-up ends with `finished` false.
    Q_INVOKABLE void search();
    // Refunds the shown invoice: `finished` ("تم المرتجع بنجاح", or "حدث خطأ: …").
    Q_INVOKABLE void confirm();

signals:
    void changed();

private:
    QString m_number;
    QString m_reason;
    bool m_searched = false;
    std::optional<Invoice> m_invoice;
    QString m_currency = kDefaultCurrencySymbol;
    QString m_settlement;
};

}  // namespace ledgra
