#include "date_extensions.h"

#include <QLocale>

namespace ledgra {

QString DateExtensions::format(const QDateTime& dt, const QString& pattern) {
    // QLocale("ar") would write Arabic-Indic digits; numbers stay Western.
    return QLocale::c().toString(dt.toLocalTime(), pattern);
}

QString DateExtensions::toDateString(const QDateTime& dt) {
    return format(dt, QStringLiteral("yyyy/MM/dd"));
}

QString DateExtensions::toDateTimeString(const QDateTime& dt) {
    return format(dt, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QDateTime DateExtensions::endOfDay(const QDateTime& dt) {
    const QDateTime local = dt.toLocalTime();
    return QDateTime(local.date(), QTime(23, 59, 59, 999), Qt::LocalTime);
}

QDateTime DateExtensions::startOfDay(const QDateTime& dt) {
    return dt.toLocalTime().date().startOfDay();
}

}  // namespace ledgra
