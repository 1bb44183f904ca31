#pragma once

#include "core/database/app_database.h"
#include "list_view_model.h"

namespace ledgra {

// A short list read whole from the database (suppliers, users, held
// invoices…) and read again after every committed change to its tables.
// Subclasses keep the rows and give their roles, and call reload() once they
// are made; this class keeps the count, the empty text and the failure text.
class WholeListModel : public ListViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The Arabic text shown while the list has no rows; empty otherwise.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY countChanged)
    // "حدث خطأ: …" when the last read failed (the list is then empty).
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    int count() const { return m_count; }
    QString emptyTitle() const { return m_count == 0 ? m_emptyTitle : QString(); }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();

signals:
    void countChanged();

protected:
    WholeListModel(const QStringList& tables, QString emptyTitle, const char* logContext, QObject* parent);
    // Reads the rows (throws on failure) and keeps them; returns how many.
    virtual int readRows(AppDatabase& db) = 0;
    virtual void clearRows() = 0;
    // For lists whose empty text depends on a filter; shown from the next reload.
    void setEmptyTitle(const QString& title) { m_emptyTitle = title; }

private:
    QString m_emptyTitle;
    const char* m_logContext;
    int m_count = 0;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
