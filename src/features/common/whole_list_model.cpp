/*
 * Reads a whole list inside one model reset, and reads it again whenever the watched tables
 * commit.
 */
#include "whole_list_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

namespace ledgra {

WholeListModel::WholeListModel(const QStringList& tables, QString emptyTitle, const char* logContext,
                               QObject* parent)
    : ListViewModel(parent), m_emptyTitle(std::move(emptyTitle)), m_logContext(logContext) {
    // Without a database at construction no watch is made, so later commits do not reload this
    // model.
    if (AppDatabase* db = DatabaseProvider::current()) m_watch = db->watch(tables, [this] { reload(); });
}

void WholeListModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    beginResetModel();
    int count = 0;
    const auto failure = failureOf([&] { count = readRows(*db); }, m_logContext);
    if (failure) {
        // On a failed read the rows are cleared and count set to zero, so rowCount never reaches
        // past the rows kept.
        clearRows();
        count = 0;
    }
    m_count = count;
    m_error = failure.value_or(QString());
    endResetModel();
    emit countChanged();
}

}  // namespace ledgra
