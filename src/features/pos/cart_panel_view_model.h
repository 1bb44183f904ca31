#pragma once

#include "cart_lines_model.h"
#include "core/database/app_database.h"
#include "core/business/business_type.h"
#include "core/pos/pos_sale_service.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The cart panel of the sales screen: header, customer and table rows, the
// held-invoice chip, the totals in the shop's currency and the line actions.
// The settings are read when the panel opens and again after they change.
class CartPanelViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    // Which shop this is (Bootstrap.businessTypeName): the hold button's wording.
    Q_PROPERTY(QString businessType READ businessTypeText WRITE setBusinessType NOTIFY changed)
    Q_PROPERTY(ledgra::CartLinesModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool settingsLoaded READ settingsLoaded NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(QString itemsCountText READ itemsCountText NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString customerDetails READ customerDetails NOTIFY changed)
    Q_PROPERTY(bool hasDelivery READ hasDelivery NOTIFY changed)
    Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
    Q_PROPERTY(QString heldInvoiceText READ heldInvoiceText NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString itemsDiscountText READ itemsDiscountText NOTIFY changed)
    Q_PROPERTY(QString cartDiscountText READ cartDiscountText NOTIFY changed)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY changed)
    Q_PROPERTY(QString taxText READ taxText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString holdButtonText READ holdButtonText NOTIFY changed)
    Q_PROPERTY(bool canHold READ canHold NOTIFY changed)
public:
    explicit CartPanelViewModel(QObject* parent = nullptr);

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    CartLinesModel* lines() { return &m_lines; }
    bool isEmpty() const { return state().isEmpty(); }
    bool settingsLoaded() const { return m_settings.has_value(); }
    QString currencySymbol() const;
    // "3 أصناف" (pieces); empty for an empty cart.
    QString itemsCountText() const;
    QString customerName() const;
    // Phone and delivery address joined by " - "; empty when neither is set.
    QString customerDetails() const;
    bool hasDelivery() const;
    QString tableText() const;
    QString heldInvoiceText() const;
    QString subtotalText() const;
    // "-5.00 ج.م" when above 0, else empty (the row is hidden).
    QString itemsDiscountText() const;
    QString cartDiscountText() const;
    // Empty when the tax row is hidden.
    QString taxLabel() const;
    QString taxText() const;
    QString totalText() const;
    QString errorText() const { return m_error; }
    // The hold button: its label by table and kind of shop; usable once the
    // settings are read and the cart has lines.
    QString holdButtonText() const;
    bool canHold() const { return settingsLoaded() && !isEmpty(); }
    QString businessTypeText() const { return businessTypeName(m_businessType); }
    // A stored business type name; anything else counts as retail.
    void setBusinessType(const QString& name);
    void setBusinessType(BusinessType type);

    // The quantity stepper: minus at quantity 1 removes the line.
    Q_INVOKABLE void increase(int index);
    Q_INVOKABLE void decrease(int index);
    Q_INVOKABLE void removeLine(int index);
    Q_INVOKABLE void clearCart();
    Q_INVOKABLE void reloadSettings();

signals:
    void cartChanged();
    void changed();

private:
    const CartState& state() const;
    PosSaleTotals totals() const;
    QString money(std::int64_t cents) const;
    QString minusMoney(std::int64_t cents) const;

    QPointer<CartNotifier> m_cart;
    CartLinesModel m_lines;
    std::optional<PosSaleSettings> m_settings;
    Subscription m_settingsWatch;
    QString m_error;
    BusinessType m_businessType = BusinessType::retail;
};

}  // namespace ledgra
