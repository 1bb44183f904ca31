#include "pin_lockout.h"

#include <algorithm>

namespace ledgra {

std::chrono::seconds PinLockout::waitAfter(int misses) {
    if (misses < kFreeMisses) return std::chrono::seconds{0};
    // Doubling past 15 minutes needs only a few steps; stop before the shift overflows.
    const int doublings = std::min(misses - kFreeMisses, 16);
    return std::min(kFirstWait * (std::int64_t{1} << doublings), kLongestWait);
}

std::optional<std::chrono::seconds> PinLockout::recordWrongPin(const QDateTime& now) {
    ++m_misses;
    const auto wait = waitAfter(m_misses);
    if (wait.count() == 0) return std::nullopt;
    m_until = now.addSecs(wait.count());
    return wait;
}

void PinLockout::recordRightPin() {
    m_misses = 0;
    m_until = QDateTime();
}

qint64 PinLockout::remainingMs(const QDateTime& now) const {
    if (!m_until.isValid()) return 0;
    return std::max<qint64>(0, now.msecsTo(m_until));
}

}  // namespace ledgra
