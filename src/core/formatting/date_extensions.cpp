#include "date_extensions.h"

#include <QLocale>
#include <limits>
#include <map>

namespace ledgra {

namespace {

// The zone's offset by interval between its transitions, filled as instants
// are read. Qt computes an instant's offset in a QTimeZone from the zone's
// rules on every call (microseconds each in zones with daylight saving); here
// only the first instant of each interval pays that, the others cost a map
// lookup. One cache per thread, so no lock.
class ZoneOffsets {
public:
    int offsetAt(const QTimeZone& zone, qint64 utcSeconds) {
        if (zone != m_zone) {
            m_zone = zone;
            m_intervals.clear();
        }
        auto it = m_intervals.upper_bound(utcSeconds);
        if (it != m_intervals.begin()) {
            --it;
            if (utcSeconds < it->second.end) return it->second.offset;
        }
        return learn(utcSeconds);
    }

private:
    struct Interval {
        qint64 end;
        int offset;
    };

    int learn(qint64 utcSeconds) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
        const int offset = m_zone.offsetFromUtc(at);
        qint64 start = std::numeric_limits<qint64>::min();
        qint64 end = std::numeric_limits<qint64>::max();
        // The last transition at or before the instant, and the first after it.
        const auto previous = m_zone.previousTransition(at.addSecs(1));
        if (previous.atUtc.isValid()) start = previous.atUtc.toSecsSinceEpoch();
        const auto next = m_zone.nextTransition(at);
        if (next.atUtc.isValid()) end = next.atUtc.toSecsSinceEpoch();
        // Only an interval that surely holds the instant is remembered.
        if (start <= utcSeconds && utcSeconds < end) {
            if (m_intervals.size() > 4096) m_intervals.clear();
            m_intervals[start] = {end, offset};
        }
        return offset;
    }

    QTimeZone m_zone;
    std::map<qint64, Interval> m_intervals;  // by start
};

int offsetAt(const QTimeZone& zone, qint64 utcSeconds) {
    thread_local ZoneOffsets offsets;
    return offsets.offsetAt(zone, utcSeconds);
}

qint64 floorSeconds(qint64 msecs) {
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

}  // namespace

const QTimeZone& DateExtensions::localZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

QDateTime DateExtensions::fromEpochSeconds(qint64 seconds, const QTimeZone& zone) {
    // A zone Qt cannot read falls back to the C library's local time.
    if (!zone.isValid()) return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offsetAt(zone, seconds));
}

QDateTime DateExtensions::fromEpochSeconds(qint64 seconds) {
    return fromEpochSeconds(seconds, localZone());
}

QDateTime DateExtensions::toLocal(const QDateTime& dt) {
    if (!localZone().isValid()) return dt.toLocalTime();
    const qint64 msecs = dt.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offsetAt(localZone(), floorSeconds(msecs)));
}

QString DateExtensions::format(const QDateTime& dt, const QString& pattern) {
    // QLocale("ar") would write Arabic-Indic digits; numbers stay Western.
    return QLocale::c().toString(toLocal(dt), pattern);
}

QString DateExtensions::toDateString(const QDateTime& dt) {
    return format(dt, QStringLiteral("yyyy/MM/dd"));
}

QString DateExtensions::toDateTimeString(const QDateTime& dt) {
    return format(dt, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QDateTime DateExtensions::endOfDay(const QDateTime& dt) {
    const QDate day = toLocal(dt).date();
    const QTime last(23, 59, 59, 999);
    return localZone().isValid() ? QDateTime(day, last, localZone()) : QDateTime(day, last, Qt::LocalTime);
}

QDateTime DateExtensions::startOfDay(const QDateTime& dt) {
    const QDate day = toLocal(dt).date();
    return localZone().isValid() ? day.startOfDay(localZone()) : day.startOfDay();
}

}  // namespace ledgra
