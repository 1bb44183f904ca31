#pragma once

#include <QDateTime>
#include <chrono>
#include <optional>

namespace ledgra {

// Slows down PIN guessing on this keypad: after five wrong PINs in a row it
// waits 30 s, twice as long after each further wrong PIN, at most 15 minutes.
// A right PIN starts the count again. Held in memory for the run; the caller
// passes the time so tests can move it.
class PinLockout {
public:
    static constexpr int kFreeMisses = 5;
    static constexpr std::chrono::seconds kFirstWait{30};
    static constexpr std::chrono::seconds kLongestWait{15 * 60};

    // The wait that follows the given number of wrong PINs in a row (0 below five).
    static std::chrono::seconds waitAfter(int misses);

    // Counts a wrong PIN typed at `now`; returns the wait it starts, if any.
    std::optional<std::chrono::seconds> recordWrongPin(const QDateTime& now);
    void recordRightPin();
    // Milliseconds still to wait at `now`; 0 when PINs may be typed.
    qint64 remainingMs(const QDateTime& now) const;
    int misses() const { return m_misses; }

private:
    int m_misses = 0;
    QDateTime m_until;
};

}  // namespace ledgra
