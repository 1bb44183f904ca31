/*
 * Turns a category form into a stored row: colour text is normalised, the icon is limited to those
 * the business type offers, and the name is checked against its column's length.
 * CategoryEditor::draftOf fills a form from a row or from defaults; save validates the draft
 * before its transaction, then checks the acting user's permission inside it and either inserts
 * (id 0 or less) or replaces an existing live row. remove soft-deletes under the same permission.
 */
#include "category_editing.h"

#include "core/auth/permissions.h"
#include "core/catalog/categories_dao.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/money_math.h"
#include "core/formatting/whole_number_entry.h"
#include "core/media/picture_paths.h"

#include <QHash>
#include <algorithm>

namespace ledgra {

QString normalizeCategoryHex(const QString& text) {
    QString t = text.trimmed();
    // The leading "#" is optional. Example: " 2563eb " becomes "#2563EB", while "#25" or "zz63eb"
    // gives kDefaultCategoryHex.
    if (t.startsWith(u'#')) t.remove(0, 1);
    const auto hexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (t.size() != 6 || !std::all_of(t.begin(), t.end(), hexDigit)) return kDefaultCategoryHex;
    return u'#' + t.toUpper();
}

const QStringList& categorySwatches() {
    static const QStringList swatches{"#111827", "#334155", "#0F766E", "#14B8A6", "#2563EB", "#38BDF8",
                                      "#7C3AED", "#BE185D", "#DC2626", "#F97316", "#B45309", "#F59E0B",
                                      "#15803D", "#84CC16", "#EC4899", "#64748B"};
    return swatches;
}

std::vector<CategoryIconOption> categoryIconsFor(BusinessType type) {
    // Every icon a category may take, with its name; the shop's table says which it offers.
    static const QHash<QString, QString> names{
        {"category", "عام"},          {"local_cafe", "مشروبات"}, {"restaurant", "مطعم"},
        {"lunch_dining", "ساندوتشات"}, {"bakery_dining", "معجنات"}, {"cake", "حلويات"},
        {"storefront", "متجر"},        {"checkroom", "ملابس"},     {"fitness_center", "جيم"},
    };
    std::vector<CategoryIconOption> options;
    // Icons follow the type's categoryIcons order; a key with no entry in names is shown by its
    // own key.
    for (const QString& key : businessTypeInfo(type).categoryIcons) options.push_back({key, names.value(key, key)});
    return options;
}

QString offeredCategoryIcon(const QString& key, BusinessType type) {
    const auto options = categoryIconsFor(type);
    const bool offered =
        std::any_of(options.begin(), options.end(), [&](const CategoryIconOption& o) { return o.key == key; });
    // An icon the type does not offer falls back to the first one it offers.
    return offered ? key : options.front().key;
}

CategoryDraft CategoryEditor::draftOf(const std::optional<Category>& category, BusinessType type) {
    if (!category)
        return CategoryDraft{{}, offeredCategoryIcon(QStringLiteral("category"), type), kDefaultCategoryHex,
                             std::nullopt, QStringLiteral("0"), true};
    return CategoryDraft{category->nameAr,         offeredCategoryIcon(category->icon, type),
                         category->color,          category->imagePath,
                         QString::number(category->sortOrder), category->isActive};
}

std::optional<Category> CategoryEditor::find(std::int64_t id) {
    return db::selectOne<Category>(m_db.connection(), QStringLiteral("id = ? AND is_deleted = 0"), {id});
}

QString CategoryEditor::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("الاسم مطلوب");
    const auto* column = db::tableFor<Category>().find(QStringLiteral("name_ar"));
    // The limit comes from the schema's name_ar column; a negative value or a missing column means
    // no limit. Length is counted with db::characterCount.
    const int max = column ? column->options.maxLength : -1;
    if (max >= 0 && db::characterCount(trimmed) > max) return QStringLiteral("الحد الأقصى %1 حرفاً").arg(max);
    return {};
}

std::int64_t CategoryEditor::save(std::int64_t id, BusinessType type, const CategoryDraft& draft) {
    if (const QString problem = nameProblem(draft.name); !problem.isEmpty())
        throw ValidationError(problem, QStringLiteral("category name refused: ") + problem);
    // The sort order text must parse as a whole number, with 0 and limits::kMaxQuantity passed as
    // its bounds.
    const std::int64_t sortOrder =
        WholeNumberEntry(draft.sortOrder, 0, limits::kMaxQuantity, 0).require(QStringLiteral("الترتيب"));
    Category row;
    row.id = id;
    row.nameAr = draft.name.trimmed();
    // Icon and colour are checked again on save, so a stale draft cannot store an icon the type
    // does not offer or a malformed colour.
    row.icon = offeredCategoryIcon(draft.icon, type);
    row.color = normalizeCategoryHex(draft.color);
    row.imagePath = picture_paths::toStored(draft.imagePath);  // none when blank
    // The category is stored under the type passed in, whatever type it had before.
    row.businessType = businessTypeName(type);
    row.sortOrder = sortOrder;
    row.isActive = draft.isActive;
    auto& categories = m_db.categoriesDao();
    return m_db.transaction([&] {
        // Permission is checked inside the transaction, after the name and sort order have been
        // validated.
        requirePermission(m_db, m_actingUserId, Permission::manageCatalog);
        // The id is left out of the insert so the database assigns it; the new id is returned.
        if (id <= 0) return categories.insertCategory(CategoriesCompanion::fromRecordWithout(row, &Category::id));
        // Replacing a removed row would bring it back; a missing one would be created.
        if (!find(id))
            throw ValidationError(QStringLiteral("لم يتم العثور على الفئة"),
                                  QStringLiteral("category %1 not found for update").arg(id));
        categories.updateCategory(row);
        return id;
    });
}

void CategoryEditor::remove(std::int64_t id) {
    m_db.transaction([&] {
        requirePermission(m_db, m_actingUserId, Permission::manageCatalog);
        // Soft delete, under the same permission check as save.
        m_db.categoriesDao().removeCategory(id);
    });
}

}  // namespace ledgra
