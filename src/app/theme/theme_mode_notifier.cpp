/*
 * Holds the in-app light or dark choice as one shared object for C++ and QML. toggle() flips it
 * and emits modeChanged, which re-notifies the dark, toggleLabel and toggleIcon properties.
 */
#include "theme_mode_notifier.h"

#include <QQmlEngine>

namespace ledgra {

ThemeModeNotifier* ThemeModeNotifier::instance() {
    static ThemeModeNotifier* notifier = new ThemeModeNotifier();
    return notifier;
}

ThemeModeNotifier* ThemeModeNotifier::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString ThemeModeNotifier::toggleLabel() const {
    return isDark() ? QStringLiteral("الوضع النهاري") : QStringLiteral("الوضع الليلي");
}

QString ThemeModeNotifier::toggleIcon() const {
    // The icon names the opposite look: light_mode while dark, dark_mode while light.
    return isDark() ? QStringLiteral("light_mode") : QStringLiteral("dark_mode");
}

void ThemeModeNotifier::toggle() {
    m_mode = isDark() ? Mode::light : Mode::dark;
    emit modeChanged();
}

}  // namespace ledgra
