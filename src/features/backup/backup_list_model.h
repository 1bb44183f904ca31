#pragma once

#include "core/backup/backup_files.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The backups of the documents folder, newest first, as the screen lists them.
class BackupListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by BackupRestoreViewModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { FileNameRole = Qt::UserRole + 1, PathRole, DateTextRole, SizeTextRole, DetailTextRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setBackups(QList<BackupFile> backups);
    const QList<BackupFile>& backups() const { return m_backups; }

    // "2024-03-07 09:05:00", local time.
    static QString dateText(const QDateTime& time);
    // "820 بايت", "12.5 ك.ب", "3.2 م.ب".
    static QString sizeText(qint64 bytes);
    // Left-to-right text (a file name, a date) kept whole inside an Arabic line.
    static QString isolated(const QString& text);

signals:
    void countChanged();

private:
    QList<BackupFile> m_backups;
};

}  // namespace ledgra
