#pragma once

#include "core/printing/print_progress.h"
#include "core/printing/printing_service.h"
#include "core/sales/invoice_details.h"
#include "features/common/app_services.h"
#include "features/common/form_view_model.h"

#include <QPointer>
#include <QVariantList>

namespace ledgra {

// One stored invoice: header, customer box, items, totals, the reprint and
// whether the signed-in user may go on to refund it. Read once per id: the
// screen shows the invoice as it was when opened. A reprint ends with
// `finished` (a failure to print: false, "تعذر الطباعة: …").
class InvoiceDetailsViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::PrintProgress* printProgress READ printProgress WRITE setPrintProgress NOTIFY changed)
    // Where reprints go (Bootstrap.printingService).
    Q_PROPERTY(ledgra::PrintingServiceHandle* printingService READ printingService WRITE setPrintingService NOTIFY changed)
    Q_PROPERTY(qint64 invoiceId READ invoiceId WRITE setInvoiceId NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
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
    explicit InvoiceDetailsViewModel(QObject* parent = nullptr);

    PrintProgress* printProgress() const { return m_progress; }
    void setPrintProgress(PrintProgress* progress);
    PrintingServiceHandle* printingService() const { return m_printingService; }
    void setPrintingService(PrintingServiceHandle* printing);
    // Tests hand a printing service of their own.
    void setPrinter(PrintingService* printing) { m_printer = printing; }

    qint64 invoiceId() const { return m_id; }
    void setInvoiceId(qint64 id);
    // errorText: "حدث خطأ: …" when the invoice could not be read.
    bool found() const { return m_details.has_value(); }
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
    // default paper and copies; `finished` tells how it went.
    Q_INVOKABLE void reprint();

signals:
    void changed();

private:
    PrintingService* printer() const;

    QPointer<PrintProgress> m_progress;
    QPointer<PrintingServiceHandle> m_printingService;
    PrintingService* m_printer = nullptr;
    qint64 m_id = 0;
    std::optional<InvoiceDetails> m_details;
    bool m_busy = false;
};

}  // namespace ledgra
