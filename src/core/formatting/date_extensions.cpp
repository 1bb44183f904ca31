#include "date_extensions.h"

#include <QLocale>

namespace ledgra {

const QTimeZone& DateExtensions::localZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

QDateTime DateExtensions::fromEpochSeconds(qint64 seconds, const QTimeZone& zone) {
    // A zone Qt cannot read falls back to the C library's local time.
    if (!zone.isValid()) return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return QDateTime::fromSecsSinceEpoch(seconds, zone);
}

QDateTime DateExtensions::fromEpochSeconds(qint64 seconds) {
    return fromEpochSeconds(seconds, localZone());
}

QDateTime DateExtensions::toLocal(const QDateTime& dt) {
    if (!localZone().isValid()) return dt.toLocalTime();
    return dt.toTimeZone(localZone());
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
