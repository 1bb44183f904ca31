#pragma once

#include "core/catalog/categories_dao.h"

#include <QAbstractListModel>
#include <QColor>
#include <QQmlEngine>

namespace ledgra {

// The sales screen's category chips: "الكل" first, then the business type's
// active categories by sort order, followed live.
class CategoryBarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the sales screen's view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, NameRole, ColorRole, IconRole, ImageUrlRole };

    explicit CategoryBarModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // Stored business type name whose categories are shown.
    void setBusinessType(const QString& type);

    // The Material icon shown for a category's stored icon key.
    static QString iconFor(const QString& key);

signals:
    void countChanged();

private:
    void reload();
    void apply(std::vector<Category> categories);

    QString m_businessType;
    std::vector<Category> m_categories;
    Subscription m_watch;
};

}  // namespace ledgra
