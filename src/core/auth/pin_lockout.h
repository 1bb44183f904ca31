#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace ledgra {

// Slows down PIN guessing on this keypad: after five wrong PINs in a row it
// waits 30 s, twice as long after each further wrong PIN, at most 15 minutes.
// A right PIN starts the count again. Times are steady milliseconds
// (AppEnvironment::steadyMs), passed in by the caller: a wall clock set back
// or forward does not change a running wait.
class PinLockout {
public:
    static constexpr int kFreeMisses = 5;
    static constexpr std::chrono::seconds kFirstWait{30};
    static constexpr std::chrono::seconds kLongestWait{15 * 60};

    // The wait that follows the given number of wrong PINs in a row (0 below five).
    static std::chrono::seconds waitAfter(int misses);

    // Counts a wrong PIN typed at `nowMs`; returns the wait it starts, if any.
    std::optional<std::chrono::seconds> recordWrongPin(qint64 nowMs);
    void recordRightPin();
    // Milliseconds still to wait at `nowMs`; 0 when PINs may be typed.
    qint64 remainingMs(qint64 nowMs) const;
    int misses() const { return m_misses; }

    // The count and the end of the wait as kept in the database, so that
    // restarting the application does not reset them: the end both on the
    // steady clock of this boot and on the wall clock.
    struct Saved {
        int misses = 0;
        QString bootId;
        qint64 untilSteadyMs = 0;
        qint64 untilWallMs = 0;  // milliseconds since the epoch
        QString toText() const;
        static Saved fromText(const QString& text);  // unreadable text: nothing saved
    };
    Saved save(qint64 nowSteadyMs, const QString& bootId, const QDateTime& nowWall) const;
    // Takes a saved state back. Under the same boot the steady end holds;
    // after a reboot the wall clock's, never longer than the wait the count
    // gives (a clock set back does not extend it).
    void restore(const Saved& saved, qint64 nowSteadyMs, const QString& bootId, const QDateTime& nowWall);

private:
    int m_misses = 0;
    std::optional<qint64> m_untilMs;
};

}  // namespace ledgra
