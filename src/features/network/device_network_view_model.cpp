/*
 * Backs the screen that sets up this device for local-network sync: its primary or secondary mode,
 * name, host, port, switches and pairing keys. `load` fills the fields once from the stored
 * settings. Each action sets one busy flag, first stores the fields through `saveSilently`, then
 * calls the `LocalSyncService` given by `setService`; a callback guarded by a `QPointer` clears
 * the flag and reports through `tell`. While a transfer runs, the service's `pullProgress` signal
 * drives the progress fields. Every visible change emits `changed`.
 */
#include "device_network_view_model.h"

#include "core/auth/permissions.h"
#include "core/database/app_database.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/date_extensions.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "core/settings/settings_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>

namespace ledgra {

// Messages at info level and above are logged by default.
Q_LOGGING_CATEGORY(lcNetworkScreen, "tallyra.network", QtInfoMsg)

namespace {
// Turns a switch into the stored flag text of the settings keys; used only for `syncAcceptPushes`.
QString flag(bool on) {
    return keys::flagText(on);
}
}  // namespace

// Forwarding the base form's `stateChanged` lets bindings that listen only to `changed` also see
// the base form's state.
DeviceNetworkViewModel::DeviceNetworkViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("الأجهزة والشبكة المحلية"));
    connect(this, &FormViewModel::stateChanged, this, &DeviceNetworkViewModel::changed);
}

QString DeviceNetworkViewModel::syncOffMessage() {
    return QStringLiteral("فعّل المزامنة المحلية أولا ثم اضغط حفظ وتشغيل.");
}
QString DeviceNetworkViewModel::noHostMessage() {
    return QStringLiteral("اكتب IP الجهاز الرئيسي أولا.");
}

// Null when no service is set or the object is not a `LocalSyncService`. `ready` and `saveAndRun`
// check for this before any call.
LocalSyncService* DeviceNetworkViewModel::sync() const {
    return qobject_cast<LocalSyncService*>(m_service.data());
}

// The old progress connection is dropped before the swap, so a previous service's `pullProgress`
// no longer reaches this model. A new connection is made only when the cast succeeds.
void DeviceNetworkViewModel::setService(QObject* service) {
    if (m_service == service) return;
    disconnect(m_progressWatch);
    m_service = service;
    if (LocalSyncService* s = sync())
        m_progressWatch = connect(s, &LocalSyncService::pullProgress, this, &DeviceNetworkViewModel::onPullProgress);
    emit changed();
}

// Changing the mode replaces any typed name with that mode's default name. Setting the same mode
// again keeps the name.
void DeviceNetworkViewModel::setSecondary(bool secondary) {
    const PosDeviceMode mode = secondary ? PosDeviceMode::secondary : PosDeviceMode::primary;
    if (m_mode == mode) return;
    m_mode = mode;
    m_name = defaultDeviceName(mode);
    emit changed();
}

// Each setter skips equal values, so `changed` fires only on real edits.
void DeviceNetworkViewModel::setDeviceName(const QString& v) {
    if (m_name == v) return;
    m_name = v;
    emit changed();
}
void DeviceNetworkViewModel::setHost(const QString& v) {
    if (m_host == v) return;
    m_host = v;
    emit changed();
}
void DeviceNetworkViewModel::setPort(const QString& v) {
    if (m_port == v) return;
    m_port = v;
    emit changed();
}
void DeviceNetworkViewModel::setSyncEnabled(bool on) {
    if (m_sync == on) return;
    m_sync = on;
    emit changed();
}
void DeviceNetworkViewModel::setOfflineQueueEnabled(bool on) {
    if (m_offline == on) return;
    m_offline = on;
    emit changed();
}
void DeviceNetworkViewModel::setAcceptPushes(bool on) {
    if (m_acceptPushes == on) return;
    m_acceptPushes = on;
    emit changed();
}
// Editing the key clears the format error left by the last failed save.
void DeviceNetworkViewModel::setPrimaryKey(const QString& v) {
    if (m_primaryKey == v) return;
    m_primaryKey = v;
    m_primaryKeyError.clear();
    emit changed();
}

QString DeviceNetworkViewModel::hostLabel() const {
    return secondary() ? QStringLiteral("IP الجهاز الرئيسي") : QStringLiteral("IP هذا الجهاز على الشبكة");
}

QString DeviceNetworkViewModel::hostHelp() const {
    return secondary() ? QStringLiteral("اكتبه كما يظهر في الجهاز الرئيسي.")
                       : QStringLiteral("استخدم هذا الرقم داخل الجهاز المصاحب.");
}

// The first 23 characters are the `yyyy-MM-ddTHH:mm:ss.zzz` part, so any longer suffix is dropped
// before parsing. Text that still does not parse is shown as stored.
QString DeviceNetworkViewModel::lastSyncText() const {
    if (m_lastSync.trimmed().isEmpty()) return QStringLiteral("لم تتم مزامنة بعد");
    // Stored as ISO local time; shown as every other date of the application.
    const QDateTime at = QDateTime::fromString(m_lastSync.left(23), Qt::ISODateWithMs);
    return at.isValid() ? DateExtensions::toDateTimeString(at) : m_lastSync;
}

// Runs at most once with success. `m_loaded` is set only at the end of the `try` block, so a
// missing database or a failed read leaves a later call free to try again.
void DeviceNetworkViewModel::load() {
    if (m_loaded) return;
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return tell(databaseMissingText(), true);
    try {
        // The primary's key is made when this device first serves, or here.
        m_pairingKey = sync::groupedPairingKey(LocalSyncService::ensurePairingKey(*db));
        // The mode is secondary only for the exact text "secondary"; a missing or other value
        // means primary. The port falls back to 8787 only when the key is absent, not when it is
        // stored empty.
        const SettingsReader s(db->settingsDao().getAll());
        m_mode =
            s.raw(keys::deviceMode) == QStringLiteral("secondary") ? PosDeviceMode::secondary : PosDeviceMode::primary;
        const QString name = s.raw(keys::deviceName).value_or(QString());
        m_name = name.trimmed().isEmpty() ? defaultDeviceName(m_mode) : name;
        m_host = s.raw(keys::primaryDeviceHost).value_or(QString());
        m_port = s.raw(keys::primaryDevicePort).value_or(QStringLiteral("8787"));
        // The screen shows a switch on unless it was stored as "false".
        m_sync = s.raw(keys::syncEnabled) != QStringLiteral("false");
        m_offline = s.raw(keys::offlineQueueEnabled) != QStringLiteral("false");
        // Unlike the two switches above, which are on unless stored as "false", accepting pushes
        // is on only when stored as true.
        m_acceptPushes = s.eqTrue(keys::syncAcceptPushes);
        m_primaryKey = sync::groupedPairingKey(s.raw(keys::primaryDeviceKey).value_or(QString()));
        m_lastSync = s.raw(keys::lastSyncAt).value_or(QString());
        m_addresses = LocalSyncService::localIpAddresses();
        m_loaded = true;
    } catch (const std::exception& e) {
        qCWarning(lcNetworkScreen) << "reading the device setup failed:" << e.what();
        return tell(errorPrefix() + userMessageOf(e), true);
    }
    emit changed();
}

// Does nothing while no pairing key was read, for example before `load` succeeded.
void DeviceNetworkViewModel::copyPairingKey() {
    if (m_pairingKey.isEmpty()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(m_pairingKey);
    emit told(QStringLiteral("تم نسخ مفتاح الربط"), QStringLiteral("success"));
}

void DeviceNetworkViewModel::useAddress(const QString& address) {
    setHost(address);
}

// The host is trimmed, and an empty or blank port becomes 8787. The mode and the sync switch are
// passed as they stand.
DeviceSetupStatus DeviceNetworkViewModel::setupFromFields() const {
    const QString port = m_port.trimmed().isEmpty() ? QStringLiteral("8787") : m_port.trimmed();
    return DeviceSetupStatus{true, m_mode, m_host.trimmed(), port, m_sync};
}

// The message stays on screen as the status and is also sent once through `told`, of kind "error"
// or "success".
void DeviceNetworkViewModel::tell(const QString& message, bool isError) {
    m_status = message;
    m_statusIsError = isError;
    emit changed();
    emit told(message, isError ? QStringLiteral("error") : QStringLiteral("success"));
}

// Values outside the three cases count as not busy.
bool DeviceNetworkViewModel::isBusy(Busy which) const {
    switch (which) {
        case Busy::setup: return m_savingSetup;
        case Busy::checking: return m_checking;
        case Busy::transfer: return m_transferring;
    }
    return false;
}

void DeviceNetworkViewModel::setBusy(Busy which, bool on) {
    switch (which) {
        case Busy::setup: m_savingSetup = on; break;
        case Busy::checking: m_checking = on; break;
        case Busy::transfer: m_transferring = on; break;
    }
    emit changed();
}

// Returns nothing on success and the reason on failure; callers treat any returned value as
// failure and clear their busy flag. The checks run in this order: permission, key format, then
// database. In secondary mode an empty key passes and is stored empty. A typed key that normalizes
// to nothing is refused and shown as the key error.
std::optional<QString> DeviceNetworkViewModel::saveSilently(const QString& failurePrefix) {
    auto refuse = [&](const QString& reason) -> std::optional<QString> {
        tell(failurePrefix + reason, true);
        return reason;
    };
    if (!actingUser().may(Permission::changeShopSettings))
        return refuse(QStringLiteral("ليست لديك صلاحية تعديل إعدادات الأجهزة"));
    const QString typedKey = m_primaryKey.trimmed();
    const QByteArray key = sync::normalizedPairingKey(typedKey);
    if (secondary() && !typedKey.isEmpty() && key.isEmpty()) {
        m_primaryKeyError = QStringLiteral("مفتاح الربط 32 حرفًا من 0-9 و a-f كما يظهر في الجهاز الرئيسي");
        return refuse(m_primaryKeyError);
    }
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return refuse(QStringLiteral("قاعدة البيانات غير جاهزة"));
    const DeviceSetupForm form{m_name, m_mode, m_offline, m_host, m_port, m_sync};
    try {
        // The device setup and the one mode-specific setting are written inside a single
        // `transaction` call. A secondary stores the primary's key; a primary stores whether it
        // accepts pushes.
        db->transaction([&] {
            saveDeviceSetup(*db, form);
            auto& settings = db->settingsDao();
            if (secondary())
                settings.setValue(keys::primaryDeviceKey, QString::fromLatin1(key));
            else
                settings.setValue(keys::syncAcceptPushes, flag(m_acceptPushes));
        });
    } catch (const std::exception& e) {
        qCWarning(lcNetworkScreen) << "saving the device setup failed:" << e.what();
        return refuse(userMessageOf(e));
    }
    // What was stored, as the screen now shows it.
    if (m_name.trimmed().isEmpty()) m_name = defaultDeviceName(m_mode);
    if (m_port.trimmed().isEmpty()) m_port = QStringLiteral("8787");
    if (secondary()) m_primaryKey = sync::groupedPairingKey(QString::fromLatin1(key));
    emit changed();
    return std::nullopt;
}

// Refuses with a message, checking in order: sync switched off, then a missing host (only when
// `needsHost`), then a missing service.
bool DeviceNetworkViewModel::ready(bool needsHost) {
    if (!m_sync) {
        tell(syncOffMessage(), true);
        return false;
    }
    if (needsHost && m_host.trimmed().isEmpty()) {
        tell(noHostMessage(), true);
        return false;
    }
    if (!sync()) {
        tell(QStringLiteral("خدمة المزامنة غير جاهزة"), true);
        return false;
    }
    return true;
}

// Does not call `ready`, so the setup is stored even with sync off. The busy flag is set before
// saving, and every early return clears it again.
void DeviceNetworkViewModel::saveAndRun() {
    if (m_savingSetup) return;
    const QString prefix = QStringLiteral("تعذر حفظ أو تشغيل المزامنة: ");
    setBusy(Busy::setup, true);
    if (saveSilently(prefix)) return setBusy(Busy::setup, false);
    AppDatabase* db = DatabaseProvider::current();
    LocalSyncService* service = sync();
    if (!service || !db) {
        tell(prefix + QStringLiteral("خدمة المزامنة غير جاهزة"), true);
        return setBusy(Busy::setup, false);
    }
    QPointer<DeviceNetworkViewModel> self(this);
    // The callback captures a `QPointer`, so an answer that arrives after this model is destroyed
    // does nothing. `setupSaved(false)` follows only a successful run.
    service->configure(*db, setupFromFields(), [self, prefix](bool ok, const QString& error) {
        if (!self) return;
        self->setBusy(Busy::setup, false);
        if (!ok) return self->tell(prefix + error, true);
        self->tell(QStringLiteral("تم حفظ إعدادات الجهاز وتشغيل حالة الشبكة الحالية."), false);
        emit self->setupSaved(false);
    });
}

// A primary needs no host, so `ready(false)`. The port is read after `saveSilently`, which turns
// an empty port into 8787. It is captured for the success message, and the address list is read
// again after the start.
void DeviceNetworkViewModel::startPrimary() {
    if (m_checking || !ready(false)) return;
    const QString prefix = QStringLiteral("تعذر تشغيل الجهاز الرئيسي: ");
    setBusy(Busy::checking, true);
    if (saveSilently(prefix)) return setBusy(Busy::checking, false);
    AppDatabase* db = DatabaseProvider::current();
    QPointer<DeviceNetworkViewModel> self(this);
    const int port = sync::portOf(m_port);
    sync()->configure(*db, setupFromFields(), [self, prefix, port](bool ok, const QString& error) {
        if (!self) return;
        self->setBusy(Busy::checking, false);
        if (!ok) return self->tell(prefix + error, true);
        self->m_addresses = LocalSyncService::localIpAddresses();
        self->tell(
            QStringLiteral("الجهاز الرئيسي جاهز على المنفذ %1. استخدم أحد عناوين IP التالية في الجهاز المصاحب: %2")
                .arg(port)
                .arg(self->m_addresses.join(QStringLiteral(" - "))),
            false);
    });
}

// Shared by the test, pull and push actions. `request` is a member function of the service, and
// `success` builds the success message from the returned status. Only transfers set the progress
// fields: -1 and the start text before the call, 0 and no text in the callback.
void DeviceNetworkViewModel::runRequest(Busy busy, const QString& failurePrefix, const QString& progressText,
                                        const Request& request, const Success& success) {
    if (isBusy(busy) || !ready(true)) return;
    setBusy(busy, true);
    if (saveSilently(failurePrefix)) return setBusy(busy, false);
    const bool transfer = busy == Busy::transfer;
    if (transfer) {
        m_progress = -1;
        m_progressText = progressText;
    }
    QPointer<DeviceNetworkViewModel> self(this);
    (sync()->*request)(*DatabaseProvider::current(), setupFromFields(),
                       [self, busy, transfer, failurePrefix, success](const SyncOutcome& o) {
                           if (!self) return;
                           if (transfer) {
                               self->m_progressText.clear();
                               self->m_progress = 0;
                               // Pulls and pushes store their time; the screen shows it at once.
                               if (o.ok) self->m_lastSync = sync::isoLocalTime(AppEnvironment::now());
                           }
                           self->setBusy(busy, false);
                           if (!o.ok) return self->tell(failurePrefix + o.error, true);
                           self->tell(success(o.status), false);
                       });
}

// Shares the checking flag with `startPrimary`, so a test and a primary start cannot overlap.
void DeviceNetworkViewModel::testConnection() {
    runRequest(Busy::checking, QStringLiteral("الاتصال فشل: "), {}, &LocalSyncService::testPrimaryConnection,
               [](const sync::LocalSyncStatus& s) {
                   return s.message + QStringLiteral(" - المنتجات الموجودة على الرئيسي: ") +
                          QString::number(s.productCount);
               });
}

void DeviceNetworkViewModel::pullProducts() {
    QPointer<DeviceNetworkViewModel> self(this);
    runRequest(Busy::transfer, QStringLiteral("تعذرت المزامنة من الرئيسي: "),
               QStringLiteral("جارٍ الاتصال بالجهاز الرئيسي…"), &LocalSyncService::syncCatalogFromPrimary,
               [self](const sync::LocalSyncStatus& s) {
                   // The pulled settings may carry another business type: both gates look again.
                   if (self) emit self->setupSaved(true);
                   return s.message + QStringLiteral(" - تم تحديث %1 منتج.").arg(s.productCount);
               });
}

void DeviceNetworkViewModel::pushChanges() {
    runRequest(Busy::transfer, QStringLiteral("تعذر إرسال التعديلات للرئيسي: "), QStringLiteral("جارٍ إرسال الكتالوج…"),
               &LocalSyncService::pushCatalogToPrimary, [](const sync::LocalSyncStatus& s) {
                   return s.message + QStringLiteral(" - كتالوج الرئيسي الآن %1 منتج.").arg(s.productCount);
               });
}

// Ignored unless a transfer is running. Receiving fills 0 to 0.5 and the saving phase fills 0.5 to
// 1. For example, 3 of 6 received units give 0.25, and 40 of 80 saved give 0.75 and "50%". A total
// of 0 gives -1. The English locale keeps the megabyte figure in western digits with a '.' decimal
// point.
void DeviceNetworkViewModel::onPullProgress(LocalSyncService::Phase phase, qint64 done, qint64 total) {
    if (!m_transferring) return;
    const QLocale western(QLocale::English);
    if (phase == LocalSyncService::Phase::receiving) {
        const QString mb = western.toString(double(done) / (1024.0 * 1024.0), 'f', 1);
        m_progress = total > 0 ? 0.5 * double(done) / double(total) : -1;
        m_progressText = QStringLiteral("جارٍ استلام المنتجات… %1 م.ب").arg(mb);
    } else {
        m_progress = total > 0 ? 0.5 + 0.5 * double(done) / double(total) : -1;
        m_progressText = total > 0
                             ? QStringLiteral("جارٍ حفظ المنتجات… %1%").arg(qRound(100.0 * double(done) / double(total)))
                             : QStringLiteral("جارٍ قراءة المنتجات…");
    }
    emit changed();
}

}  // namespace ledgra
