/*
 * Counts wrong PINs, turns the count into a growing wait, and carries that wait across restarts.
 * recordWrongPin and recordRightPin change the count and the steady-clock deadline. save writes
 * the deadline on both the steady clock and the wall clock. restore uses the steady deadline when
 * the boot id matches and the wall deadline otherwise.
 */
#include "pin_lockout.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace ledgra {

std::chrono::seconds PinLockout::waitAfter(int misses) {
    if (misses < kFreeMisses) return std::chrono::seconds{0};
    // Doubling past 15 minutes needs only a few steps; stop before the shift overflows.
    const int doublings = std::min(misses - kFreeMisses, 16);
    // From kFreeMisses misses on, the wait is kFirstWait times 2 to the power of the misses past
    // that point: one more miss gives twice kFirstWait, two more give four times, capped at
    // kLongestWait.
    return std::min(kFirstWait * (std::int64_t{1} << doublings), kLongestWait);
}

std::optional<std::chrono::seconds> PinLockout::recordWrongPin(qint64 nowMs) {
    ++m_misses;
    const auto wait = waitAfter(m_misses);
    if (wait.count() == 0) return std::nullopt;
    m_untilMs = nowMs + std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    return wait;
}

void PinLockout::recordRightPin() {
    m_misses = 0;
    m_untilMs.reset();
}

qint64 PinLockout::remainingMs(qint64 nowMs) const {
    if (!m_untilMs) return 0;
    return std::max<qint64>(0, *m_untilMs - nowMs);
}

PinLockout::Saved PinLockout::save(qint64 nowSteadyMs, const QString& bootId, const QDateTime& nowWall) const {
    const qint64 remaining = remainingMs(nowSteadyMs);
    return {m_misses, bootId, nowSteadyMs + remaining, nowWall.toMSecsSinceEpoch() + remaining};
}

void PinLockout::restore(const Saved& saved, qint64 nowSteadyMs, const QString& bootId, const QDateTime& nowWall) {
    m_misses = std::max(0, saved.misses);
    m_untilMs.reset();
    const qint64 longest = std::chrono::duration_cast<std::chrono::milliseconds>(waitAfter(m_misses)).count();
    // An empty boot id never counts as the same boot, so the wall-clock deadline is used.
    const bool sameBoot = !bootId.isEmpty() && saved.bootId == bootId;
    const qint64 remaining = sameBoot ? saved.untilSteadyMs - nowSteadyMs
                                      : saved.untilWallMs - nowWall.toMSecsSinceEpoch();
    // Clamped to the longest wait the restored count allows, so a wall clock set back cannot
    // lengthen the lockout; a passed deadline, or text that could not be read, leaves none.
    if (remaining > 0) m_untilMs = nowSteadyMs + std::min(remaining, longest);
}

QString PinLockout::Saved::toText() const {
    const QJsonObject object{{QStringLiteral("misses"), misses},
                             {QStringLiteral("boot"), bootId},
                             {QStringLiteral("until_steady_ms"), QString::number(untilSteadyMs)},
                             {QStringLiteral("until_ms"), QString::number(untilWallMs)}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

PinLockout::Saved PinLockout::Saved::fromText(const QString& text) {
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    Saved saved;
    saved.misses = object.value(QStringLiteral("misses")).toInt();
    saved.bootId = object.value(QStringLiteral("boot")).toString();
    saved.untilSteadyMs = object.value(QStringLiteral("until_steady_ms")).toString().toLongLong();
    saved.untilWallMs = object.value(QStringLiteral("until_ms")).toString().toLongLong();
    return saved;
}

}  // namespace ledgra
