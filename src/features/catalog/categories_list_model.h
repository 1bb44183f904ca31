#pragma once

#include "core/auth/auth_notifier.h"
#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The category management list: the business type's categories, hidden ones
// included, by sort order, followed live. Removal happens here after the
// screen's question.
class CategoriesListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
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

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    QString businessType() const { return m_businessType; }
    void setBusinessType(const QString& type);
    int count() const { return static_cast<int>(m_rows.size()); }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();
    // Soft-deletes the category; its products keep their category. Emits `message`.
    Q_INVOKABLE bool removeCategory(qint64 categoryId);

    // "هل تريد حذف "<name>"؟ المنتجات لن تحذف."
    static QString removeQuestion(const QString& name);

signals:
    void authChanged();
    void businessTypeChanged();
    void countChanged();
    void message(const QString& text, bool failure);

private:
    AuthNotifier* m_auth = nullptr;
    QString m_businessType;
    std::vector<Category> m_rows;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
