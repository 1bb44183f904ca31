#pragma once

#include "core/auth/auth_notifier.h"
#include "core/business/business_type.h"
#include "core/pos/cart_notifier.h"
#include "core/printing/kitchen_printer.h"
#include "core/printing/print_progress.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The cart panel's hold button: puts the cart aside as a held invoice, then
// sends the kitchen what changed. It lives as long as the panel, so a
// kitchen failure that arrives after the hold still reaches the cashier.
class CartHoldViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY changed)
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY changed)
    Q_PROPERTY(ledgra::PrintProgress* printProgress READ printProgress WRITE setPrintProgress NOTIFY changed)
    Q_PROPERTY(bool holding READ holding NOTIFY changed)
public:
    explicit CartHoldViewModel(QObject* parent = nullptr) : QObject(parent) {}

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    PrintProgress* printProgress() const { return m_progress; }
    void setPrintProgress(PrintProgress* progress);
    // Where tickets go and which shop this is; the application's own unless set.
    void setPrinter(KitchenPrinter* printer) { m_printer = printer; }
    void setBusinessType(BusinessType type) { m_businessType = type; }
    bool holding() const { return m_holding; }

    // Holds the cart: `succeeded` (green), later `printWarning` (orange) when
    // the kitchen tickets fail; on failure `failed` (red) and the cart stays.
    Q_INVOKABLE void hold();

signals:
    void changed();
    void succeeded(const QString& message);
    void failed(const QString& message);
    void printWarning(const QString& message);

private:
    QPointer<CartNotifier> m_cart;
    QPointer<AuthNotifier> m_auth;
    QPointer<PrintProgress> m_progress;
    KitchenPrinter* m_printer = nullptr;
    std::optional<BusinessType> m_businessType;
    bool m_holding = false;
};

}  // namespace ledgra
