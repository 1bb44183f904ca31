#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The colour roles of one look.
struct ThemePalette {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor background;  // page background
    QColor appBarBackground;
    QColor textFieldFill;
    QColor navigationBar;
    QColor navigationIndicator;
    QColor danger, onDanger;  // destructive actions (close session, delete key) and the text on them
    QColor hint;              // placeholder text: readable, clearly lighter than typed text
    QColor scrim;             // behind modal dialogs
    QColor focusRing;         // the ring around the control that holds the keyboard

    static ThemePalette light();
    static ThemePalette dark();
};

// The current look for QML (`Theme.primary`, …). Follows ThemeModeNotifier,
// or the system preference for the roots shown before the data is ready.
class AppTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(bool followSystem READ followSystem WRITE setFollowSystem NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    // Typed and hinted figures: the Arabic face draws a decimal point like a
    // comma ("0,00"), this one draws it as a point.
    Q_PROPERTY(QString numberFontFamily READ numberFontFamily CONSTANT)
    // The type scale: every text takes one of these sizes (pixels), never a
    // number of its own, so screens read as one family.
    Q_PROPERTY(int fontCaption READ fontCaption CONSTANT)      // badges, counters, fine print
    Q_PROPERTY(int fontSmall READ fontSmall CONSTANT)          // secondary lines, hints under fields
    Q_PROPERTY(int fontBody READ fontBody CONSTANT)            // running text, list rows
    Q_PROPERTY(int fontBodyLarge READ fontBodyLarge CONSTANT)  // field text, buttons, main row text
    Q_PROPERTY(int fontSubtitle READ fontSubtitle CONSTANT)    // card titles, emphasised figures
    Q_PROPERTY(int fontTitle READ fontTitle CONSTANT)          // screen and dialog titles
    Q_PROPERTY(int fontHeadline READ fontHeadline CONSTANT)    // totals, key figures
    Q_PROPERTY(int fontDisplay READ fontDisplay CONSTANT)      // the wordmark, the PIN pad digits
    Q_PROPERTY(int fontHero READ fontHero CONSTANT)            // the splash wordmark
#define TALLYRA_COLOR(name) Q_PROPERTY(QColor name READ name NOTIFY changed)
    TALLYRA_COLOR(primary)
    TALLYRA_COLOR(onPrimary)
    TALLYRA_COLOR(primaryContainer)
    TALLYRA_COLOR(onPrimaryContainer)
    TALLYRA_COLOR(secondary)
    TALLYRA_COLOR(secondaryContainer)
    TALLYRA_COLOR(onSecondaryContainer)
    TALLYRA_COLOR(tertiary)
    TALLYRA_COLOR(error)
    TALLYRA_COLOR(onError)
    TALLYRA_COLOR(errorContainer)
    TALLYRA_COLOR(surface)
    TALLYRA_COLOR(onSurface)
    TALLYRA_COLOR(onSurfaceVariant)
    TALLYRA_COLOR(surfaceContainerLowest)
    TALLYRA_COLOR(surfaceContainerLow)
    TALLYRA_COLOR(surfaceContainer)
    TALLYRA_COLOR(surfaceContainerHigh)
    TALLYRA_COLOR(surfaceContainerHighest)
    TALLYRA_COLOR(outline)
    TALLYRA_COLOR(outlineVariant)
    TALLYRA_COLOR(background)
    TALLYRA_COLOR(appBarBackground)
    TALLYRA_COLOR(textFieldFill)
    TALLYRA_COLOR(navigationBar)
    TALLYRA_COLOR(navigationIndicator)
    TALLYRA_COLOR(amber)
    TALLYRA_COLOR(success)
    TALLYRA_COLOR(warning)
    TALLYRA_COLOR(danger)
    TALLYRA_COLOR(onDanger)
    TALLYRA_COLOR(hint)
    TALLYRA_COLOR(scrim)
    TALLYRA_COLOR(focusRing)
#undef TALLYRA_COLOR
public:
    static AppTheme* create(QQmlEngine*, QJSEngine*);
    static AppTheme* instance();

    bool isDark() const;
    bool followSystem() const {
        return m_followSystem;
    }
    void setFollowSystem(bool follow);
    QString fontFamily() const;
    QString numberFontFamily() const;
    static constexpr int fontCaption() { return 12; }
    static constexpr int fontSmall() { return 13; }
    static constexpr int fontBody() { return 14; }
    static constexpr int fontBodyLarge() { return 15; }
    static constexpr int fontSubtitle() { return 16; }
    static constexpr int fontTitle() { return 18; }
    static constexpr int fontHeadline() { return 22; }
    static constexpr int fontDisplay() { return 28; }
    static constexpr int fontHero() { return 40; }
    QString iconFontFamily() const;
    const ThemePalette& palette() const {
        return isDark() ? m_dark : m_light;
    }

    QColor primary() const {
        return palette().primary;
    }
    QColor onPrimary() const {
        return palette().onPrimary;
    }
    QColor primaryContainer() const {
        return palette().primaryContainer;
    }
    QColor onPrimaryContainer() const {
        return palette().onPrimaryContainer;
    }
    QColor secondary() const {
        return palette().secondary;
    }
    QColor secondaryContainer() const {
        return palette().secondaryContainer;
    }
    QColor onSecondaryContainer() const {
        return palette().onSecondaryContainer;
    }
    QColor tertiary() const {
        return palette().tertiary;
    }
    QColor error() const {
        return palette().error;
    }
    QColor onError() const {
        return palette().onError;
    }
    QColor errorContainer() const {
        return palette().errorContainer;
    }
    QColor surface() const {
        return palette().surface;
    }
    QColor onSurface() const {
        return palette().onSurface;
    }
    QColor onSurfaceVariant() const {
        return palette().onSurfaceVariant;
    }
    QColor surfaceContainerLowest() const {
        return palette().surfaceContainerLowest;
    }
    QColor surfaceContainerLow() const {
        return palette().surfaceContainerLow;
    }
    QColor surfaceContainer() const {
        return palette().surfaceContainer;
    }
    QColor surfaceContainerHigh() const {
        return palette().surfaceContainerHigh;
    }
    QColor surfaceContainerHighest() const {
        return palette().surfaceContainerHighest;
    }
    QColor outline() const {
        return palette().outline;
    }
    QColor outlineVariant() const {
        return palette().outlineVariant;
    }
    QColor background() const {
        return palette().background;
    }
    QColor appBarBackground() const {
        return palette().appBarBackground;
    }
    QColor textFieldFill() const {
        return palette().textFieldFill;
    }
    QColor navigationBar() const {
        return palette().navigationBar;
    }
    QColor navigationIndicator() const {
        return palette().navigationIndicator;
    }
    QColor amber() const {
        return QColor(0xFF, 0xB6, 0x36);
    }
    QColor success() const {
        return isDark() ? QColor(0x6D, 0xD5, 0x8C) : QColor(0x1E, 0x8E, 0x3E);
    }
    QColor warning() const {
        return isDark() ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xE3, 0x74, 0x00);
    }
    QColor danger() const {
        return palette().danger;
    }
    QColor onDanger() const {
        return palette().onDanger;
    }
    QColor hint() const {
        return palette().hint;
    }
    QColor scrim() const {
        return palette().scrim;
    }
    QColor focusRing() const {
        return palette().focusRing;
    }

    // Blends two colours (for the loading bar: primary → amber).
    Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, double t) const;
    Q_INVOKABLE QColor withAlpha(const QColor& color, double alpha) const;
    // A category colour used as ink (a product's initial on its tile): lifted
    // towards white on the dark look so dark category colours stay legible.
    Q_INVOKABLE QColor tileInk(const QColor& categoryColor) const { return tileInk(categoryColor, isDark()); }
    static QColor tileInk(const QColor& categoryColor, bool dark);
    // WCAG contrast ratio of two opaque colours (1 to 21); text needs 4.5.
    static double contrastRatio(const QColor& a, const QColor& b);
    // `top` drawn over `bottom` with top's alpha.
    static QColor composite(const QColor& top, const QColor& bottom);

signals:
    void changed();

private:
    // Private: QML must reach the one shared instance through create().
    explicit AppTheme(QObject* parent = nullptr);
    bool m_followSystem = false;
    ThemePalette m_light = ThemePalette::light();
    ThemePalette m_dark = ThemePalette::dark();
};

}  // namespace ledgra
