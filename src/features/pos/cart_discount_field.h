#pragma once

#include "cart_discount_controller.h"
#include "core/formatting/currency_utils.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The cart discount field. What is typed is a draft, applied when it is
// committed (Enter, or the field losing the focus): the totals never take the
// digits on the way to a number ("2" of "20"), and a manager is asked for the
// number meant, not for a part of it. Outside a draft the field shows the
// discount the cart has: after a commit that was refused (the reason comes
// from the controller) or still waits for a manager, it shows the discount
// still applied. The mode toggle and the clear button apply at once (amount 0).
class CartDiscountField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartDiscountController* controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY changed)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY changed)
    Q_PROPERTY(bool percentMode READ percentMode NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString suffix READ suffix NOTIFY changed)
    Q_PROPERTY(QString toggleTooltip READ toggleTooltip NOTIFY changed)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
public:
    explicit CartDiscountField(QObject* parent = nullptr) : QObject(parent) {}

    CartDiscountController* controller() const { return m_controller; }
    void setController(CartDiscountController* controller);
    QString currencySymbol() const { return m_symbol; }
    void setCurrencySymbol(const QString& symbol);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    bool percentMode() const { return m_percent; }
    QString text() const { return m_text; }
    // Shown after the field and on the toggle: "%" or the currency symbol.
    QString suffix() const { return m_percent ? QStringLiteral("%") : m_symbol; }
    QString toggleTooltip() const { return m_percent ? QStringLiteral("خصم مبلغ") : QStringLiteral("خصم نسبة"); }
    bool canClear() const;

    // Typing: the draft changes, the cart does not.
    Q_INVOKABLE void edit(const QString& text);
    // Applies the draft, if any; the field then shows what the cart has.
    Q_INVOKABLE void commit();
    // Whether the text shown is typed and not yet applied.
    bool hasDraft() const { return m_draft; }
    Q_INVOKABLE void toggleMode();
    Q_INVOKABLE void clear();

    // The cart's discount as the field shows it: a percentage without
    // decimals when whole, else two; an amount with two; empty when zero.
    static QString textOf(const CartState& cart);

signals:
    void changed();

private:
    CartNotifier* cart() const { return m_controller ? m_controller->cart() : nullptr; }
    void refreshFromCart();

    QPointer<CartDiscountController> m_controller;
    QMetaObject::Connection m_cartWatch;
    QString m_symbol = kDefaultCurrencySymbol;
    bool m_focused = false;
    bool m_percent = false;
    bool m_draft = false;
    QString m_text;
};

}  // namespace ledgra
