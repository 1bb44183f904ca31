#pragma once

#include "core/catalog/category_editing.h"
#include "features/common/form_view_model.h"

#include <QColor>
#include <QUrl>
#include <QVariantList>

namespace ledgra {

// The add/edit category dialog. `open(categoryId)` fills the fields once (0:
// a new category of the business type). The picture is a stored path: the
// dialog previews it and can clear it; whatever picks a picture sets
// `imagePath`.
class CategoryFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY loaded)
    Q_PROPERTY(qint64 categoryId READ categoryId NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY loaded)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY lookChanged)
    Q_PROPERTY(QVariantList iconOptions READ iconOptions NOTIFY loaded)
    Q_PROPERTY(int iconIndex READ iconIndex WRITE setIconIndex NOTIFY lookChanged)
    Q_PROPERTY(QString iconName READ iconName NOTIFY lookChanged)
    Q_PROPERTY(QStringList swatches READ swatches CONSTANT)
    Q_PROPERTY(QString colorText READ colorText NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY lookChanged)
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath NOTIFY lookChanged)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY lookChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY lookChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
public:
    explicit CategoryFormViewModel(QObject* parent = nullptr);

    QString businessType() const { return businessTypeName(m_type); }
    // A stored business type name; anything else counts as retail.
    void setBusinessType(const QString& name);
    qint64 categoryId() const { return m_categoryId; }
    QString name() const { return m_draft.name; }
    void setName(const QString& name);
    QString sortOrder() const { return m_draft.sortOrder; }
    void setSortOrder(const QString& text) { m_draft.sortOrder = text; }
    bool active() const { return m_draft.isActive; }
    void setActive(bool on);
    // {key, name} of each offered icon, in the dropdown's order.
    QVariantList iconOptions() const;
    int iconIndex() const;
    void setIconIndex(int index);
    QString iconName() const { return m_draft.icon; }
    QStringList swatches() const { return categorySwatches(); }
    QString colorText() const { return normalizeCategoryHex(m_draft.color); }
    QColor color() const;
    QColor tint() const;
    QString imagePath() const { return m_draft.imagePath.value_or(QString()); }
    void setImagePath(const QString& path);
    QUrl imageUrl() const;
    // A picture is set (its file may be gone: then only the icon shows).
    bool hasImage() const { return m_draft.imagePath.has_value(); }
    QString nameError() const { return m_nameError; }

    Q_INVOKABLE void open(qint64 categoryId);
    Q_INVOKABLE void pickColor(const QString& hex);
    // Forgets the picture; its file stays where it is.
    Q_INVOKABLE void clearImage() { setImagePath(QString()); }
    // Validates, then inserts or replaces the category; `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void lookChanged();

private:
    BusinessType m_type = BusinessType::retail;
    qint64 m_categoryId = 0;
    CategoryDraft m_draft = CategoryEditor::draftOf(std::nullopt, BusinessType::retail);
    QString m_nameError;
};

}  // namespace ledgra
