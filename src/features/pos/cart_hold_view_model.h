#pragma once

#include "cart_action_view_model.h"
#include "core/printing/kitchen_printer.h"

namespace ledgra {

// The cart panel's hold button: puts the cart aside as a held invoice, then
// sends the kitchen what changed. It lives as long as the panel, so a
// kitchen failure that arrives after the hold still reaches the cashier.
class CartHoldViewModel : public CartActionViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool holding READ saving NOTIFY changed)
public:
    explicit CartHoldViewModel(QObject* parent = nullptr) : CartActionViewModel(parent) {}

    // Tests hand a printer of their own.
    void setPrinter(KitchenPrinter* printer) { m_printer = printer; }
    bool holding() const { return saving(); }

    // Holds the cart: `finished` (green, or red with the cart kept), later
    // `printWarning` (orange) when the kitchen tickets fail.
    Q_INVOKABLE void hold();

private:
    KitchenPrinter* m_printer = nullptr;
};

}  // namespace ledgra
