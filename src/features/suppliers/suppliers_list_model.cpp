/*
 * Lists every supplier for QML. All rows are read at once through the WholeListModel base, which
 * is given the suppliers table to watch, the empty-list text and the log context.
 */
#include "suppliers_list_model.h"

#include "core/formatting/bidi_text.h"
#include "core/formatting/initial_letter.h"
#include "core/suppliers/suppliers_dao.h"

namespace ledgra {

SuppliersListModel::SuppliersListModel(QObject* parent)
    : WholeListModel({QStringLiteral("suppliers")}, QStringLiteral("لا يوجد موردون"), "reading suppliers", parent) {
    // The first read happens at construction, so the list is filled before QML binds to it.
    reload();
}

int SuppliersListModel::readRows(AppDatabase& db) {
    m_rows = db.suppliersDao().all();
    return static_cast<int>(m_rows.size());
}

QVariant SuppliersListModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an empty value.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Supplier& s = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case SupplierIdRole: return QVariant::fromValue<qint64>(s.id);
        // DisplayRole and NameRole both give the supplier's name.
        case Qt::DisplayRole:
        case NameRole: return s.name;
        case InitialRole: return initialLetterOf(s.name);
        // A phone is a left-to-right run inside the Arabic row.
        case PhoneRole: return s.phone ? bidi::isolateLtr(*s.phone) : QString();
        default: return {};
    }
}

QHash<int, QByteArray> SuppliersListModel::roleNames() const {
    return {{SupplierIdRole, "supplierId"}, {NameRole, "name"}, {InitialRole, "initial"}, {PhoneRole, "phone"}};
}

}  // namespace ledgra
