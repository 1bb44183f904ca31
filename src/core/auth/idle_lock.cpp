/*
 * Decides idleness by comparing the injected clock with the time of the last input. The
 * single-shot timer only wakes the object to look again. Each change of timeout or arming
 * reschedules it, and check either fires once and disarms or schedules the next look.
 */
#include "idle_lock.h"

namespace ledgra {

IdleLock::IdleLock(Clock clock, QObject* parent) : QObject(parent), m_clock(std::move(clock)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &IdleLock::check);
}

void IdleLock::setTimeoutMinutes(int minutes) {
    m_minutes = std::max(0, minutes);
    schedule();
}

void IdleLock::setArmed(bool armed) {
    m_armed = armed;
    m_lastInput = m_clock();
    schedule();
}

void IdleLock::noteActivity() {
    if (m_armed) m_lastInput = m_clock();
}

qint64 IdleLock::remainingMs() const {
    if (!m_armed || m_minutes <= 0) return -1;
    const qint64 elapsed = m_clock() - m_lastInput;
    // For example, a 5-minute timeout after 120 000 ms without input leaves 180 000 ms.
    return std::max<qint64>(0, qint64(m_minutes) * 60'000 - elapsed);
}

void IdleLock::check() {
    const qint64 remaining = remainingMs();
    if (remaining == 0) {
        m_armed = false;
        m_timer.stop();
        emit idleTimeout();
        return;
    }
    schedule();
}

void IdleLock::schedule() {
    const qint64 remaining = remainingMs();
    if (remaining < 0) {
        m_timer.stop();
        return;
    }
    // Input since the last look moved the deadline: look again then.
    m_timer.start(static_cast<int>(std::min<qint64>(remaining + 50, 60'000)));
}

}  // namespace ledgra
