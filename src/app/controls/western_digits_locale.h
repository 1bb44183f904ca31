#pragma once

#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <optional>

namespace ledgra {

// Qt's own file chooser writes file sizes and dates in the default locale,
// Egyptian Arabic, whose digits (٠١٢) the rest of the application never shows
// (it writes numbers and dates with QLocale::c()). While `active`, the default
// is the same Arabic with Western digits, and `applyTo` gives it to a chooser
// already made; the previous default comes back when it ends.
class WesternDigitsLocale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit WesternDigitsLocale(QObject* parent = nullptr) : QObject(parent) {}
    ~WesternDigitsLocale() override { setActive(false); }

    bool active() const { return m_saved.has_value(); }
    void setActive(bool on);
    // Qt Quick's chooser windows made for `dialog` take the locale, and their
    // rows with them. False, after saying so in the log, when there is none.
    Q_INVOKABLE bool applyTo(QObject* dialog) const;

    // Arabic with Western digits: the United Arab Emirates' Arabic, with
    // Egypt's month names and "ص"/"م". A locale already written with Western
    // digits stays as it is; any other becomes the C locale.
    static QLocale withWesternDigits(const QLocale& locale);

signals:
    void activeChanged();

private:
    std::optional<QLocale> m_saved;  // the default to restore
};

}  // namespace ledgra
