/*
 * Presents a list of BackupFile entries to QML as a flat list model with five roles, turning dates
 * and sizes into display text. setBackups replaces the whole list with a model reset and emits
 * countChanged only when the row count differs.
 */
#include "backup_list_model.h"

#include <QLocale>

namespace ledgra {

int BackupListModel::rowCount(const QModelIndex& parent) const {
    // Flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_backups.size());
}

QVariant BackupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_backups.size()) return {};
    const BackupFile& file = m_backups[index.row()];
    switch (role) {
        case FileNameRole: return file.fileName;
        case PathRole: return file.path;
        case DateTextRole: return dateText(file.modified);
        case SizeTextRole: return sizeText(file.size);
        // The date is isolated so its left-to-right digits stay together beside the size in a
        // right-to-left line.
        case DetailTextRole: return isolated(dateText(file.modified)) + QStringLiteral("  ·  ") + sizeText(file.size);
        default: return {};
    }
}

QHash<int, QByteArray> BackupListModel::roleNames() const {
    return {{FileNameRole, "fileName"}, {PathRole, "path"}, {DateTextRole, "dateText"}, {SizeTextRole, "sizeText"},
            {DetailTextRole, "detailText"}};
}

void BackupListModel::setBackups(QList<BackupFile> backups) {
    // Compared before the move, because m_backups is replaced afterwards.
    const bool countChanges = backups.size() != m_backups.size();
    beginResetModel();
    m_backups = std::move(backups);
    endResetModel();
    if (countChanges) emit countChanged();
}

QString BackupListModel::dateText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString BackupListModel::isolated(const QString& text) {
    // Wraps the text in Unicode LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE.
    return QChar(0x2066) + text + QChar(0x2069);
}

QString BackupListModel::sizeText(qint64 bytes) {
    const QLocale c = QLocale::c();  // Western digits
    // Uses 1024-based units with one decimal: 12800 bytes gives 12800 / 1024 = 12.5 in the
    // kilobyte form. Anything under 1024 is printed as whole bytes.
    if (bytes < 1024) return QStringLiteral("%1 بايت").arg(bytes);
    if (bytes < 1024 * 1024) return QStringLiteral("%1 ك.ب").arg(c.toString(double(bytes) / 1024.0, 'f', 1));
    return QStringLiteral("%1 م.ب").arg(c.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

}  // namespace ledgra
