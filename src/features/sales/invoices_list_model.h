#pragma once

#include "core/database/app_database.h"
#include "core/formatting/currency_utils.h"
#include "core/sales/invoices_dao.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The sales record: invoices newest first, read a page at a time as the view
// scrolls (a shop keeps a million of them), filtered by the search text
// (invoice number or customer). A committed change to invoices reads the
// first page again.
class InvoicesListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    static constexpr int kPageSize = 50;
    enum Role { InvoiceIdRole = Qt::UserRole + 1, NumberRole, SubtitleRole, TotalRole, StatusIconRole, StatusToneRole };

    explicit InvoicesListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    int count() const { return static_cast<int>(m_rows.size()); }
    // "لا توجد فواتير", or "لا توجد نتائج" for a search; empty while rows are shown.
    QString emptyTitle() const;
    QString errorText() const { return m_error; }

    // Drops the pages read and reads the first one again.
    Q_INVOKABLE void reload();

    // "2025-03-07 09:05 - نقداً"
    static QString subtitleOf(const Invoice& invoice);

signals:
    void queryChanged();
    void countChanged();

private:
    std::vector<Invoice> readPage(const std::optional<InvoicePageCursor>& after);

    QString m_query;
    InvoiceListFilter m_filter;
    std::vector<Invoice> m_rows;
    bool m_atEnd = true;
    QString m_currency = kDefaultCurrencySymbol;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
