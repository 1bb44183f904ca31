/*
 * Backs the line discount dialog: open reads one cart line into the index, title, mode and opening
 * text, and the setters emit changed only when a value really changes.
 */
#include "cart_line_discount_form.h"

#include "core/formatting/currency_utils.h"

#include <cmath>

namespace ledgra {

void LineDiscountForm::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit changed();
}

void LineDiscountForm::setPercentMode(bool percent) {
    if (m_percent == percent) return;
    m_percent = percent;
    emit changed();
}

QString LineDiscountForm::fieldLabel() const {
    return m_percent ? QStringLiteral("نسبة الخصم") : QStringLiteral("قيمة الخصم");
}

void LineDiscountForm::setCurrencySymbol(const QString& symbol) {
    if (m_symbol == symbol) return;
    m_symbol = symbol;
    emit changed();
}

QString LineDiscountForm::suffix() const {
    return m_percent ? QStringLiteral("%") : m_symbol;
}

QString LineDiscountForm::percentText(std::int64_t discount, std::int64_t gross) {
    // A zero discount or a zero gross has no percentage, so the field opens empty.
    if (discount <= 0 || gross <= 0) return {};
    const double exact = static_cast<double>(discount) * 100.0 / static_cast<double>(gross);
    // Tries 0 to 6 decimals and keeps the first rounding that lineDiscountFor maps back to the
    // stored discount. For example, 125 on a gross of 1000 gives exact 12.5, so 13 is tried first
    // and then 12.5.
    for (int places = 0; places <= 6; ++places) {
        const double scale = std::pow(10.0, places);
        const double candidate = std::round(exact * scale) / scale;
        if (CartNotifier::lineDiscountFor(gross, true, candidate) == discount)
            return QString::number(candidate, 'f', places);
    }
    // When no rounding reproduces the discount, the exact ratio is shown with two decimals.
    return QString::number(exact, 'f', 2);
}

bool LineDiscountForm::open(int index) {
    // An index outside the lines leaves the form as it was.
    if (!m_cart || index < 0 || index >= static_cast<int>(m_cart->state().items.size())) return false;
    const CartItem& line = m_cart->state().items[static_cast<std::size_t>(index)];
    m_index = index;
    setTitle(QStringLiteral("خصم ") + line.name);
    m_percent = line.discountIsPercent;
    if (line.discount <= 0)
        m_initialText.clear();
    else if (line.discountIsPercent)
        m_initialText = percentText(line.discount, line.gross());
    else
        m_initialText = CurrencyUtils::formatAmount(line.discount);
    emit changed();
    return true;
}

}  // namespace ledgra
