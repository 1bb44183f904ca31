/*
 * Turns the cart's state and the sale settings into the texts the cart panel shows, and forwards
 * the line actions to the cart. setCart hands the same cart to the lines model and re-emits its
 * stateChanged as changed, so each text is recomputed when read. The settings load in the
 * constructor and again whenever the settings table changes. Until they load, totals leave out tax
 * and canHold stays false.
 */
#include "cart_panel_view_model.h"

#include "cart_totals_rows.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/pos/hold_invoice.h"

namespace ledgra {

CartPanelViewModel::CartPanelViewModel(QObject* parent) : QObject(parent) {
    // Without a database there is no watch, and reloadSettings returns early, so the settings stay
    // unloaded.
    if (AppDatabase* db = DatabaseProvider::current())
        m_settingsWatch = db->watch({QStringLiteral("settings")}, [this] { reloadSettings(); });
    reloadSettings();
}

void CartPanelViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    if (m_cart) disconnect(m_cart, nullptr, this, nullptr);
    m_cart = cart;
    // Every cart change fans out as one changed signal, which refreshes all the text properties.
    if (m_cart) connect(m_cart, &CartNotifier::stateChanged, this, &CartPanelViewModel::changed);
    m_lines.setCart(cart);
    emit cartChanged();
    emit changed();
}

void CartPanelViewModel::reloadSettings() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    const auto failure =
        failureOf([&] { m_settings = PosSaleService::loadSettings(*db); }, "reading the sale settings for the cart");
    // A failed read puts its message in errorText; a good read clears it.
    m_error = failure.value_or(QString());
    emit changed();
}

const CartState& CartPanelViewModel::state() const {
    // With no cart, every getter reads this empty state instead of checking for null.
    static const CartState empty;
    return m_cart ? m_cart->state() : empty;
}

PosSaleTotals CartPanelViewModel::totals() const {
    if (m_settings) return PosSaleService::calculateTotals(state(), *m_settings);
    // Without settings, the total is the subtotal after the cart discount, and tax keeps its
    // default.
    PosSaleTotals t;
    t.subtotal = state().subtotal();
    t.total = state().afterCartDiscount();
    return t;
}

QString CartPanelViewModel::currencySymbol() const {
    return m_settings ? m_settings->currencySymbol : kDefaultCurrencySymbol;
}

QString CartPanelViewModel::money(std::int64_t cents) const {
    return m_settings ? CurrencyUtils::formatCents(cents, m_settings->decimalPlaces, m_settings->currencySymbol)
                      : CurrencyUtils::formatCents(cents);
}

QString CartPanelViewModel::minusMoney(std::int64_t cents) const {
    // A negative amount keeps its minus next to its digits in right-to-left text.
    return cents > 0 ? money(-cents) : QString();
}

QString CartPanelViewModel::itemsCountText() const {
    if (isEmpty()) return {};
    return QString::number(state().totalItems()) + QStringLiteral(" أصناف");
}

QString CartPanelViewModel::customerName() const {
    const QString name = state().customerName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("عميل عابر") : name;
}

QString CartPanelViewModel::customerDetails() const {
    QStringList parts;
    const QString phone = state().customerPhone.value_or(QString()).trimmed();
    const QString address = state().deliveryAddress.value_or(QString()).trimmed();
    // The phone is isolated left-to-right so its digits keep their order inside right-to-left
    // text.
    if (!phone.isEmpty()) parts << bidi::isolateLtr(phone);
    if (!address.isEmpty()) parts << address;
    return parts.join(QStringLiteral(" - "));
}

bool CartPanelViewModel::hasDelivery() const {
    return !state().deliveryAddress.value_or(QString()).trimmed().isEmpty();
}

QString CartPanelViewModel::tableText() const {
    if (!state().tableId) return {};
    return QStringLiteral("طاولة: ") + state().tableName.value_or(QString());
}

QString CartPanelViewModel::holdButtonText() const {
    return holdWordingOf(holdKindOf(state().tableId.has_value(), m_businessType)).buttonLabel;
}

void CartPanelViewModel::setBusinessType(const QString& name) {
    // An unknown or empty name falls back to retail.
    setBusinessType(parseBusinessType(name).value_or(BusinessType::retail));
}

void CartPanelViewModel::setBusinessType(BusinessType type) {
    if (m_businessType == type) return;
    m_businessType = type;
    emit changed();
}

QString CartPanelViewModel::heldInvoiceText() const {
    if (!state().pendingInvoiceId) return {};
    return QStringLiteral("فاتورة معلقة: ") + bidi::isolateLtr(state().pendingInvoiceNumber.value_or(QString()));
}

QString CartPanelViewModel::subtotalText() const {
    return money(state().subtotal());
}

QString CartPanelViewModel::itemsDiscountText() const {
    return minusMoney(state().itemsDiscount());
}

QString CartPanelViewModel::cartDiscountText() const {
    return minusMoney(state().cartDiscount());
}

QString CartPanelViewModel::taxLabel() const {
    return m_settings ? CartTaxRow::of(*m_settings, totals()).label : QString();
}

QString CartPanelViewModel::taxText() const {
    // The tax amount is shown only when the tax row has a label.
    return taxLabel().isEmpty() ? QString() : money(totals().tax);
}

QString CartPanelViewModel::totalText() const {
    return money(totals().total);
}

void CartPanelViewModel::increase(int index) {
    const auto& items = state().items;
    // An index outside the lines is ignored.
    if (!m_cart || index < 0 || index >= static_cast<int>(items.size())) return;
    m_cart->updateQty(index, items[static_cast<std::size_t>(index)].qty + 1);
}

void CartPanelViewModel::decrease(int index) {
    const auto& items = state().items;
    if (!m_cart || index < 0 || index >= static_cast<int>(items.size())) return;
    m_cart->updateQty(index, items[static_cast<std::size_t>(index)].qty - 1);  // 0 removes the line
}

void CartPanelViewModel::removeLine(int index) {
    if (m_cart) m_cart->removeItem(index);
}

void CartPanelViewModel::clearCart() {
    if (m_cart) m_cart->clearCart();
}

}  // namespace ledgra
