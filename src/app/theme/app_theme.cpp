/*
 * Supplies the app's colours to QML through one shared AppTheme object. Two fixed ThemePalette
 * sets are built once as members, and every colour getter picks one by isDark(). isDark() reads
 * the desktop's window colour while followSystem is on, and ThemeModeNotifier's mode otherwise. A
 * mode change is forwarded as changed(), the NOTIFY signal of every colour property, so bindings
 * re-read. The static helpers blend, lift, layer and compare colours for code that derives colours
 * at run time.
 */
#include "app_theme.h"

#include "theme_mode_notifier.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <cmath>

namespace ledgra {

namespace {
// Parses a "#RRGGBB" literal through QColor's name parsing.
QColor hex(const char* h) {
    return QColor(QString::fromLatin1(h));
}
// Returns a copy with only its alpha replaced, so the base roles it is given stay opaque in the
// palette.
QColor alpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}
}  // namespace

// Roles of the Material 3 tonal-spot scheme generated from the seed #1A73E8.
ThemePalette ThemePalette::light() {
    ThemePalette p;
    p.primary = hex("#435E91");
    p.onPrimary = hex("#FFFFFF");
    p.primaryContainer = hex("#D8E2FF");
    p.onPrimaryContainer = hex("#2A4678");
    p.secondary = hex("#565E71");
    p.onSecondary = hex("#FFFFFF");
    p.secondaryContainer = hex("#DBE2F9");
    p.onSecondaryContainer = hex("#3F4759");
    p.tertiary = hex("#715574");
    p.onTertiary = hex("#FFFFFF");
    p.tertiaryContainer = hex("#FBD7FC");
    p.onTertiaryContainer = hex("#583E5B");
    p.error = hex("#BA1A1A");
    p.onError = hex("#FFFFFF");
    p.errorContainer = hex("#FFDAD6");
    p.onErrorContainer = hex("#93000A");
    p.surface = hex("#F9F9FF");
    p.onSurface = hex("#1A1B20");
    p.onSurfaceVariant = hex("#44474F");
    p.surfaceContainerLowest = hex("#FFFFFF");
    p.surfaceContainerLow = hex("#F3F3FA");
    p.surfaceContainer = hex("#EDEDF4");
    p.surfaceContainerHigh = hex("#E8E7EE");
    p.surfaceContainerHighest = hex("#E2E2E9");
    p.outline = hex("#74777F");
    p.outlineVariant = hex("#C4C6D0");
    p.background = hex("#F8F9FA");
    // The derived roles below reuse base roles, so changing a base colour above also moves them.
    p.appBarBackground = p.surface;
    p.textFieldFill = alpha(p.surfaceContainerHighest, 0.30);
    p.navigationBar = p.surfaceContainer;
    p.navigationIndicator = p.secondaryContainer;
    p.danger = hex("#D93025");
    p.onDanger = hex("#FFFFFF");
    p.hint = hex("#6B6E76");
    p.scrim = alpha(hex("#000000"), 0.32);
    // A brighter blue than the primary fill; the gap between ring and control
    // keeps the two apart on a filled button.
    p.focusRing = hex("#0B57D0");
    return p;
}

// The generated dark scheme with the shop's own overrides.
ThemePalette ThemePalette::dark() {
    ThemePalette p;
    p.primary = hex("#A9C7FF");
    p.onPrimary = hex("#082E6C");
    p.primaryContainer = hex("#214A8E");
    p.onPrimaryContainer = hex("#EAF1FF");
    p.secondary = hex("#BFC6DC");
    p.onSecondary = hex("#283041");
    p.secondaryContainer = hex("#334155");
    p.onSecondaryContainer = hex("#E2E8F0");
    p.tertiary = hex("#DEBCDF");
    p.onTertiary = hex("#402843");
    p.tertiaryContainer = hex("#583E5B");
    p.onTertiaryContainer = hex("#FBD7FC");
    p.error = hex("#FFB4AB");
    p.onError = hex("#690005");
    p.errorContainer = hex("#93000A");
    p.onErrorContainer = hex("#FFDAD6");
    p.surface = hex("#11151D");
    p.onSurface = hex("#E8EDF7");
    p.onSurfaceVariant = hex("#C4C6D0");
    p.surfaceContainerLowest = hex("#090D14");
    p.surfaceContainerLow = hex("#151A23");
    p.surfaceContainer = hex("#1A202B");
    p.surfaceContainerHigh = hex("#222A36");
    p.surfaceContainerHighest = hex("#2B3443");
    p.outline = hex("#8792A2");
    p.outlineVariant = hex("#3A4352");
    p.background = hex("#090D14");
    // Unlike the light set, the bar sits on surfaceContainerLow and the field fill is far more
    // opaque (0.72 against 0.30).
    p.appBarBackground = p.surfaceContainerLow;
    p.textFieldFill = alpha(p.surfaceContainerHigh, 0.72);
    p.navigationBar = p.surfaceContainerLow;
    p.navigationIndicator = p.primaryContainer;
    // A light red needs dark text: white on it reads at about 2.3:1.
    p.danger = hex("#FF8A80");
    p.onDanger = hex("#690005");
    p.hint = hex("#8792A2");
    // A light wash would brighten a dark page; darken it instead.
    p.scrim = alpha(hex("#000000"), 0.62);
    p.focusRing = hex("#A8C7FA");
    return p;
}

AppTheme::AppTheme(QObject* parent) : QObject(parent) {
    // Forwarding modeChanged as changed() makes every colour property re-read when the look is
    // toggled, even while followSystem ignores the mode.
    connect(ThemeModeNotifier::instance(), &ThemeModeNotifier::modeChanged, this, &AppTheme::changed);
}

AppTheme* AppTheme::instance() {
    // Built on first use and never deleted; C++ callers and the QML singleton share this one
    // object.
    static AppTheme* theme = new AppTheme();
    return theme;
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*) {
    // CppOwnership keeps the QML engine from deleting the shared object when it releases the
    // singleton.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

bool AppTheme::isDark() const {
    // The desktop wins over the in-app toggle here. lightness() runs from 0 to 255: a window
    // colour of #1E1E1E gives 30, which is dark, and #F0F0F0 gives 240, which is light.
    if (m_followSystem) {
        // Qt 6.4 has no colour-scheme hint: a dark window colour means a dark desktop.
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    }
    return ThemeModeNotifier::instance()->isDark();
}

void AppTheme::setFollowSystem(bool follow) {
    // Returning early when nothing changes keeps changed() from re-evaluating every colour binding
    // for nothing.
    if (m_followSystem == follow) return;
    m_followSystem = follow;
    emit changed();
}

QString AppTheme::fontFamily() const {
    return QStringLiteral("Noto Naskh Arabic");
}
QString AppTheme::numberFontFamily() const {
    return QStringLiteral("Noto Sans");
}
QString AppTheme::iconFontFamily() const {
    return QStringLiteral("Material Icons");
}

QColor AppTheme::mix(const QColor& from, const QColor& to, double t) const {
    // A t outside 0..1 is clamped, so 1.7 yields `to` exactly. A t of 0.5 between black and white
    // gives mid grey (0.5, 0.5, 0.5), and alpha is blended the same way.
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

QColor AppTheme::tileInk(const QColor& categoryColor, bool dark) {
    if (!dark) return categoryColor;
    constexpr float lift = 0.45f;  // towards white
    // Each channel moves 45% of its distance to 1: 0.2 becomes 0.2 + 0.8 × 0.45 = 0.56, while 1.0
    // stays 1.0. The result is opaque, whatever the input alpha.
    auto towards = [](float c) { return c + (1.0f - c) * lift; };
    return QColor::fromRgbF(towards(categoryColor.redF()), towards(categoryColor.greenF()),
                            towards(categoryColor.blueF()));
}

QColor AppTheme::withAlpha(const QColor& color, double a) const {
    return alpha(color, a);
}

double AppTheme::contrastRatio(const QColor& a, const QColor& b) {
    // This is relative luminance: each sRGB channel is linearised, then weighted by how bright it
    // looks, with green counting most.
    auto luminance = [](const QColor& c) {
        auto channel = [](float v) {
            const double x = v;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both sides keeps the ratio finite on black. White on black gives 1.05 / 0.05
    // = 21, and equal colours give 1. Alpha is ignored, so composite a translucent colour first.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::composite(const QColor& top, const QColor& bottom) {
    const float a = top.alphaF();
    // Source-over for each channel: a black scrim at alpha 0.32 over white gives 0.68 in each
    // channel. The result is opaque, and bottom's alpha is not used.
    auto mixChannel = [a](float t, float b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(mixChannel(top.redF(), bottom.redF()), mixChannel(top.greenF(), bottom.greenF()),
                            mixChannel(top.blueF(), bottom.blueF()));
}

}  // namespace ledgra
