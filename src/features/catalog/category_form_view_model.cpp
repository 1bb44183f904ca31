/*
 * Backs the category dialog. open loads a category, or none, into m_draft through CategoryEditor.
 * Setters edit the draft and emit lookChanged when the preview changes. save checks the name
 * before CategoryEditor stores the draft. Changing the business type reopens the form empty,
 * because the icon choices depend on the type. The three signals separate refilled fields
 * (loaded), preview changes (lookChanged) and error text (stateChanged).
 */
#include "category_form_view_model.h"

#include "catalog_access.h"
#include "category_look.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/category_color.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

#include <QVariantMap>

namespace ledgra {

CategoryFormViewModel::CategoryFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة فئة"));
}

void CategoryFormViewModel::setBusinessType(const QString& name) {
    // Empty or unknown names fall back to retail, so setting one while already on retail changes
    // nothing and does not reopen.
    const BusinessType type = parseBusinessType(name).value_or(BusinessType::retail);
    if (type == m_type) return;
    m_type = type;
    open(0);
}

void CategoryFormViewModel::open(qint64 categoryId) {
    // The id is reset first, so a failed or missing lookup leaves a new-category form rather than
    // one still editing the old id.
    m_categoryId = 0;
    m_nameError.clear();
    QString error;
    std::optional<Category> category;
    AppDatabase* db = DatabaseProvider::current();
    // An id of 0 or below, or no current database, skips the lookup and gives an empty draft with
    // no error.
    if (categoryId > 0 && db) {
        const auto failure = failureOf([&] { category = CategoryEditor(*db, actingUser().id()).find(categoryId); },
                                       "opening a category for editing");
        if (failure) error = *failure;
        else if (!category) error = QStringLiteral("لم يتم العثور على الفئة");
    }
    if (category) m_categoryId = category->id;
    // When category is empty, draftOf gives the defaults for the current business type.
    m_draft = CategoryEditor::draftOf(category, m_type);
    setTitle(m_categoryId > 0 ? QStringLiteral("تعديل فئة") : QStringLiteral("إضافة فئة"));
    setErrorText(error);
    emit loaded();
    emit lookChanged();
    emit stateChanged();
}

void CategoryFormViewModel::setName(const QString& name) {
    m_draft.name = name;
    // A problem shown under the field goes once the field is fixed.
    if (!m_nameError.isEmpty() && CategoryEditor::nameProblem(name).isEmpty()) {
        m_nameError.clear();
        emit stateChanged();
    }
}

void CategoryFormViewModel::setActive(bool on) {
    if (m_draft.isActive == on) return;
    m_draft.isActive = on;
    emit lookChanged();
}

QVariantList CategoryFormViewModel::iconOptions() const {
    QVariantList list;
    for (const auto& option : categoryIconsFor(m_type))
        list << QVariantMap{{QStringLiteral("key"), option.key}, {QStringLiteral("name"), option.name}};
    return list;
}

int CategoryFormViewModel::iconIndex() const {
    const auto options = categoryIconsFor(m_type);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].key == m_draft.icon) return static_cast<int>(i);
    // Falls back to the first option when the draft's icon key is not one this business type
    // offers.
    return 0;
}

void CategoryFormViewModel::setIconIndex(int index) {
    const auto options = categoryIconsFor(m_type);
    // Out-of-range indices, such as -1 from a dropdown with no selection, are ignored.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    const QString key = options[static_cast<std::size_t>(index)].key;
    if (key == m_draft.icon) return;
    m_draft.icon = key;
    emit lookChanged();
}

QColor CategoryFormViewModel::color() const {
    return categoryColorOf(colorText());
}

QColor CategoryFormViewModel::tint() const {
    return category_look::tintOf(color());
}

void CategoryFormViewModel::pickColor(const QString& hex) {
    const QString normalized = normalizeCategoryHex(hex);
    // The comparison is made on normalised text, so choosing the current colour written another
    // way emits nothing.
    if (normalized == colorText()) return;
    m_draft.color = normalized;
    emit lookChanged();
}

void CategoryFormViewModel::setImagePath(const QString& path) {
    // A blank or whitespace-only path means no picture, while a real path is kept as given,
    // untrimmed.
    const std::optional<QString> next = path.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(path);
    if (next == m_draft.imagePath) return;
    m_draft.imagePath = next;
    emit lookChanged();
}

QUrl CategoryFormViewModel::imageUrl() const {
    return category_look::imageUrlOf(m_draft.imagePath);
}

bool CategoryFormViewModel::save() {
    // A second save while one is still running is refused.
    if (saving()) return false;
    if (!catalog_access::mayEditCategories(actingUser())) return fail(catalog_access::categoriesRefusal());
    m_nameError = CategoryEditor::nameProblem(m_draft.name);
    // Name problems show under the field before any permission-checked database work begins.
    if (!m_nameError.isEmpty()) return showFieldProblems();
    // This is taken before runSave because the save lambda overwrites m_categoryId with the stored
    // id, which would make a new category read as an edit.
    const bool editing = m_categoryId > 0;
    return runSave(
        [&](AppDatabase& db) { m_categoryId = CategoryEditor(db, actingUser().id()).save(m_categoryId, m_type, m_draft); },
        editing ? QStringLiteral("تم تعديل الفئة") : QStringLiteral("تم إضافة الفئة"), "saving a category");
}

}  // namespace ledgra
