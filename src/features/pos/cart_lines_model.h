#pragma once

#include "core/pos/cart_notifier.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The cart's lines as the panel shows them, in cart order (newest at the
// bottom). A change to the cart touches only the rows that changed: an added
// line is inserted, a removed one removed, an edited one refreshed, so the
// view keeps its delegates and its scroll position.
class CartLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cart panel owns its lines")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ComponentsRole,
        LineTotalRole,
        UnitQtyRole,
        QtyRole,
        NotesRole,
        HasDiscountRole,
        NotesButtonRole,
        DiscountButtonRole,
    };

    explicit CartLinesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setCart(CartNotifier* cart);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_lines.size()); }

    // Offer components as "name × qty" joined by " + "; empty for other lines.
    static QString componentsText(const CartItem& line);
    // "12.50 ج.م × 3".
    static QString unitQtyText(const CartItem& line);

signals:
    void countChanged();

private:
    void sync();

    QPointer<CartNotifier> m_cart;
    std::vector<CartItem> m_lines;
};

}  // namespace ledgra
