#pragma once

#include "backup_list_model.h"
#include "core/platform/share_target.h"
#include "features/common/app_services.h"
#include "features/common/form_view_model.h"

#include <QFuture>
#include <QPointer>
#include <functional>

namespace ledgra {

class AppDatabase;
class BackupService;
struct StagedRestore;

// The backup screen: creating, listing and restoring backups, sharing the
// database file and exporting the main tables as CSV. The file work runs on
// the backup worker; this object only starts it and shows what came back.
// Each operation ends with `finished` (its tone in outcomeKind); a restore
// that put the backup in place ends with restartPending set, and the screen
// confirms before finishRestore().
class BackupRestoreViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Starts the application over after a restore (Bootstrap.restartHook).
    Q_PROPERTY(ledgra::RestartHook* restartHook READ restartHook WRITE setRestartHook NOTIFY changed)
    Q_PROPERTY(bool restartPending READ restartPending NOTIFY changed)
    // An operation runs on the worker (listing the backups runs without it).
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

    RestartHook* restartHook() const { return m_restart; }
    void setRestartHook(RestartHook* hook);
    bool restartPending() const { return m_restartPending; }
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

signals:
    void changed();

private:
    template <class T>
    void runOnWorker(const QString& busyText, QFuture<T> future, std::function<void(const T&)> done,
                     const char* logContext);
    void setBusy(const QString& text);
    // Tells `text` as the outcome and logs the cause.
    void failWith(const QString& text, const char* logContext, const std::exception& e);
    void install(const StagedRestore& staged);
    // What the share reached: a success when both ways worked, else a warning.
    void tellShared(const QString& text, const ShareOutcome& outcome);

    // False, with the refusal told, when the signed-in user may not.
    bool mayDo(Permission permission);

    AppDatabase* m_db = nullptr;
    std::unique_ptr<BackupService> m_service;
    BackupListModel m_backups;
    ShareTarget m_share;
    QPointer<RestartHook> m_restart;
    bool m_restartPending = false;
    QString m_busyText;
    QString m_lastBackupText;
    QString m_newestBackupText;
    QString m_exportText;
};

}  // namespace ledgra
