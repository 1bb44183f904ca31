/*
 * Ties the idle timer to the sign-in state and the settings. The lock is armed while someone is
 * signed in. Its timeout is read again when the sign-in state changes, or when a committed change
 * touches the settings table and the revision says it may have moved. When the idle time runs out
 * it signs the user out with a notice that names the minutes, then emits locked.
 */
#include "auto_lock.h"

#include "core/settings/settings_dao.h"
#include "security_settings.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAutoLock, "tallyra.autolock", QtInfoMsg)

namespace ledgra {

AutoLock::AutoLock(AppDatabase& db, AuthNotifier& auth, IdleLock::Clock clock, QObject* parent)
    : QObject(parent), m_db(db), m_auth(auth), m_idle(std::move(clock)) {
    readTimeout();
    m_idle.setArmed(m_auth.isAuthenticated());
    connect(&m_auth, &AuthNotifier::stateChanged, this, [this] {
        readTimeout();
        m_idle.setArmed(m_auth.isAuthenticated());
    });
    connect(&m_db, &AppDatabase::tablesChanged, this, [this](const QSet<QString>& tables) {
        // Every sale moves the invoice counter; only other settings can change the timeout.
        if (!tables.contains(QStringLiteral("settings"))) return;
        const std::uint64_t revision = m_db.settingsDao().configRevision();
        // A revision of 0 cannot tell one state from another, so it always reads again; otherwise
        // an unchanged revision means the timeout is the one already held.
        if (revision == 0 || revision != m_settingsRevision) readTimeout();
    });
    connect(&m_idle, &IdleLock::idleTimeout, this, [this] {
        if (!m_auth.isAuthenticated()) return;
        qCInfo(lcAutoLock) << "signed out after" << m_idle.timeoutMinutes() << "idle minutes";
        m_auth.logout(lockedNotice(m_idle.timeoutMinutes()));
        emit locked();
    });
}

QString AutoLock::lockedNotice(int minutes) {
    // Arabic counts: one and two have their own words, 3 to 10 take the plural, 11 and up the singular.
    const QString span = minutes == 1   ? QStringLiteral("دقيقة")
                         : minutes == 2 ? QStringLiteral("دقيقتين")
                                        : QStringLiteral("%1 %2").arg(minutes).arg(minutes <= 10 ? QStringLiteral("دقائق")
                                                                                                : QStringLiteral("دقيقة"));
    // For example, 5 gives the digit and the plural word, 12 the digit and the singular word, and
    // 1 or 2 a single word with no digit.
    return QStringLiteral("قُفلت الجلسة تلقائيًا بعد %1 دون استخدام").arg(span);
}

void AutoLock::readTimeout() {
    try {
        m_settingsRevision = m_db.settingsDao().configRevision();
        m_idle.setTimeoutMinutes(security_settings::autoLockMinutesOf(SettingsReader(m_db.settingsDao().getAll())));
    } catch (const std::exception& e) {
        // The lock keeps the timeout it had.
        qCWarning(lcAutoLock) << "auto_lock_timeout could not be read:" << e.what();
    }
}

}  // namespace ledgra
