#pragma once

#include "features/common/whole_list_model.h"
#include "core/database/tables/catalog_tables.h"

namespace ledgra {

// The variants screen's list: one product's live variants, read again after
// every committed change to them. Deleting happens here, without a question.
class VariantsListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY productChanged)
    Q_PROPERTY(QString productName READ productName WRITE setProductName NOTIFY productChanged)
    Q_PROPERTY(QString title READ title NOTIFY productChanged)
public:
    enum Role { VariantIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, AvatarRole };

    explicit VariantsListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    qint64 productId() const { return m_productId; }
    void setProductId(qint64 id);
    QString productName() const { return m_productName; }
    void setProductName(const QString& name);
    QString title() const { return QStringLiteral("متغيرات ") + m_productName; }
    // Marks the variant deleted; `finished` tells how it went.
    Q_INVOKABLE bool removeVariant(qint64 variantId);

    // The avatar letter: the label's first character, else the SKU's, else "V".
    static QString avatarOf(const ProductVariant& variant);

signals:
    void productChanged();

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    qint64 m_productId = 0;
    QString m_productName;
    std::vector<ProductVariant> m_rows;
};

}  // namespace ledgra
