/*
 * Backs the backup screen. Each worker action asks BackupService for a QFuture, and runOnWorker
 * watches it, showing a busy text while it runs and calling a completion callback on this object's
 * thread. busy() only means a non-empty busy text, so setBusy also acts as the lock that makes
 * other actions return early. A restore runs in two stages: prepareRestore stages the file, then
 * install swaps it in once the worker is idle and sets restartPending, and finishRestore later
 * restarts through the RestartHook. Backup and restore first check the user's right through mayDo.
 */
#include "backup_restore_view_model.h"

#include "core/backup/backup_health.h"
#include "core/backup/backup_service.h"
#include "core/backup/csv_export.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"

#include <QDir>
#include <QFutureWatcher>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBackupScreen, "tallyra.backup.screen", QtInfoMsg)

namespace ledgra {

BackupRestoreViewModel::BackupRestoreViewModel(QObject* parent)
    : FormViewModel(parent), m_db(&DatabaseProvider::require()), m_service(std::make_unique<BackupService>(*m_db)),
      m_backups(this) {
    // A daily backup's result changes dailyFailureText, so BackupHealth changes are forwarded as
    // changed().
    connect(&BackupHealth::shared(), &BackupHealth::changed, this, &BackupRestoreViewModel::changed);
    refreshBackups();
}

void BackupRestoreViewModel::setRestartHook(RestartHook* hook) {
    // Setting the same hook again emits nothing.
    if (m_restart == hook) return;
    m_restart = hook;
    emit changed();
}

QString BackupRestoreViewModel::dailyFailureText() const {
    return BackupHealth::shared().failureText();
}

BackupRestoreViewModel::~BackupRestoreViewModel() = default;

QString BackupRestoreViewModel::folderText() const {
    return QStringLiteral("المجلد: %1").arg(BackupListModel::isolated(QDir::toNativeSeparators(m_service->folder())));
}

QString BackupRestoreViewModel::encodingText() const {
    return csv_export::encodingDescription();
}

void BackupRestoreViewModel::setBusy(const QString& text) {
    m_busyText = text;
    emit changed();
}

void BackupRestoreViewModel::failWith(const QString& text, const char* logContext, const std::exception& e) {
    qCWarning(lcBackupScreen) << logContext << "failed:" << e.what();
    fail(text);
}

void BackupRestoreViewModel::tellShared(const QString& text, const ShareOutcome& outcome) {
    // Full success needs both the folder opened and the paths copied; with either missing the same
    // text is shown as a warning.
    if (outcome.folderOpened && outcome.pathsCopied) succeed(text);
    else succeedWithWarning(text);
}

template <class T>
void BackupRestoreViewModel::runOnWorker(const QString& busyText, QFuture<T> future,
                                         std::function<void(const T&)> done, const char* logContext) {
    // An empty busyText runs quietly: the screen is not marked busy, so listing never blocks other
    // actions.
    if (!busyText.isEmpty()) setBusy(busyText);
    // Parented to this object; the finished handler also deletes it with deleteLater once it has
    // reported.
    auto* watcher = new QFutureWatcher<T>(this);
    if (!busyText.isEmpty()) {
        // Each step of a long operation as it happens.
        connect(watcher, &QFutureWatcherBase::progressTextChanged, this, [this](const QString& text) {
            // Progress text is applied only while still busy, so a late report cannot revive the
            // busy state after the finish cleared it.
            if (busy() && !text.isEmpty()) setBusy(text);
        });
    }
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done), logContext, busyText] {
        watcher->deleteLater();
        // Busy is cleared before the callback runs, so a callback may set a new busy text or start
        // another operation, as restore does.
        if (!busyText.isEmpty()) setBusy({});
        try {
            // Anything thrown while taking the result or inside done becomes a failure made of
            // errorPrefix and the user message, and the cause is logged under logContext.
            done(takeResult(watcher->future()));
        } catch (const std::exception& e) {
            failWith(errorPrefix() + userMessageOf(e), logContext, e);
        }
    });
    // Attached after the connections, so a future that has already finished still reaches the
    // handlers.
    watcher->setFuture(std::move(future));
}

void BackupRestoreViewModel::refreshBackups() {
    // Listing runs without a busy text and may overlap another operation. newestBackupText is
    // computed from the fresh list against the application's current time.
    runOnWorker<QList<BackupFile>>({}, m_service->getBackups(),
                                   [this](const QList<BackupFile>& files) {
                                       m_backups.setBackups(files);
                                       m_newestBackupText = BackupHealth::newestBackupText(files, AppEnvironment::now());
                                       emit changed();
                                   },
                                   "listing backups");
}

bool BackupRestoreViewModel::mayDo(Permission permission) {
    // A refusal thrown by requireRight becomes the message that fail() shows, and fail's result is
    // returned.
    const auto refusal = failureOf([&] { m_service->requireRight(permission, actingUser().id()); }, QString(),
                                   "checking a backup right");
    return refusal ? fail(*refusal) : true;
}

void BackupRestoreViewModel::createBackup() {
    // Refused while busy or without the backup right; mayDo has already shown any refusal.
    if (busy() || !mayDo(Permission::backup)) return;
    runOnWorker<BackupFile>(QStringLiteral("جاري إنشاء النسخة الاحتياطية…"), m_service->createBackup(),
                            [this](const BackupFile& file) {
                                // A failed audit record does not stop the success path below.
                                failureOf([&] { m_service->recordBackup(file, actingUser().id()); }, QString(),
                                          "auditing a backup");
                                m_lastBackupText = QStringLiteral("%1 — %2").arg(
                                    BackupListModel::isolated(file.fileName), BackupListModel::sizeText(file.size));
                                BackupHealth::shared().recordSuccess();
                                emit changed();
                                succeed(QStringLiteral("تم إنشاء النسخة الاحتياطية بنجاح"));
                                // Re-read so the new file appears in the list and newestBackupText
                                // updates.
                                refreshBackups();
                            },
                            "creating a backup");
}

void BackupRestoreViewModel::restore(const QString& path) {
    if (busy() || !mayDo(Permission::restore)) return;
    runOnWorker<StagedRestore>(
        QStringLiteral("جاري فحص النسخة الاحتياطية واستعادتها…"), m_service->prepareRestore(path),
        [this](const StagedRestore& staged) {
            // A backup started meanwhile (the daily one) may still read the
            // file: the swap waits for it, the window does not.
            setBusy(QStringLiteral("جاري استبدال البيانات…"));
            // The staged restore is captured by value, so it stays alive until the worker is idle.
            BackupService::whenWorkerIdle(this, [this, staged] { install(staged); });
        },
        "preparing a restore");
}

void BackupRestoreViewModel::install(const StagedRestore& staged) {
    setBusy({});
    try {
        m_service->installRestore(staged, actingUser().id());
    } catch (const std::exception& e) {
        // Reopened on the old file, or not open at all: then only a restart helps.
        const QString text = errorPrefix() + userMessageOf(e) +
                             (m_db->isOpen() ? QString() : QStringLiteral("، أعد تشغيل التطبيق"));
        failWith(text, "installing a restored database", e);
        return;
    }
    BackupHealth::shared().recordSuccess();  // the data before it is a backup of its own
    refreshBackups();
    const QString pictures =
        staged.picturesRestored > 0 ? QStringLiteral(" الصور المستعادة: %1.").arg(staged.picturesRestored) : QString();
    // Keeps the screen waiting for the user's confirmation, after which finishRestore restarts the
    // application.
    m_restartPending = true;
    emit changed();
    succeed(QStringLiteral("تمت الاستعادة بنجاح.%1 النسخة السابقة من البيانات محفوظة باسم %2. "
                           "سيعود التطبيق إلى شاشة الدخول ليعمل على البيانات المستعادة.")
                .arg(pictures, QFileInfo(staged.safetyBackup).fileName()));
}

void BackupRestoreViewModel::finishRestore() {
    // Cleared first so the prompt closes even when no hook is set or the restart throws.
    m_restartPending = false;
    emit changed();
    // m_restart is a QPointer, so a hook destroyed since it was set reads as null here.
    if (!m_restart) {
        qCWarning(lcBackupScreen) << "restored, but no restart hook was given";
        fail(QStringLiteral("تمت الاستعادة. أعد تشغيل التطبيق ليعمل على البيانات المستعادة"));
        return;
    }
    try {
        m_restart->restart();
    } catch (const std::exception& e) {
        failWith(QStringLiteral("تمت الاستعادة، لكن تعذر تجهيز البيانات: %1. أعد تشغيل التطبيق").arg(userMessageOf(e)),
                 "restarting after a restore", e);
    }
}

void BackupRestoreViewModel::shareDatabase() {
    if (busy()) return;
    try {
        // Runs on this thread rather than the worker; it is refused while an operation is busy.
        const ShareOutcome outcome = m_share.share({m_service->databasePath()});
        tellShared(outcome.message, outcome);
    } catch (const std::exception& e) {
        failWith(errorPrefix() + userMessageOf(e), "sharing the database", e);
    }
}

void BackupRestoreViewModel::exportAndShareCsv() {
    if (busy()) return;
    runOnWorker<QStringList>(QStringLiteral("جاري تصدير الجداول…"), m_service->exportAllCsv(),
                             [this](const QStringList& paths) {
                                 // The count shown is the number of paths the export returned.
                                 m_exportText = QStringLiteral("صُدّر %1 ملفًا (export_*.csv)").arg(paths.size());
                                 emit changed();
                                 const ShareOutcome outcome = m_share.share(paths);
                                 tellShared(QStringLiteral("تم التصدير. ") + outcome.message, outcome);
                             },
                             "exporting CSV");
}

}  // namespace ledgra
