/*
 * Feeds the category management list. readRows fills m_rows from the categories DAO for the chosen
 * business type and returns their count. data maps each row to the roles that roleNames exposes to
 * QML. Setting a new business type reloads the list. Removal checks the acting user's permission,
 * runs the write with its done message, and then reloads whether or not the write succeeded.
 */
#include "categories_list_model.h"

#include "catalog_access.h"
#include "category_look.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/category_color.h"
#include "core/catalog/category_editing.h"
#include "core/catalog/category_icon.h"

namespace ledgra {

CategoriesListModel::CategoriesListModel(QObject* parent)
    : WholeListModel({QStringLiteral("categories")}, QStringLiteral("لا توجد فئات بعد"),
                     "reading the categories to manage", parent) {}

int CategoriesListModel::readRows(AppDatabase& db) {
    // No rows until the screen says which business type it manages.
    m_rows = m_businessType.isEmpty() ? std::vector<Category>{}
                                      : db.categoriesDao().manageForBusinessType(m_businessType);
    // The number returned is the count that data() checks rows against, so it must match m_rows.
    return static_cast<int>(m_rows.size());
}

QString CategoriesListModel::removeQuestion(const QString& name) {
    return QStringLiteral("هل تريد حذف \"") + name + QStringLiteral("\"؟ المنتجات لن تحذف.");
}

QVariant CategoriesListModel::data(const QModelIndex& index, int role) const {
    // Rows at or past count() give an empty value instead of reading past the end of m_rows.
    if (!index.isValid() || index.row() >= count()) return {};
    const Category& c = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case CategoryIdRole: return QVariant::fromValue<qint64>(c.id);
        case Qt::DisplayRole:
        case NameRole: return c.nameAr;
        case OrderTextRole: return QStringLiteral("ترتيب %1").arg(c.sortOrder);
        // The stored colour is normalised before it becomes a QColor, so differently written forms
        // of one hex show the same colour. TintRole repeats this before deriving its pale
        // background.
        case ColorRole: return categoryColorOf(normalizeCategoryHex(c.color));
        case TintRole: return category_look::tintOf(categoryColorOf(normalizeCategoryHex(c.color)));
        // The glyph the sales screen's bar shows for the same key.
        case IconRole: return categoryIconGlyph(c.icon);
        case ImageUrlRole: return category_look::imageUrlOf(c.imagePath);
        // Inactive categories stay in the list and are only marked hidden, the inverse of the
        // active flag.
        case HiddenRole: return !c.isActive;
        case RemoveQuestionRole: return removeQuestion(c.nameAr);
        default: return {};
    }
}

QHash<int, QByteArray> CategoriesListModel::roleNames() const {
    return {{CategoryIdRole, "categoryId"}, {NameRole, "name"},         {OrderTextRole, "orderText"},
            {ColorRole, "categoryColor"},   {TintRole, "tint"},         {IconRole, "iconName"},
            {ImageUrlRole, "imageUrl"},     {HiddenRole, "hidden"},     {RemoveQuestionRole, "removeQuestion"}};
}

void CategoriesListModel::setBusinessType(const QString& type) {
    // Setting the type it already has emits nothing and skips the reload.
    if (m_businessType == type) return;
    m_businessType = type;
    emit businessTypeChanged();
    reload();
}

bool CategoriesListModel::removeCategory(qint64 categoryId) {
    // A refusal is reported without opening a write.
    if (!catalog_access::mayEditCategories(actingUser())) return report(false, catalog_access::categoriesRefusal());
    const bool removed = runWrite([&](AppDatabase& db) { CategoryEditor(db, actingUser().id()).remove(categoryId); },
                                  QStringLiteral("تم حذف الفئة"), "removing a category");
    // The list reloads even after a failed removal, so it keeps matching what is stored.
    reload();
    return removed;
}

}  // namespace ledgra
