#pragma once

#include "features/common/whole_list_model.h"
#include "core/database/tables/catalog_tables.h"

namespace ledgra {

// The category management list: the business type's categories, hidden ones
// included, by sort order, followed live. Removal happens here after the
// screen's question.
class CategoriesListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        NameRole,
        OrderTextRole,
        ColorRole,
        TintRole,
        IconRole,
        ImageUrlRole,
        HiddenRole,
        RemoveQuestionRole
    };

    explicit CategoriesListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString businessType() const { return m_businessType; }
    void setBusinessType(const QString& type);
    // Soft-deletes the category; its products keep their category. `finished` tells how it went.
    Q_INVOKABLE bool removeCategory(qint64 categoryId);

    // "هل تريد حذف "<name>"؟ المنتجات لن تحذف."
    static QString removeQuestion(const QString& name);

signals:
    void businessTypeChanged();

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    QString m_businessType;
    std::vector<Category> m_rows;
};

}  // namespace ledgra
