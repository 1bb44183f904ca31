#pragma once

#include "controls/whole_list_model.h"
#include "core/auth/auth_notifier.h"
#include "core/database/tables/catalog_tables.h"

namespace ledgra {

// The category management list: the business type's categories, hidden ones
// included, by sort order, followed live. Removal happens here after the
// screen's question.
class CategoriesListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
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

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    QString businessType() const { return m_businessType; }
    void setBusinessType(const QString& type);
    // Soft-deletes the category; its products keep their category. Emits `message`.
    Q_INVOKABLE bool removeCategory(qint64 categoryId);

    // "هل تريد حذف "<name>"؟ المنتجات لن تحذف."
    static QString removeQuestion(const QString& name);

signals:
    void authChanged();
    void businessTypeChanged();
    void message(const QString& text, bool failure);

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    AuthNotifier* m_auth = nullptr;
    QString m_businessType;
    std::vector<Category> m_rows;
};

}  // namespace ledgra
