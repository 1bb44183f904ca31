#pragma once

#include "cart_state.h"
#include "discount_authority.h"

#include <QObject>

namespace ledgra {

// The cart for the whole run (memory only). Every operation publishes a new state.
class CartNotifier : public QObject {
    Q_OBJECT
public:
    explicit CartNotifier(QObject* parent = nullptr) : QObject(parent) {}

    const CartState& state() const { return m_state; }
    // The line the last change added to or altered; -1 when it touched no
    // single line (a removal, the customer, a cleared cart).
    int lastChangedLine() const { return m_lastChangedLine; }

    // Joins the first line with the same product, variant, offer flag, notes,
    // price and name (its quantity grows by one), or appends the line.
    void addItem(const CartItem& item);
    // Quantity ≤ 0 removes the line. A lower quantity caps the line discount at the new gross.
    void updateQty(int index, std::int64_t qty);
    void removeItem(int index);
    // Percent: round(gross × clamp(value, 0, 100) / 100); amount: clamp(round(value × 100), 0, gross).
    // Only through the discount authority: throws AppError (nothing changes)
    // when the discount needs an approval the actor lacks or is refused. An
    // approval that allowed it stays with the line for posting to re-check.
    void setItemDiscount(int index, bool isPercent, double value, const DiscountActor& actor,
                         const PosSaleSettings& settings);
    // Trimmed notes; empty stores none. Throws AppError when the notes leave
    // the line's stored name no room (nothing changes then).
    void setItemNotes(int index, const QString& text);
    // Percent: kept as a percentage of the lines after their discounts; amount: clamped to them.
    void setCartDiscount(bool isPercent, double value, const DiscountActor& actor, const PosSaleSettings& settings);
    // The discount a call with these values would ask for, to be approved with a PIN.
    std::optional<DiscountRequest> itemDiscountRequest(int index, bool isPercent, double value) const;
    DiscountRequest cartDiscountRequest(bool isPercent, double value) const;

    static std::int64_t lineDiscountFor(std::int64_t gross, bool isPercent, double value);
    static std::int64_t cartDiscountAmountFor(std::int64_t afterItemsDiscount, bool isPercent, double value);
    // No id clears the customer; otherwise every customer field is set as given.
    void setCustomer(std::optional<std::int64_t> id, std::optional<QString> name,
                     std::optional<QString> phone = std::nullopt, std::optional<QString> address = std::nullopt);
    void setTable(std::optional<std::int64_t> id, std::optional<QString> name);
    void clearCart();
    void loadPendingInvoice(std::optional<std::int64_t> customerId, std::optional<QString> customerName,
                            std::optional<QString> customerPhone, std::optional<QString> deliveryAddress,
                            std::int64_t invoiceId, const QString& invoiceNumber, std::vector<CartItem> lines,
                            std::optional<std::int64_t> tableId, std::optional<QString> tableName);
    // Replaces the state wholesale (restoring a cart after a failed action).
    void restore(const CartState& state);

signals:
    void stateChanged();

private:
    bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(m_state.items.size()); }
    void publish(CartState next, int changedLine = -1);

    CartState m_state;
    int m_lastChangedLine = -1;
};

}  // namespace ledgra
