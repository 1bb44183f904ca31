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
    if (!focused) commit();  // leaving the field applies what was typed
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
    if (CartNotifier* c = cart(); c && !m_draft) {
        const CartState& s = c->state();
        // A discount in the other mode (a restored cart) brings its mode along.
        if (s.cartDiscount() > 0 || (s.cartDiscountIsPercent && s.cartDiscountValue > 0)) m_percent = s.cartDiscountIsPercent;
        m_text = textOf(s);
    }
    emit changed();
}

void CartDiscountField::edit(const QString& text) {
    m_text = text;
    m_draft = true;
    emit changed();
}

void CartDiscountField::commit() {
    if (!m_draft) return;
    m_draft = false;
    // Applied, refused or held for a manager: either way the field goes back
    // to the cart's discount (an approval, when given, changes it again).
    // The discount as it stands is not given again: an approved one would
    // ask the manager a second time.
    const CartNotifier* c = cart();
    const bool unchanged = c && m_percent == c->state().cartDiscountIsPercent && m_text.trimmed() == textOf(c->state());
    if (m_controller && !unchanged) m_controller->applyCart(m_percent, m_text);
    refreshFromCart();
}

void CartDiscountField::toggleMode() {
    m_percent = !m_percent;
    clear();
}

void CartDiscountField::clear() {
    m_text.clear();
    m_draft = false;
    emit changed();
    if (m_controller) m_controller->applyCart(false, QString());
}

}  // namespace ledgra
