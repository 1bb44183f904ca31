#include "app_bootstrap.h"

#include "core/backup/backup_health.h"
#include "core/backup/backup_service.h"
#include "core/business/starter_data_service.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/sync/cart_catalog_review.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcStartup, "tallyra.startup", QtInfoMsg)

namespace ledgra {

namespace {
std::unique_ptr<AppBootstrap>& applicationInstance() {
    static std::unique_ptr<AppBootstrap> bootstrap;
    return bootstrap;
}
}  // namespace

AppBootstrap::AppBootstrap(QObject* parent) : QObject(parent) {
    connect(&BackupHealth::shared(), &BackupHealth::changed, this, &AppBootstrap::backupWarningChanged);
    // A shop that leaves the application open for days gets its daily backup too.
    m_dailyBackupTimer.setInterval(60 * 60 * 1000);
    connect(&m_dailyBackupTimer, &QTimer::timeout, this, &AppBootstrap::startDailyBackup);
    connect(m_sync.get(), &LocalSyncService::catalogReplaced, this, &AppBootstrap::onCatalogReplaced);
}
AppBootstrap::~AppBootstrap() {
    if (DatabaseProvider::current() == m_db.get()) DatabaseProvider::install(nullptr);
    // The sync server and the requests under way end before the file closes.
    m_sync.reset();
    // What reads the database goes before it.
    m_router.reset();
    m_shopFormat->attach(nullptr);
    m_autoLock.reset();
    m_auth.reset();
    // A backup being written stops at its next step and leaves no partial
    // file under a backup's name; the next start makes the day's backup.
    BackupService::cancelAndWait();
    if (m_db) {
        const QString path = m_db->path();
        m_db.reset();  // finalises the statements and closes the file, ending its WAL
        qCInfo(lcStartup) << "database closed:" << path;
    }
}

AppBootstrap* AppBootstrap::instance() {
    auto& bootstrap = applicationInstance();
    if (!bootstrap) bootstrap.reset(new AppBootstrap());
    return bootstrap.get();
}

void AppBootstrap::shutdown() {
    applicationInstance().reset();
}

AppBootstrap* AppBootstrap::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString AppBootstrap::stageName(Stage stage) {
    switch (stage) {
        case Stage::StartupLoading: return QStringLiteral("startup-loading");
        case Stage::StartupFailed: return QStringLiteral("startup-failed");
        case Stage::GatesLoading: return QStringLiteral("gates-loading");
        case Stage::DeviceSetup: return QStringLiteral("device-setup");
        case Stage::BusinessSetup: return QStringLiteral("business-setup");
        case Stage::Ready: return QStringLiteral("ready");
    }
    return {};
}

QString AppBootstrap::loadingMessage() const {
    return m_stage == Stage::GatesLoading ? QStringLiteral("جاري تجهيز تاليرا للبيع")
                                          : QStringLiteral("جاري تجهيز تاليرا");
}

QString AppBootstrap::pendingSetupTitle() const {
    switch (m_stage) {
        case Stage::DeviceSetup: return QStringLiteral("إعداد دور الجهاز");
        case Stage::BusinessSetup: return QStringLiteral("إعداد نوع النشاط");
        default: return {};
    }
}

QString AppBootstrap::pendingSetupText() const {
    switch (m_stage) {
        case Stage::DeviceSetup:
            return QStringLiteral("لم يُحدَّد بعد دور هذا الجهاز (رئيسي أو مصاحب). أكمل إعداد الجهاز للمتابعة.");
        case Stage::BusinessSetup: return QStringLiteral("لم يُحدَّد بعد نوع النشاط التجاري. اختر نوع النشاط للمتابعة.");
        default: return {};
    }
}

QString AppBootstrap::businessTypeNameText() const {
    return businessTypeName(currentBusinessType());
}

QString AppBootstrap::backupWarning() const {
    return BackupHealth::shared().warningFor(m_auth && m_auth->isAuthenticated() ? m_auth->role() : std::nullopt);
}

BusinessType AppBootstrap::currentBusinessType() const {
    return ledgra::currentBusinessType(m_businessStatus);
}

void AppBootstrap::start() {
    try {
        startWithPath(AppEnvironment::databasePath());
        if (m_db) {
            // First what an interrupted run left (the worker runs one operation at a time).
            auto* sweep = new QFutureWatcher<QStringList>(this);
            connect(sweep, &QFutureWatcherBase::finished, this, [sweep] {
                sweep->deleteLater();
                try {
                    takeResult(sweep->future());
                } catch (const std::exception& e) {
                    qCWarning(lcStartup) << "sweeping partial backup files failed:" << e.what();
                }
            });
            sweep->setFuture(BackupService(*m_db).sweepStale());
        }
        startDailyBackup();
        m_dailyBackupTimer.start();
    } catch (const AppError& e) {
        // The documents folder could not be found or made.
        m_errorText = e.userMessage();
        qCWarning(lcStartup) << "start-up failed:" << e.what();
        setStage(Stage::StartupFailed);
    }
}

void AppBootstrap::startWithPath(const QString& databasePath) {
    if (m_stage != Stage::StartupLoading) return;  // prepared once per run, never retried
    auto db = std::make_unique<AppDatabase>(databasePath);
    try {
        StarterDataService(*db).ensureReady();
    } catch (const std::exception& e) {
        db->close();
        // The failure screen shows the Arabic reason and, for support, the precise cause.
        const QString reason = userMessageOf(e);
        const QString cause = QString::fromUtf8(e.what());
        m_errorText = reason == cause ? reason : reason + u'\n' + cause;
        qCWarning(lcStartup) << "database preparation failed:" << e.what();
        setStage(Stage::StartupFailed);
        return;
    }
    m_db = std::move(db);
    DatabaseProvider::install(m_db.get());
    // The customer searches' in-memory copy, read while the user signs in.
    m_db->customersDao().readMatchIndexInBackground();
    m_shopFormat->attach(m_db.get());
    m_auth = std::make_unique<AuthNotifier>(*m_db);
    connect(m_auth.get(), &AuthNotifier::stateChanged, this, &AppBootstrap::backupWarningChanged);
    m_autoLock = std::make_unique<AutoLock>(*m_db, *m_auth);
    qCInfo(lcStartup) << "database ready:" << databasePath;
    setStage(Stage::GatesLoading);
    evaluateGates();
}

void AppBootstrap::startDailyBackup() {
    if (!m_db) return;
    // Off the UI thread; the start-up does not wait for it.
    auto* watcher = new QFutureWatcher<std::optional<BackupFile>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher] {
        watcher->deleteLater();
        try {
            if (const auto made = takeResult(watcher->future())) {
                qCInfo(lcStartup) << "daily backup:" << made->fileName;
                BackupHealth::shared().recordSuccess();
            }
        } catch (const std::exception& e) {
            // Told to the administrator at sign-in and on the backup screen, not only logged.
            qCWarning(lcStartup) << "daily backup failed:" << e.what();
            BackupHealth::shared().recordDailyFailure(AppEnvironment::now(), userMessageOf(e));
        }
    });
    watcher->setFuture(BackupService(*m_db).createDailyBackupIfDue());
}

void AppBootstrap::restartAfterRestore() {
    if (!m_db) return;
    // First the readiness pass: when it fails the user stays where the message shows.
    StarterDataService(*m_db).ensureReady();
    m_cart->clearCart();
    m_shopFormat->reload();
    if (m_auth) m_auth->logout();
    m_deviceStatus.reset();
    m_businessStatus.reset();
    qCInfo(lcStartup) << "restarted on the restored database";
    evaluateGates();
}

void AppBootstrap::invalidateDeviceSetup() {
    m_deviceStatus.reset();
    evaluateGates();
}

void AppBootstrap::invalidateBusinessSetup() {
    m_businessStatus.reset();
    evaluateGates();
}

void AppBootstrap::evaluateGates() {
    if (!m_db) return;
    // A gate that cannot be computed counts as not completed.
    if (!m_deviceStatus) {
        try {
            m_deviceStatus = SetupStatusService::deviceSetupStatus(*m_db);
        } catch (const std::exception& e) {
            qCWarning(lcStartup) << "device setup status failed:" << e.what();
            m_deviceStatus = DeviceSetupStatus{};
        }
    }
    if (!m_deviceStatus->completed) return setStage(Stage::DeviceSetup);
    // Every evaluation with a completed device setup applies it: a primary
    // serves, a companion pulls (at most once per 45 seconds for one address).
    m_sync->configure(*m_db, *m_deviceStatus, [](bool ok, const QString& error) {
        if (!ok) qCInfo(lcStartup).noquote() << "sync setup not applied:" << error;
    });
    if (!m_businessStatus) {
        try {
            m_businessStatus = SetupStatusService::businessSetupStatus(*m_db);
        } catch (const std::exception& e) {
            qCWarning(lcStartup) << "business setup status failed:" << e.what();
            m_businessStatus = BusinessSetupStatus{};
        }
    }
    if (!m_businessStatus->completed) return setStage(Stage::BusinessSetup);
    // The router follows the business type; a new type starts it again at "/login".
    if (!m_router)
        m_router = std::make_unique<AppRouter>(*m_auth, currentBusinessType());
    else
        m_router->setBusinessType(currentBusinessType());
    setStage(Stage::Ready);
}

void AppBootstrap::onCatalogReplaced() {
    if (!m_db) return;
    m_shopFormat->reload();  // the currency may have come with the catalog
    try {
        const CartCatalogReview review = reviewCart(*m_db, m_cart->state());
        if (!review.isEmpty()) emit syncNotice(review.message());
    } catch (const std::exception& e) {
        qCWarning(lcStartup) << "checking the cart against the new catalog failed:" << e.what();
    }
}

void AppBootstrap::setStage(Stage stage) {
    const bool changed = m_stage != stage;
    m_stage = stage;
    qCInfo(lcStartup).noquote() << "stage:" << stageName(stage);
    if (changed) emit stageChanged();
}

}  // namespace ledgra
