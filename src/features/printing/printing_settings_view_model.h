#pragma once

#include "core/business/business_type.h"
#include "core/database/app_database.h"
#include "core/printing/print_routing.h"
#include "core/printing/receipt_document.h"
#include "features/common/app_services.h"
#include "features/common/form_view_model.h"
#include "printer_profile_form.h"

#include <QImage>
#include <QTimer>
#include <QVariantList>

namespace ledgra {

class PrintProgress;

// The printing settings screen: when receipts and kitchen tickets print, the
// paper and copies, the receipt's look with a preview painted by the receipt
// layout itself, the printers (from the system's queues or typed), which
// receive the receipt and, in a restaurant, each category's kitchen tickets.
// Everything is edited in memory and written at once, in one transaction,
// by `save`.
class PrintingSettingsViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Bootstrap.businessTypeName: a restaurant has the kitchen's switch and routes.
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY changed)
    // Bootstrap.printingService: the test print.
    Q_PROPERTY(ledgra::PrintingServiceHandle* printingService READ printingService WRITE setPrintingService NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool hasKitchen READ hasKitchen NOTIFY changed)

    // Typed texts are read back only when loaded (textsLoaded), never while typing.

    // When to print; paper and copies.
    Q_PROPERTY(bool autoPrintReceipt READ autoPrintReceipt WRITE setAutoPrintReceipt NOTIFY changed)
    Q_PROPERTY(bool kitchenPrintEnabled READ kitchenPrintEnabled WRITE setKitchenPrintEnabled NOTIFY changed)
    Q_PROPERTY(bool fallbackSystemPrint READ fallbackSystemPrint WRITE setFallbackSystemPrint NOTIFY changed)
    Q_PROPERTY(QString defaultPaperSize READ defaultPaperSize WRITE setDefaultPaperSize NOTIFY changed)
    Q_PROPERTY(QVariantList paperChoices READ paperChoices CONSTANT)
    Q_PROPERTY(QString printCopies READ printCopies WRITE setPrintCopies NOTIFY textsLoaded)
    Q_PROPERTY(QString printCopiesError READ printCopiesError NOTIFY changed)

    // The receipt's texts and look.
    Q_PROPERTY(QString headerText READ headerText WRITE setHeaderText NOTIFY textsLoaded)
    Q_PROPERTY(QString paymentInfo READ paymentInfo WRITE setPaymentInfo NOTIFY textsLoaded)
    Q_PROPERTY(QString footerText READ footerText WRITE setFooterText NOTIFY textsLoaded)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(QString fontSizeLabel READ fontSizeLabel NOTIFY changed)
    Q_PROPERTY(QString logoPosition READ logoPosition WRITE setLogoPosition NOTIFY changed)
    Q_PROPERTY(QVariantList logoChoices READ logoChoices CONSTANT)
    // One row per switch: {key, label}; the QR code's beside the barcode's.
    Q_PROPERTY(QVariantList fieldRows READ fieldRows CONSTANT)
    // Whether each of those switches is on, by key.
    Q_PROPERTY(QVariantMap visibleFields READ visibleFields NOTIFY changed)
    // The sample receipt painted by the receipt layout, and its size in points.
    Q_PROPERTY(QImage previewImage READ previewImage NOTIFY previewChanged)
    Q_PROPERTY(QSizeF previewPageSize READ previewPageSize NOTIFY previewChanged)
    Q_PROPERTY(QString previewError READ previewError NOTIFY previewChanged)
    Q_PROPERTY(QString makerLine READ makerLine CONSTANT)

    // Lists are rebuilt only when the printers or categories change
    // (printersChanged); choosing among them changes the selections
    // (selectionChanged), so a chip keeps the keyboard when it is toggled.
    // Printers: {id, name, detail, icon, enabled, mark}; mark says a queue is missing.
    Q_PROPERTY(QVariantList printerRows READ printerRows NOTIFY printersChanged)
    // The system's queues for the picker: {name, label, detail, isDefault, added}.
    Q_PROPERTY(QVariantList systemPrinters READ systemPrinters NOTIFY systemPrintersChanged)
    Q_PROPERTY(QString systemPrintersText READ systemPrintersText NOTIFY systemPrintersChanged)
    Q_PROPERTY(ledgra::PrinterProfileForm* profileForm READ profileForm CONSTANT)
    Q_PROPERTY(bool testing READ testing NOTIFY changed)
    // The receipt printers to choose from (the enabled ones): {id, name, icon}.
    Q_PROPERTY(QVariantList receiptChoices READ receiptChoices NOTIFY printersChanged)
    // Chosen for the receipt, by printer id.
    Q_PROPERTY(QVariantMap receiptSelected READ receiptSelected NOTIFY selectionChanged)
    // Said when no enabled printer is chosen for the receipt.
    Q_PROPERTY(QString receiptNote READ receiptNote NOTIFY selectionChanged)
    // Kitchen routes: {categoryId, name, chips: [{id, name, icon}]}.
    Q_PROPERTY(QVariantList routeRows READ routeRows NOTIFY printersChanged)
    // On a category's route, by "categoryId:printerId".
    Q_PROPERTY(QVariantMap routeSelected READ routeSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString routesNote READ routesNote NOTIFY printersChanged)

public:
    explicit PrintingSettingsViewModel(QObject* parent = nullptr);
    ~PrintingSettingsViewModel() override;

    QString businessType() const;
    void setBusinessType(const QString& name);
    PrintingServiceHandle* printingService() const { return m_printing; }
    void setPrintingService(PrintingServiceHandle* printing);
    // Tests hand a service of their own.
    void setPrinter(PrintingService* printing) { m_printer = printing; }
    bool loaded() const { return m_loaded; }
    bool hasKitchen() const;

    bool autoPrintReceipt() const { return m_routing.autoPrintReceipt; }
    void setAutoPrintReceipt(bool on);
    bool kitchenPrintEnabled() const { return m_routing.kitchenPrintEnabled; }
    void setKitchenPrintEnabled(bool on);
    bool fallbackSystemPrint() const { return m_routing.fallbackSystemPrint; }
    void setFallbackSystemPrint(bool on);
    QString defaultPaperSize() const { return m_routing.defaultPaperSize; }
    void setDefaultPaperSize(const QString& code);
    static QVariantList paperChoices();
    QString printCopies() const { return m_copiesText; }
    void setPrintCopies(const QString& text);
    QString printCopiesError() const { return m_copiesError; }

    QString headerText() const { return m_header; }
    void setHeaderText(const QString& text);
    QString paymentInfo() const { return m_paymentInfo; }
    void setPaymentInfo(const QString& text);
    QString footerText() const { return m_footer; }
    void setFooterText(const QString& text);
    int fontSize() const { return static_cast<int>(m_routing.receiptOptions.fontSize); }
    void setFontSize(int size);
    QString fontSizeLabel() const;
    QString logoPosition() const { return m_routing.receiptOptions.logoPosition; }
    void setLogoPosition(const QString& position);
    static QVariantList logoChoices();
    static QVariantList fieldRows();
    QVariantMap visibleFields() const;
    Q_INVOKABLE void setFieldVisible(const QString& key, bool on);

    QImage previewImage() const { return m_previewImage; }
    QSizeF previewPageSize() const { return m_previewSize; }
    QString previewError() const { return m_previewError; }
    static QString makerLine();
    // The sample receipt and its document as the preview shows them now.
    ReceiptData previewReceipt() const;
    PrintDocument previewDocument() const;
    // Pixels per point of the preview image (twice the screen's size, for sharp type).
    static constexpr double kPreviewPixelsPerPoint = 2.5;

    QVariantList printerRows() const;
    Q_INVOKABLE void setPrinterEnabled(const QString& id, bool on);
    // Removes the printer and its id from the receipt and every route.
    Q_INVOKABLE void removePrinter(const QString& id);
    // Sends the test receipt to that printer; `message` tells how it went.
    Q_INVOKABLE void testPrint(const QString& id);
    bool testing() const { return m_testing; }

    // Reads the system's queues again for the picker.
    Q_INVOKABLE void refreshSystemPrinters();
    QVariantList systemPrinters() const { return m_systemPrinters; }
    QString systemPrintersText() const { return m_systemPrintersText; }
    // A queue picked from the list becomes a profile (or replaces the one of its id).
    Q_INVOKABLE bool addSystemPrinter(const QString& queueName);

    PrinterProfileForm* profileForm() { return &m_form; }
    // The profile dialog, empty or on a profile.
    Q_INVOKABLE void beginNewProfile();
    Q_INVOKABLE void beginEditProfile(const QString& id);
    // Takes the dialog's profile when its fields are acceptable; true to close it.
    Q_INVOKABLE bool acceptProfile();

    QVariantList receiptChoices() const;
    QVariantMap receiptSelected() const;
    Q_INVOKABLE void setReceiptPrinter(const QString& id, bool on);
    QString receiptNote() const;
    QVariantList routeRows() const;
    QVariantMap routeSelected() const;
    Q_INVOKABLE void setRoute(qint64 categoryId, const QString& printerId, bool on);
    QString routesNote() const;

    // Reads the stored settings once per opening.
    Q_INVOKABLE void load();
    // Writes every printing setting and the three texts in one transaction.
    Q_INVOKABLE bool save();

    // What the screen edits, as it stands.
    const PrintRoutingSettings& routing() const { return m_routing; }

signals:
    void changed();
    void textsLoaded();
    void printersChanged();
    void selectionChanged();
    void previewChanged();
    void systemPrintersChanged();
    // A test print's outcome, or a picker's failure: "success", "warning" or "error".
    void message(const QString& text, const QString& kind);

private:
    void edited();
    void printersEdited();
    void schedulePreview();
    void renderPreview();
    PrintingService* service() const;
    QVariantList printerChips() const;

    PrintRoutingSettings m_routing;
    QString m_copiesText = QStringLiteral("1");
    QString m_copiesError;
    QString m_header, m_paymentInfo, m_footer;
    bool m_loaded = false;
    BusinessType m_businessType = BusinessType::retail;
    // The shop's part of the receipt and its invoice prefix, as stored.
    ReceiptData m_shop;
    QString m_invoicePrefix;
    QDateTime m_sampleTime;
    QImage m_previewImage;
    QSizeF m_previewSize;
    QString m_previewError;
    QTimer m_previewTimer;
    QVariantList m_systemPrinters;
    QString m_systemPrintersText;
    PrinterProfileForm m_form;
    QString m_editingId;  // the profile the dialog edits; empty for a new one
    std::vector<std::pair<std::int64_t, QString>> m_categories;
    Subscription m_categoriesWatch;
    bool m_watchingCategories = false;
    QPointer<PrintingServiceHandle> m_printing;
    PrintingService* m_printer = nullptr;
    bool m_testing = false;
};

}  // namespace ledgra
