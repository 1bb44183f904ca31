/*
 * Drives the PIN keypad. Digits collect in m_pin until the shop's length is reached or confirm()
 * is pressed. attempt() then hands the PIN to the AuthNotifier's beginLogin and wipes the local
 * copy. onLoginFinished receives the result, sets the message, refreshes the lockout and replays
 * digits buffered in m_pending while the check ran. The keypad follows whichever notifier auth()
 * returns and rewires its two connections on authChanged. While a lockout lasts, a one-second
 * timer polls lockoutRemainingMs, and setMessage lets the countdown override any other message.
 */
#include "pin_login_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

PinLoginViewModel::PinLoginViewModel(QObject* parent) : FormViewModel(parent) {
    // Without a database, or when reading the settings throws before the assignment, the keypad
    // keeps its default length of 4.
    if (AppDatabase* db = DatabaseProvider::current())
        failureOf([&] { m_pinLength = pin_rules::lengthOf(SettingsReader(db->settingsDao().getAll())); }, {},
                  "reading pin_length for the keypad");
    // The timer only runs while a lockout lasts; updateLockout starts and stops it.
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &PinLoginViewModel::updateLockout);
    connect(this, &FormViewModel::authChanged, this, &PinLoginViewModel::followAuth);
}

void PinLoginViewModel::followAuth() {
    // Rewires only when the notifier itself changed. The old connections are dropped first so a
    // previous notifier's results cannot reach this keypad; m_followed is a QPointer, so a
    // destroyed notifier compares as null.
    if (m_followed != auth()) {
        disconnect(m_loginWatch);
        disconnect(m_stateWatch);
        m_followed = auth();
        m_notice.clear();
        if (m_followed) {
            m_loginWatch = connect(m_followed, &AuthNotifier::loginFinished, this, &PinLoginViewModel::onLoginFinished);
            m_stateWatch = connect(m_followed, &AuthNotifier::stateChanged, this, &PinLoginViewModel::takeNotice);
        }
        takeNotice();
    }
    updateLockout();  // a lockout outlives the screen that showed it
}

void PinLoginViewModel::takeNotice() {
    // A notice is kept only while signed out; an equal value returns early so no needless
    // changed() is emitted.
    const QString notice = auth() && !auth()->isAuthenticated() ? auth()->signOutNotice() : QString();
    if (notice == m_notice) return;
    m_notice = notice;
    emit changed();
}

void PinLoginViewModel::setMessage(const QString& text) {
    m_message = text;
    // m_message is kept even while the countdown is displayed, so each tick of updateLockout can
    // pass it back through here and the countdown text is rewritten.
    setErrorText(lockedOut() ? lockoutMessage(m_lockoutMs) : m_message);
}

QString PinLoginViewModel::lockoutMessage(qint64 remainingMs) {
    // Rounds up to whole seconds so the display never reads 0:00 while time remains: 30001 ms
    // gives 31 seconds, shown as 0:31. Negative input counts as zero.
    const qint64 seconds = (std::max<qint64>(0, remainingMs) + 999) / 1000;
    return QStringLiteral("محاولات خاطئة كثيرة، حاول مرة أخرى بعد %1:%2")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void PinLoginViewModel::updateLockout() {
    const qint64 remaining = auth() ? auth()->lockoutRemainingMs() : 0;
    // Starting only when inactive avoids restarting the interval on every tick, which would push
    // each update back.
    if (remaining > 0 && !m_countdown.isActive()) m_countdown.start();
    if (remaining <= 0) m_countdown.stop();
    if (remaining == m_lockoutMs) return;
    m_lockoutMs = remaining;
    // Once the wait is over the keypad starts afresh.
    setMessage(remaining <= 0 ? QString() : m_message);
    emit changed();
}

bool PinLoginViewModel::canConfirm() const {
    // True only when the shop's length exceeds pin_rules::kShortest, so a shorter PIN could exist
    // that the automatic submit at the last digit would never send.
    return m_pinLength > pin_rules::kShortest;
}

void PinLoginViewModel::digit(const QString& d) {
    // Rejects multi-character input, non-keypad characters and any digit during a lockout. During
    // a check, digits go to m_pending, capped at the PIN length, and onLoginFinished replays them.
    if (d.size() != 1 || !pin_rules::keypadDigitsOnly(d) || lockedOut()) return;
    if (m_attempting) {
        if (m_pending.size() < m_pinLength) m_pending += d;
        return;
    }
    append(d, true);
}

void PinLoginViewModel::append(const QString& d, bool clearsError) {
    // A full PIN ignores further digits; reaching exactly the length submits without the confirm
    // key.
    if (m_pin.size() >= m_pinLength) return;
    m_pin += d;
    m_notice.clear();  // whoever types has seen it
    if (clearsError) setMessage({});
    emit changed();
    if (m_pin.size() == m_pinLength) attempt();
}

void PinLoginViewModel::backspace() {
    if (m_attempting) {
        // During a check backspace edits only the buffered digits, since the PIN under check is
        // already wiped.
        m_pending.chop(1);
        return;
    }
    if (!m_pin.isEmpty()) m_pin.chop(1);
    setMessage({});
    emit changed();
}

void PinLoginViewModel::confirm() {
    // A PIN shorter than kShortest is never sent; full-length PINs are normally sent by append, so
    // this path serves shorter ones.
    if (m_attempting || lockedOut() || m_pin.size() < pin_rules::kShortest) return;
    attempt();
}

void PinLoginViewModel::attempt() {
    // Without a notifier the PIN is wiped and a generic error shown, so the user has to type it
    // again.
    if (!auth()) {
        wipe(m_pin);
        setMessage(QStringLiteral("حدث خطأ، حاول مرة أخرى"));
        emit changed();
        return;
    }
    // Set before beginLogin so digit and backspace already route to m_pending, and digitCount
    // shows full dots.
    m_attempting = true;
    emit changed();
    const bool started = auth()->beginLogin(m_pin);
    wipe(m_pin);  // the worker has its own copy
    if (!started) {  // another keypad's check is still running
        m_attempting = false;
        setMessage(QStringLiteral("حدث خطأ، حاول مرة أخرى"));
        emit changed();
    }
}

void PinLoginViewModel::onLoginFinished(AuthNotifier::LoginResult result) {
    if (!m_attempting) return;  // another keypad's check
    m_attempting = false;
    switch (result) {
        // Success and lockedOut clear the message: success leaves the keypad, and a lockout's text
        // comes from the countdown set by updateLockout just below.
        case AuthNotifier::LoginResult::success: setMessage({}); break;
        case AuthNotifier::LoginResult::wrongPin: setMessage(QStringLiteral("الرمز السري غير صحيح")); break;
        case AuthNotifier::LoginResult::failed: setMessage(QStringLiteral("حدث خطأ، حاول مرة أخرى")); break;
        case AuthNotifier::LoginResult::lockedOut: setMessage({}); break;
    }
    // Runs after setMessage so a fresh lockout replaces the message with the countdown at once.
    updateLockout();
    emit changed();
    if (result == AuthNotifier::LoginResult::success) {
        wipe(m_pending);
        succeed({});
        return;
    }
    // Every unsuccessful check is reported with the text now shown, which is the countdown when
    // the check ended in a lockout.
    fail(errorText());
    // Digits typed during the check start the next PIN (none while locked);
    // the message stays: they were typed before it was shown.
    QString pending = m_pending;
    // Copied and cleared before the replay. If the replayed digits complete a PIN, attempt()
    // starts a new check, and digits typed during that check must go into an empty m_pending.
    wipe(m_pending);
    if (!lockedOut())
        for (const QChar c : pending) append(QString(c), false);
    wipe(pending);
}

void PinLoginViewModel::wipe(QString& text) {
    text.fill(u'0');  // do not keep a typed PIN around
    text.clear();
}

}  // namespace ledgra
