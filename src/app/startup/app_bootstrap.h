#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/auto_lock.h"
#include "core/database/app_database.h"
#include "core/navigation/app_router.h"
#include "core/pos/cart_notifier.h"
#include "core/printing/print_progress.h"
#include "core/printing/printing_service.h"
#include "core/setup/setup_status.h"
#include "core/sync/local_sync_service.h"
#include "features/common/app_services.h"
#include "startup/shop_format.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <memory>

namespace ledgra {

// The application root's state: prepares the one database, then evaluates the
// two first-run gates. QML shows the screen that matches `stage`.
class AppBootstrap : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Bootstrap)
    QML_SINGLETON
    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stageChanged)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY stageChanged)
    Q_PROPERTY(QString pendingSetupTitle READ pendingSetupTitle NOTIFY stageChanged)
    Q_PROPERTY(QString pendingSetupText READ pendingSetupText NOTIFY stageChanged)
    Q_PROPERTY(QString businessTypeName READ businessTypeNameText NOTIFY stageChanged)
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth NOTIFY stageChanged)
    Q_PROPERTY(ledgra::AppRouter* router READ router NOTIFY stageChanged)
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart CONSTANT)
    Q_PROPERTY(ledgra::PrintProgress* printProgress READ printProgress CONSTANT)
    // Handed to the view models that print and to the backup screen's restore.
    Q_PROPERTY(ledgra::PrintingServiceHandle* printingService READ printingService CONSTANT)
    Q_PROPERTY(ledgra::RestartHook* restartHook READ restartHook CONSTANT)
    // For a signed-in administrator: the last daily backup failed (the frame shows it once signed in).
    Q_PROPERTY(QString backupWarning READ backupWarning NOTIFY backupWarningChanged)
    // The one catalog sync service of the run (the network settings screen drives it).
    Q_PROPERTY(QObject* syncService READ syncService CONSTANT)
public:
    enum class Stage {
        StartupLoading,  // preparing the database
        StartupFailed,   // preparation failed; errorText says why
        GatesLoading,    // computing the first-run gates
        DeviceSetup,     // device role not set up yet
        BusinessSetup,   // business type not chosen yet
        Ready,           // the routed application
    };
    Q_ENUM(Stage)

    ~AppBootstrap() override;
    static AppBootstrap* create(QQmlEngine*, QJSEngine*);
    static AppBootstrap* instance();
    // Destroys the application's instance and with it the database, closed
    // cleanly. Call once the QML engine that reads it is gone.
    static void shutdown();
    // A separate root for tests and tools; the application uses instance().
    static std::unique_ptr<AppBootstrap> createDetached() { return std::unique_ptr<AppBootstrap>(new AppBootstrap()); }

    Stage stage() const { return m_stage; }
    QString errorText() const { return m_errorText; }
    QString loadingMessage() const;
    QString pendingSetupTitle() const;
    QString pendingSetupText() const;
    QString businessTypeNameText() const;
    static QString stageName(Stage stage);

    // Prepares the database at `path` and evaluates the gates. Never throws:
    // a failure moves to StartupFailed with the error's text.
    Q_INVOKABLE void start();
    void startWithPath(const QString& databasePath);
    // Called by a setup screen after saving: the root moves on without a restart.
    Q_INVOKABLE void invalidateDeviceSetup();
    Q_INVOKABLE void invalidateBusinessSetup();
    // After a restore replaced the database file (already reopened): the
    // readiness pass runs on the restored data, the cart is emptied, the user
    // signed out and the gates evaluated again, so the application starts
    // over at the sign-in screen. Throws when the readiness pass fails.
    void restartAfterRestore();

    AppDatabase* database() const { return m_db.get(); }
    AuthNotifier* auth() const { return m_auth.get(); }
    AppRouter* router() const { return m_router.get(); }
    // Signs the user out after the shop's idle minutes (auto_lock_timeout); the cart stays.
    AutoLock* autoLock() const { return m_autoLock.get(); }
    // The one cart of the run (memory only): it survives leaving the sales screen.
    CartNotifier* cart() const { return m_cart.get(); }
    // Receipts and kitchen tickets through the system's print service.
    PrintingService& printing() { return m_printing; }
    PrintingServiceHandle* printingService() { return &m_printingHandle; }
    RestartHook* restartHook() { return &m_restartHook; }
    // Follows every print action started from the screens; its outcome shows there.
    PrintProgress* printProgress() const { return m_printProgress.get(); }
    // The shop's currency symbol for the screens' labels (QML's ShopFormat).
    ShopFormat* shopFormat() const { return m_shopFormat.get(); }
    const std::optional<DeviceSetupStatus>& deviceStatus() const { return m_deviceStatus; }
    const std::optional<BusinessSetupStatus>& businessStatus() const { return m_businessStatus; }
    BusinessType currentBusinessType() const;
    QString backupWarning() const;
    LocalSyncService* syncService() const { return m_sync.get(); }

signals:
    void stageChanged();
    void backupWarningChanged();
    // The catalog was replaced under an open cart: what the cashier should look at.
    void syncNotice(const QString& message);

private:
    // Private: QML must reach the one shared instance through create().
    explicit AppBootstrap(QObject* parent = nullptr);
    void evaluateGates();
    void setStage(Stage stage);
    void startDailyBackup();
    void onCatalogReplaced();

    Stage m_stage = Stage::StartupLoading;
    QString m_errorText;
    std::unique_ptr<AppDatabase> m_db;
    std::unique_ptr<AuthNotifier> m_auth;
    std::unique_ptr<AutoLock> m_autoLock;
    std::unique_ptr<AppRouter> m_router;
    std::unique_ptr<CartNotifier> m_cart = std::make_unique<CartNotifier>();
    SystemPrintOutput m_printOutput;
    PrintingService m_printing{m_printOutput};
    PrintingServiceHandle m_printingHandle{m_printing};
    RestartHook m_restartHook{[this] { restartAfterRestore(); }};
    std::unique_ptr<PrintProgress> m_printProgress = std::make_unique<PrintProgress>();
    std::unique_ptr<ShopFormat> m_shopFormat = std::make_unique<ShopFormat>(nullptr);
    std::optional<DeviceSetupStatus> m_deviceStatus;
    std::optional<BusinessSetupStatus> m_businessStatus;
    QTimer m_dailyBackupTimer;
    std::unique_ptr<LocalSyncService> m_sync = std::make_unique<LocalSyncService>();
};

}  // namespace ledgra
