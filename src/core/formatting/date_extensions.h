#pragma once

#include <QDateTime>
#include <QString>

namespace ledgra {

// Date texts with Western digits, whatever the UI locale.
class DateExtensions {
public:
    static QString format(const QDateTime& dt, const QString& pattern);
    static QString toDateString(const QDateTime& dt);      // yyyy/MM/dd
    static QString toDateTimeString(const QDateTime& dt);  // yyyy/MM/dd HH:mm
    static QDateTime endOfDay(const QDateTime& dt);        // same day, 23:59:59.999 local
    static QDateTime startOfDay(const QDateTime& dt);      // same day, 00:00:00.000 local
};

}  // namespace ledgra
