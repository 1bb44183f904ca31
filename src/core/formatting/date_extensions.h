#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace ledgra {

// Local date-times and their texts with Western digits, whatever the UI locale.
//
// Local time goes through the machine's zone resolved once per process: Qt's
// own local-time path asks the C library, which re-checks the system zone
// file on every conversion (one stat per stored date read). The offset of each
// instant comes from the zone's rules (exact across daylight saving) and is kept
// per interval between transitions. Results carry that offset (Qt::OffsetFromUTC):
// the same instant, local date and wall time that Qt::LocalTime gives. For
// calendar steps in local time (a day's start or end) use the functions below.
class DateExtensions {
public:
    // The system zone as found at the first call.
    static const QTimeZone& localZone();
    // Stored instants (whole seconds since the epoch) as local date-times.
    static QDateTime fromEpochSeconds(qint64 seconds);
    static QDateTime fromEpochSeconds(qint64 seconds, const QTimeZone& zone);
    static QDateTime toLocal(const QDateTime& dt);

    static QString format(const QDateTime& dt, const QString& pattern);
    static QString toDateString(const QDateTime& dt);      // yyyy/MM/dd
    static QString toDateTimeString(const QDateTime& dt);  // yyyy/MM/dd HH:mm
    static QDateTime endOfDay(const QDateTime& dt);        // same day, 23:59:59.999 local
    static QDateTime startOfDay(const QDateTime& dt);      // same day, 00:00:00.000 local
};

}  // namespace ledgra
