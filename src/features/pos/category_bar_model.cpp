/*
 * Lists the category chips for the sales screen: a fixed first row, then the categories of the
 * chosen business type. setBusinessType starts a watch on the categories table and loads the list,
 * and each later change to the table reloads it. apply resets the model only when the list really
 * differs.
 */
#include "category_bar_model.h"

#include "core/catalog/category_color.h"
#include "core/catalog/category_icon.h"
#include "core/database/database_provider.h"
#include "core/media/picture_paths.h"

#include <QLoggingCategory>
#include <QUrl>

namespace ledgra {

namespace {
Q_LOGGING_CATEGORY(lcCategories, "tallyra.pos.categories")
}

CategoryBarModel::CategoryBarModel(QObject* parent) : QAbstractListModel(parent) {}

QString CategoryBarModel::iconFor(const QString& key) {
    return categoryIconGlyph(key);
}

int CategoryBarModel::rowCount(const QModelIndex& parent) const {
    // There is one more row than there are categories, for the fixed first row.
    return parent.isValid() ? 0 : static_cast<int>(m_categories.size()) + 1;
}

QVariant CategoryBarModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.row() == 0) {
        switch (role) {
            // Id 0 marks the fixed first row, which has no stored category.
            case CategoryIdRole: return QVariant::fromValue<qint64>(0);
            case Qt::DisplayRole:
            case NameRole: return QStringLiteral("الكل");
            case ColorRole: return kDefaultCategoryColor;
            case IconRole: return QStringLiteral("grid_view");
            case ImageUrlRole: return QUrl();
            default: return {};
        }
    }
    // Category rows are shifted by one because of the fixed first row.
    const Category& c = m_categories[static_cast<std::size_t>(index.row() - 1)];
    switch (role) {
        case CategoryIdRole: return QVariant::fromValue<qint64>(c.id);
        case Qt::DisplayRole:
        case NameRole: return c.nameAr;
        case ColorRole: return categoryColorOf(c.color);
        case IconRole: return iconFor(c.icon);
        case ImageUrlRole:
            return picture_paths::existingFileUrl(c.imagePath);
        default: return {};
    }
}

QHash<int, QByteArray> CategoryBarModel::roleNames() const {
    return {{CategoryIdRole, "categoryId"},
            {NameRole, "name"},
            {ColorRole, "chipColor"},
            {IconRole, "iconName"},
            {ImageUrlRole, "imageUrl"}};
}

void CategoryBarModel::setBusinessType(const QString& type) {
    if (type == m_businessType) return;
    m_businessType = type;
    // Each new type replaces the watch. Until a type is set nothing is loaded, and only the first
    // row shows.
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("categories")}, [this] { reload(); });
    reload();
}

void CategoryBarModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    try {
        apply(db->categoriesDao().forBusinessType(m_businessType));
    } catch (const std::exception& e) {
        // The bar keeps "الكل"; the grid still lists every product.
        qCWarning(lcCategories) << "reading categories failed:" << e.what();
        apply({});
    }
}

void CategoryBarModel::apply(std::vector<Category> categories) {
    // Equal lists skip the reset, so a watch notification with no real change leaves the view
    // alone.
    if (categories == m_categories) return;
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
    emit countChanged();
}

}  // namespace ledgra
