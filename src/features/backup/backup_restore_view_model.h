#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/permissions.h"

#include "backup_list_model.h"
#include "core/platform/share_target.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <functional>
#include <optional>

namespace ledgra {

class AppDatabase;
class BackupService;
struct StagedRestore;

// The backup screen: creating, listing and restoring backups, sharing the
// database file and exporting the main tables as CSV. The file work runs on
// the backup worker; this object only starts it and shows what came back.
class BackupRestoreViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Who backs up or restores: the service checks their stored role and names them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    Q_PROPERTY(QString lastBackupText READ lastBackupText NOTIFY changed)
    // "آخر نسخة احتياطية: منذ 3 أيام", as of the last listing.
    Q_PROPERTY(QString newestBackupText READ newestBackupText NOTIFY changed)
    // The failure of the last daily backup, until a backup succeeds; empty otherwise.
    Q_PROPERTY(QString dailyFailureText READ dailyFailureText NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText CONSTANT)
    Q_PROPERTY(QString encodingText READ encodingText CONSTANT)
    Q_PROPERTY(QString exportText READ exportText NOTIFY changed)
    Q_PROPERTY(ledgra::BackupListModel* backups READ backups CONSTANT)
public:
    explicit BackupRestoreViewModel(QObject* parent = nullptr);
    ~BackupRestoreViewModel() override;

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        if (m_auth == auth) return;
        m_auth = auth;
        emit changed();
    }
    bool busy() const { return !m_busyText.isEmpty(); }
    QString busyText() const { return m_busyText; }
    QString lastBackupText() const { return m_lastBackupText; }
    QString newestBackupText() const { return m_newestBackupText; }
    QString dailyFailureText() const;
    QString folderText() const;
    QString encodingText() const;
    QString exportText() const { return m_exportText; }
    BackupListModel* backups() { return &m_backups; }

    Q_INVOKABLE void createBackup();
    Q_INVOKABLE void refreshBackups();
    // After the user confirmed: checks, backs up the current data, replaces it
    // once no other backup operation runs (waiting without blocking the window).
    Q_INVOKABLE void restore(const QString& path);
    // The restored data is in place: the application starts over at sign-in.
    Q_INVOKABLE void finishRestore();
    Q_INVOKABLE void shareDatabase();
    // Exports the eleven tables, then shares them.
    Q_INVOKABLE void exportAndShareCsv();

    // Tests replace what has no place in a test run.
    void setShareTarget(ShareTarget target) { m_share = std::move(target); }
    void setRestartHook(std::function<void()> restart) { m_restart = std::move(restart); }

signals:
    void changed();
    // kind: "success", "warning" or "error"
    void message(const QString& text, const QString& kind);
    // The file was replaced; the screen confirms before finishRestore().
    void restored(const QString& text);

private:
    template <class T>
    void runOnWorker(const QString& busyText, QFuture<T> future, std::function<void(const T&)> done,
                     const char* logContext);
    void setBusy(const QString& text);
    void fail(const QString& text, const char* logContext, const std::exception& e);
    void install(const StagedRestore& staged);

    std::optional<std::int64_t> actingUser() const { return m_auth ? m_auth->userId() : std::nullopt; }
    // False, with the refusal shown, when the signed-in user may not.
    bool mayDo(Permission permission);

    AppDatabase* m_db = nullptr;
    QPointer<AuthNotifier> m_auth;
    std::unique_ptr<BackupService> m_service;
    BackupListModel m_backups;
    ShareTarget m_share;
    std::function<void()> m_restart;
    QString m_busyText;
    QString m_lastBackupText;
    QString m_newestBackupText;
    QString m_exportText;
};

}  // namespace ledgra
