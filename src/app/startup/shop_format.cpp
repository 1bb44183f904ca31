/*
 * Keeps the shop's currency symbol for QML. attach points it at a database and subscribes to
 * changes in the settings table. reload reads the symbol, pushes it to the shared C++ currency
 * formatting, and emits changed only when the text differs.
 */
#include "shop_format.h"

#include "core/formatting/currency_utils.h"
#include "core/settings/settings_dao.h"
#include "core/settings/settings_reader.h"
#include "startup/app_bootstrap.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShopFormat, "tallyra.format", QtInfoMsg)

namespace ledgra {

ShopFormat* ShopFormat::create(QQmlEngine*, QJSEngine*) {
    ShopFormat* format = AppBootstrap::instance()->shopFormat();
    QQmlEngine::setObjectOwnership(format, QQmlEngine::CppOwnership);
    return format;
}

QString ShopFormat::noteFor(const QString& symbol) {
    const QString trimmed = symbol.trimmed();
    // A padded " X " becomes " (X)"; an empty or whitespace-only symbol gives an empty note.
    return trimmed.isEmpty() ? QString() : QStringLiteral(" (") + trimmed + u')';
}

void ShopFormat::attach(AppDatabase* db) {
    // The old subscription is dropped first, so a previous database no longer triggers reloads.
    m_watch.reset();
    m_db = db;
    if (m_db) m_watch = m_db->watch({QStringLiteral("settings")}, [this] { reload(); });
    reload();
}

void ShopFormat::reload() {
    QString symbol = kDefaultCurrencySymbol;
    if (m_db) {
        try {
            symbol = SettingsReader(m_db->settingsDao().getAll()).currencySymbol();
        } catch (const std::exception& e) {
            qCWarning(lcShopFormat) << "reading the currency symbol failed:" << e.what();
            // Returning here keeps the symbol shown so far and leaves the shared formatting as it
            // was.
            return;
        }
    }
    // Amounts formatted in C++ without a symbol of their own follow it too.
    setShopCurrencySymbol(symbol);
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    emit changed();
}

}  // namespace ledgra
