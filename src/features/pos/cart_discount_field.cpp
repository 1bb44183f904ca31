#include "cart_discount_field.h"

#include "core/formatting/currency_utils.h"

#include <cmath>

namespace ledgra {

void CartDiscountField::setController(CartDiscountController* controller) {
    if (m_controller == controller) return;
    m_controller = controller;
    disconnect(m_cartWatch);
    if (m_controller) {
        auto follow = [this] {
            disconnect(m_cartWatch);
            if (CartNotifier* c = cart())
                m_cartWatch = connect(c, &CartNotifier::stateChanged, this, &CartDiscountField::refreshFromCart);
            if (CartNotifier* c = cart()) m_percent = c->state().cartDiscountIsPercent;
            refreshFromCart();
        };
        connect(m_controller, &CartDiscountController::cartChanged, this, follow);
        follow();
    }
    emit changed();
}

void CartDiscountField::setCurrencySymbol(const QString& symbol) {
    if (m_symbol == symbol) return;
    m_symbol = symbol;
    emit changed();
}

void CartDiscountField::setFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    emit changed();
}

bool CartDiscountField::canClear() const {
    const CartNotifier* c = cart();
    return c && c->state().cartDiscount() > 0;
}

QString CartDiscountField::textOf(const CartState& cart) {
    if (cart.cartDiscountIsPercent) {
        const double p = cart.cartDiscountValue;
        if (p <= 0) return {};
        return p == std::floor(p) ? QString::number(p, 'f', 0) : QString::number(p, 'f', 2);
    }
    return cart.cartDiscountCents > 0 ? CurrencyUtils::formatAmount(cart.cartDiscountCents) : QString();
}

void CartDiscountField::refreshFromCart() {
    if (CartNotifier* c = cart(); c && !m_focused) {
        const CartState& s = c->state();
        // A discount in the other mode (a restored cart) brings its mode along.
        if (s.cartDiscount() > 0 || (s.cartDiscountIsPercent && s.cartDiscountValue > 0)) m_percent = s.cartDiscountIsPercent;
        m_text = textOf(s);
    }
    emit changed();
}

void CartDiscountField::edit(const QString& text) {
    m_text = text;
    emit changed();
    if (m_controller) m_controller->applyCart(m_percent, text);
}

void CartDiscountField::toggleMode() {
    m_percent = !m_percent;
    clear();
}

void CartDiscountField::clear() {
    m_text.clear();
    emit changed();
    if (m_controller) m_controller->applyCart(false, QString());
}

}  // namespace ledgra
