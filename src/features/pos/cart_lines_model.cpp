/*
 * Mirrors the cart's lines for a list view. setCart follows the cart's stateChanged, and sync
 * compares the copied lines with the cart's to send the smallest row change it can tell apart.
 * data formats each line for each role.
 */
#include "cart_lines_model.h"

#include "core/formatting/currency_utils.h"

namespace ledgra {

void CartLinesModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    // Drops every connection from the old cart to this model before following the new one.
    if (m_cart) disconnect(m_cart, nullptr, this, nullptr);
    m_cart = cart;
    if (m_cart) connect(m_cart, &CartNotifier::stateChanged, this, &CartLinesModel::sync);
    // Runs at once so the rows match the new cart, or become empty when it is null.
    sync();
}

int CartLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QString CartLinesModel::componentsText(const CartItem& line) {
    QStringList parts;
    for (const auto& c : line.bundleComponents) parts << c.name + QStringLiteral(" × ") + QString::number(c.qty);
    return parts.join(QStringLiteral(" + "));
}

QString CartLinesModel::unitQtyText(const CartItem& line) {
    return CurrencyUtils::formatCents(line.unitPrice) + QStringLiteral(" × ") + QString::number(line.qty);
}

QVariant CartLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const CartItem& line = m_lines[static_cast<std::size_t>(index.row())];
    // Notes that are set but empty count as none for the button text.
    const bool hasNotes = line.notes && !line.notes->isEmpty();
    switch (role) {
        case Qt::DisplayRole:
        case NameRole: return line.name;
        case ComponentsRole: return componentsText(line);
        case LineTotalRole: return CurrencyUtils::formatCents(line.lineTotal());
        case UnitQtyRole: return unitQtyText(line);
        case QtyRole: return QVariant::fromValue<qint64>(line.qty);
        case NotesRole: return line.notes.value_or(QString());
        case HasDiscountRole: return line.discount > 0;
        case NotesButtonRole: return hasNotes ? QStringLiteral("تعديل الملاحظات") : QStringLiteral("ملاحظات");
        case DiscountButtonRole: return line.discount > 0 ? QStringLiteral("تعديل الخصم") : QStringLiteral("خصم صنف");
        default: return {};
    }
}

QHash<int, QByteArray> CartLinesModel::roleNames() const {
    return {{NameRole, "name"},
            {ComponentsRole, "components"},
            {LineTotalRole, "lineTotal"},
            {UnitQtyRole, "unitQty"},
            {QtyRole, "qty"},
            {NotesRole, "notes"},
            {HasDiscountRole, "hasDiscount"},
            {NotesButtonRole, "notesButton"},
            {DiscountButtonRole, "discountButton"}};
}

void CartLinesModel::sync() {
    const std::vector<CartItem> next = m_cart ? m_cart->state().items : std::vector<CartItem>{};
    const std::size_t oldSize = m_lines.size();
    const std::size_t newSize = next.size();
    // The first row that differs, and the first that differs counted from the end.
    std::size_t head = 0;
    while (head < oldSize && head < newSize && m_lines[head] == next[head]) ++head;
    std::size_t tail = 0;
    // The tail count is bounded by what head left, so the two never overlap: [A,A] to [A,A,A]
    // gives head 2 and tail 0, and one row is inserted at 2.
    while (tail < oldSize - head && tail < newSize - head &&
           m_lines[oldSize - 1 - tail] == next[newSize - 1 - tail])
        ++tail;
    const int first = static_cast<int>(head);
    // When the size is the same, the rows between head and tail are refreshed: [A,B,C] to [A,Y,C]
    // refreshes row 1 only. No signal goes out when nothing differs.
    if (newSize == oldSize) {
        m_lines = next;
        if (head < oldSize) emit dataChanged(index(first), index(static_cast<int>(oldSize - tail - 1)));
        return;
    }
    // For example, [A,B,C] to [A,X,B,C] gives head 1 and tail 2, so one row is inserted at 1.
    if (newSize > oldSize && oldSize - head - tail == 0) {  // lines added, the rest untouched
        beginInsertRows({}, first, first + static_cast<int>(newSize - oldSize) - 1);
        m_lines = next;
        endInsertRows();
    } else if (newSize < oldSize && newSize - head - tail == 0) {  // lines removed, the rest untouched
        beginRemoveRows({}, first, first + static_cast<int>(oldSize - newSize) - 1);
        m_lines = next;
        endRemoveRows();
    } else {
        // Any mix of changes, such as an insert plus an edit, resets the whole model.
        beginResetModel();
        m_lines = next;
        endResetModel();
    }
    // The count has changed on every path that reaches here, since equal sizes returned above.
    emit countChanged();
}

}  // namespace ledgra
