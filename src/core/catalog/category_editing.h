#pragma once

#include "core/business/business_type.h"
#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ledgra {

// The colour a new category gets and an unreadable colour text becomes.
inline const QString kDefaultCategoryHex = QStringLiteral("#2563EB");

// Trimmed, one leading "#" dropped, six hexadecimal digits → "#" + them in
// upper case; anything else (blank, five digits, a colour word) → "#2563EB".
QString normalizeCategoryHex(const QString& text);

// The sixteen colours offered in the category dialog, in their order.
const QStringList& categorySwatches();

struct CategoryIconOption {
    QString key;   // stored icon key, also its Material icon name
    QString name;  // Arabic name in the dropdown
    bool operator==(const CategoryIconOption&) const = default;
};
// The icon keys offered for a kind of shop, in the dropdown's order.
std::vector<CategoryIconOption> categoryIconsFor(BusinessType type);
// `key` when the shop's list offers it, else the first offered key ("category").
QString offeredCategoryIcon(const QString& key, BusinessType type);

// The category dialog's fields as typed.
struct CategoryDraft {
    QString name;
    QString icon;
    QString color;
    std::optional<QString> imagePath;
    QString sortOrder;  // whole number; unreadable counts as 0
    bool isActive = true;
};

// The category screen's writes.
class CategoryEditor {
public:
    // `actingUserId`: who saves. Every write checks, inside its transaction,
    // that this user may manage the catalog as stored now.
    CategoryEditor(AppDatabase& db, std::optional<std::int64_t> actingUserId) : m_db(db), m_actingUserId(actingUserId) {}

    // The draft the dialog starts from: the category's values, or a new
    // category's; an icon the shop does not offer becomes "category".
    static CategoryDraft draftOf(const std::optional<Category>& category, BusinessType type);
    // The category when it exists and is not deleted.
    std::optional<Category> find(std::int64_t id);
    // "الاسم مطلوب" for a blank name, the limit for a long one; empty when fine.
    static QString nameProblem(const QString& name);
    // Inserts (id 0) or replaces the category of `type` with the draft's values
    // (name trimmed, colour normalized). Throws ValidationError; nothing is
    // written then. Returns the category's id.
    std::int64_t save(std::int64_t id, BusinessType type, const CategoryDraft& draft);
    // Soft delete; the category's products keep their category_id.
    void remove(std::int64_t id);

private:
    AppDatabase& m_db;
    std::optional<std::int64_t> m_actingUserId;
};

}  // namespace ledgra
