/*
 * Lists one product's variants for the variants screen on top of WholeListModel: the base
 * constructor watches the product_variants table when a database exists, readRows fills m_rows for
 * the current productId, and data maps each row to the id, title, subtitle and avatar roles.
 * Setting productId reloads the rows, while setting productName only changes the title.
 * removeVariant checks the acting user's permission before any write and reloads afterwards.
 */
#include "variants_list_model.h"

#include "catalog_access.h"
#include "core/catalog/products_dao.h"
#include "core/catalog/variant_editing.h"
#include "core/formatting/initial_letter.h"

namespace ledgra {

VariantsListModel::VariantsListModel(QObject* parent)
    : WholeListModel({QStringLiteral("product_variants")}, QStringLiteral("لا توجد متغيرات"),
                     "reading a product's variants", parent) {}

int VariantsListModel::readRows(AppDatabase& db) {
    // A productId of zero or below, the default before QML sets one, gives an empty list without
    // calling the DAO; the returned size becomes the base's count.
    m_rows = m_productId > 0 ? db.productsDao().getVariants(m_productId) : std::vector<ProductVariant>{};
    return static_cast<int>(m_rows.size());
}

QString VariantsListModel::avatarOf(const ProductVariant& variant) {
    const QString label = variantLabel(variant);
    if (!label.isEmpty()) return initialLetterOf(label);
    // A SKU made only of spaces counts as absent, because it is trimmed before the emptiness test.
    const QString sku = variant.sku.value_or(QString()).trimmed();
    return sku.isEmpty() ? QStringLiteral("V") : initialLetterOf(sku);
}

QVariant VariantsListModel::data(const QModelIndex& index, int role) const {
    // count() comes from the last reload, which keeps it in step with m_rows; a failed reload
    // clears both, so this check keeps the index inside m_rows.
    if (!index.isValid() || index.row() >= count()) return {};
    const ProductVariant& v = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case VariantIdRole: return QVariant::fromValue<qint64>(v.id);
        // DisplayRole falls through to the title, so a plain view shows the same text as the title
        // role.
        case Qt::DisplayRole:
        case TitleRole: return variantTitle(v);
        case SubtitleRole: return variantSubtitle(v);
        case AvatarRole: return avatarOf(v);
        default: return {};
    }
}

QHash<int, QByteArray> VariantsListModel::roleNames() const {
    return {{VariantIdRole, "variantId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {AvatarRole, "avatar"}};
}

void VariantsListModel::setProductId(qint64 id) {
    // Setting the same id again does nothing: no signal and no database read.
    if (m_productId == id) return;
    m_productId = id;
    emit productChanged();
    reload();
}

void VariantsListModel::setProductName(const QString& name) {
    if (m_productName == name) return;
    m_productName = name;
    emit productChanged();
}

bool VariantsListModel::removeVariant(qint64 variantId) {
    // The refusal goes out through report as finished(false, …), and nothing is written.
    if (!catalog_access::mayEditVariants(actingUser())) return report(false, catalog_access::variantsRefusal());
    const bool removed = runWrite([&](AppDatabase& db) { VariantEditor(db, actingUser().id()).remove(variantId); },
                                  QStringLiteral("تم حذف المتغير"), "deleting a variant");
    // Reloads whether or not the delete succeeded, so the rows match the database afterwards.
    reload();
    return removed;
}

}  // namespace ledgra
