#pragma once

#include "core/database/app_database.h"
#include "core/formatting/currency_utils.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace ledgra {

// The shop's currency symbol for every label that shows it, read from the
// settings and read again after every committed change to them.
class ShopFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    // " (ج.م)" to follow a field's label; "" when the shop set no symbol.
    Q_PROPERTY(QString currencyNote READ currencyNote NOTIFY changed)
public:
    // No default: QML would build its own instance instead of asking create().
    explicit ShopFormat(QObject* parent) : QObject(parent) {}
    // QML's instance is the application's (owned by the bootstrap).
    static ShopFormat* create(QQmlEngine*, QJSEngine*);

    QString currencySymbol() const { return m_symbol; }
    QString currencyNote() const { return noteFor(m_symbol); }
    static QString noteFor(const QString& symbol);

    // Follows `db` (none: back to the default symbol). Read failures keep the
    // symbol shown so far and are logged.
    void attach(AppDatabase* db);
    // Reads the symbol again (after a restore replaced the data).
    void reload();

signals:
    void changed();

private:
    AppDatabase* m_db = nullptr;
    Subscription m_watch;
    QString m_symbol = kDefaultCurrencySymbol;
};

}  // namespace ledgra
