#pragma once

#include <QString>
#include <QStringList>

namespace ledgra {

class AppDatabase;
struct CartState;

// An open cart looked at against the catalog after the catalog was replaced
// (a pull from the primary): the lines whose product or variant is gone, and
// those whose price is no longer the one in the cart. The cart itself is not
// changed; the cashier decides.
struct CartCatalogReview {
    QStringList vanished;  // line names
    QStringList repriced;
    bool isEmpty() const { return vanished.isEmpty() && repriced.isEmpty(); }
    // One Arabic sentence for the cashier; empty when nothing changed.
    QString message() const;
};

CartCatalogReview reviewCart(AppDatabase& db, const CartState& cart);

}  // namespace ledgra
