/*
 * Switches the application-wide default locale to one with Western digits while active, and hands
 * that locale to Qt Quick file chooser windows already made. m_saved doubles as the active flag.
 */
#include "western_digits_locale.h"

#include <QLoggingCategory>
#include <QVariant>

Q_LOGGING_CATEGORY(lcDigits, "tallyra.locale", QtInfoMsg)

namespace ledgra {

QLocale WesternDigitsLocale::withWesternDigits(const QLocale& locale) {
    if (locale.zeroDigit() == QStringLiteral("0")) return locale;
    if (locale.language() == QLocale::Arabic) return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
    return QLocale::c();
}

void WesternDigitsLocale::setActive(bool on) {
    if (on == active()) return;
    if (on) {
        // The old default is saved first, so turning off restores exactly what was in force
        // before, whatever it was.
        m_saved = QLocale();
        QLocale::setDefault(withWesternDigits(*m_saved));
    } else {
        QLocale::setDefault(*m_saved);
        m_saved.reset();
    }
    emit activeChanged();
}

bool WesternDigitsLocale::applyTo(QObject* dialog) const {
    // Qt Quick's own chooser window is a popup made as a child of the window
    // the dialog is shown over, not of the dialog.
    QObjectList places{dialog};
    if (dialog) places << dialog->property("parentWindow").value<QObject*>();
    // Uses the saved default when active, else the current one, so the chooser gets Western digits
    // either way.
    const QLocale locale = withWesternDigits(m_saved.value_or(QLocale()));
    bool applied = false;
    for (QObject* place : places) {
        if (!place) continue;
        for (QObject* child : place->findChildren<QObject*>())
            if (child->inherits("QQuickFileDialogImpl")) applied = child->setProperty("locale", locale) || applied;
    }
    if (!applied) qCWarning(lcDigits) << "no chooser window found to give Western digits to";
    return applied;
}

}  // namespace ledgra
