#pragma once

#include "core/auth/auth_notifier.h"
#include "core/printing/print_progress.h"
#include "core/printing/printing_service.h"
#include "core/sales/invoice_details.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace ledgra {

// One stored invoice: header, customer box, items, totals, the reprint and
// whether the signed-in user may go on to refund it. Read once per id: the
// screen shows the invoice as it was when opened.
class InvoiceDetailsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY changed)
    Q_PROPERTY(ledgra::PrintProgress* printProgress READ printProgress WRITE setPrintProgress NOTIFY changed)
    Q_PROPERTY(qint64 invoiceId READ invoiceId WRITE setInvoiceId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString headerTone READ headerTone NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QVariantList customerRows READ customerRows NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QVariantList totalRows READ totalRows NOTIFY changed)
    Q_PROPERTY(bool canRefund READ canRefund NOTIFY changed)
    Q_PROPERTY(bool printing READ printing NOTIFY changed)
public:
    explicit InvoiceDetailsViewModel(QObject* parent = nullptr) : QObject(parent) {}

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    PrintProgress* printProgress() const { return m_progress; }
    void setPrintProgress(PrintProgress* progress);
    // Where reprints go; the application's printing service unless set.
    void setPrintingService(PrintingService* printing) { m_printing = printing; }

    qint64 invoiceId() const { return m_id; }
    void setInvoiceId(qint64 id);
    bool found() const { return m_details.has_value(); }
    // "تعذر فتح الفاتورة: …" when the invoice could not be read.
    QString errorText() const { return m_error; }
    QString number() const;
    // "مدفوعة • نقدي • 2025/03/07 09:05"
    QString summary() const;
    QString headerTone() const;
    QString totalText() const;
    QVariantList customerRows() const;  // {label, value}
    QVariantList items() const;         // {name, qtyText, totalText}
    QVariantList totalRows() const;     // {label, value, strong}
    // The refund button: a manager or administrator signed in, and an invoice that can be refunded.
    bool canRefund() const;
    bool printing() const { return m_busy; }

    Q_INVOKABLE void reload();
    // Sends the receipt, as stored and with today's shop details, to the
    // default paper and copies; `message` tells how it went.
    Q_INVOKABLE void reprint();

signals:
    void changed();
    // kind: "success" or "warning".
    void message(const QString& text, const QString& kind);

private:
    QPointer<AuthNotifier> m_auth;
    QPointer<PrintProgress> m_progress;
    PrintingService* m_printing = nullptr;
    qint64 m_id = 0;
    std::optional<InvoiceDetails> m_details;
    QString m_error;
    bool m_busy = false;
};

}  // namespace ledgra
