#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace ledgra {

// Counts the minutes without input and says when they reach the timeout.
// Off while the timeout is 0 or while nobody is signed in (disarmed). The
// clock is a steady one (AppEnvironment::steadyMs): setting the wall clock
// neither locks early nor postpones the lock. It is injected so tests can
// move time; the timer only decides when to look again, the clock decides
// whether the time is up.
class IdleLock : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    explicit IdleLock(Clock clock, QObject* parent = nullptr);

    void setTimeoutMinutes(int minutes);  // 0 or less: off
    int timeoutMinutes() const { return m_minutes; }
    // Armed while someone is signed in; arming starts the idle time afresh.
    void setArmed(bool armed);
    bool armed() const { return m_armed; }
    // Input arrived: the idle time starts again. Cheap: called for every input event.
    void noteActivity();
    // Milliseconds until the lock; -1 when it is off or disarmed.
    qint64 remainingMs() const;
    // Emits `idleTimeout` (once, then disarms) when the time is up.
    void check();

signals:
    void idleTimeout();

private:
    void schedule();

    Clock m_clock;
    int m_minutes = 0;
    bool m_armed = false;
    qint64 m_lastInput = 0;
    QTimer m_timer;
};

}  // namespace ledgra
