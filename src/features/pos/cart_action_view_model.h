#pragma once

#include "core/business/business_type.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "core/printing/print_progress.h"
#include "features/common/app_services.h"
#include "features/common/form_view_model.h"

#include <QPointer>

namespace ledgra {

class PrintingService;

// The base of the cart panel's actions that post and print (checkout, hold):
// the run's cart, which shop this is, where printing goes and who follows it.
// QML hands them over from Bootstrap; tests set them directly. The action's
// outcome is `finished`; a printing failure that shows after it comes as
// `printWarning`.
class CartActionViewModel : public FormViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY changed)
    Q_PROPERTY(ledgra::PrintProgress* printProgress READ printProgress WRITE setPrintProgress NOTIFY changed)
    // Bootstrap.printingService and Bootstrap.businessTypeName.
    Q_PROPERTY(ledgra::PrintingServiceHandle* printingService READ printingService WRITE setPrintingService NOTIFY changed)
    Q_PROPERTY(QString businessType READ businessTypeText WRITE setBusinessType NOTIFY changed)
public:
    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    PrintProgress* printProgress() const { return m_progress; }
    void setPrintProgress(PrintProgress* progress);
    PrintingServiceHandle* printingService() const { return m_printingService; }
    void setPrintingService(PrintingServiceHandle* printing);
    QString businessTypeText() const { return businessTypeName(m_businessType); }
    // A stored business type name; anything else counts as retail.
    void setBusinessType(const QString& name);
    void setBusinessType(BusinessType type);

signals:
    // Anything shown changed: the cart's lines, the settings read, the action's state.
    void changed();
    // Printing ends after the action was told: its failure comes on its own.
    void printWarning(const QString& message);

protected:
    explicit CartActionViewModel(QObject* parent = nullptr);
    // The application's printing service when QML handed it over.
    PrintingService* givenPrintingService() const;
    // Who acts on the cart, for which shop and when.
    SaleContext saleContext() const;
    // Refuses the action when no printer was given: nothing is posted whose
    // receipt or tickets would go nowhere. False then.
    bool requirePrinter(bool given, const char* action);

private:
    QPointer<CartNotifier> m_cart;
    QMetaObject::Connection m_cartWatch;
    QPointer<PrintProgress> m_progress;
    QPointer<PrintingServiceHandle> m_printingService;
    BusinessType m_businessType = BusinessType::retail;
};

}  // namespace ledgra
