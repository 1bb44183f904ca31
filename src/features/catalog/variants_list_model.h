#pragma once

#include "core/auth/auth_notifier.h"
#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The variants screen's list: one product's live variants, read again after
// every committed change to them. Deleting happens here, without a question.
class VariantsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY productChanged)
    Q_PROPERTY(QString productName READ productName WRITE setProductName NOTIFY productChanged)
    Q_PROPERTY(QString title READ title NOTIFY productChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    enum Role { VariantIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, AvatarRole };

    explicit VariantsListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    qint64 productId() const { return m_productId; }
    void setProductId(qint64 id);
    QString productName() const { return m_productName; }
    void setProductName(const QString& name);
    QString title() const { return QStringLiteral("متغيرات ") + m_productName; }
    int count() const { return static_cast<int>(m_rows.size()); }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();
    // Marks the variant deleted; emits `message` either way.
    Q_INVOKABLE bool removeVariant(qint64 variantId);

    // The avatar letter: the label's first character, else the SKU's, else "V".
    static QString avatarOf(const ProductVariant& variant);

signals:
    void authChanged();
    void productChanged();
    void countChanged();
    void message(const QString& text, bool failure);

private:
    AuthNotifier* m_auth = nullptr;
    qint64 m_productId = 0;
    QString m_productName;
    std::vector<ProductVariant> m_rows;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
