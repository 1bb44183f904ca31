#include "core/catalog/category_editing.h"
#include "theme/app_theme.h"

#include <gtest/gtest.h>

using namespace ledgra;

// Text on the look's coloured surfaces reaches 4.5:1 in both looks.
TEST(ThemePalette, TextOnColouredRolesIsReadable) {
    for (const auto& [name, p] : {std::pair{"light", ThemePalette::light()}, std::pair{"dark", ThemePalette::dark()}}) {
        struct Pair {
            const char* what;
            QColor text, back;
        };
        const QColor field = AppTheme::composite(p.textFieldFill, p.background);
        for (const auto& c : {Pair{"on danger", p.onDanger, p.danger}, Pair{"on primary", p.onPrimary, p.primary},
                              Pair{"on primary container", p.onPrimaryContainer, p.primaryContainer},
                              Pair{"hint in a field", p.hint, field}, Pair{"typed text", p.onSurface, field}})
            EXPECT_GE(AppTheme::contrastRatio(c.text, c.back), 4.5) << name << ": " << c.what;

        // A hint must not read as a typed value: clearly fainter than typed text.
        EXPECT_GE(AppTheme::contrastRatio(p.onSurface, field), 2 * AppTheme::contrastRatio(p.hint, field)) << name;

        // The scrim darkens what lies behind a dialog.
        const QColor behind = AppTheme::composite(p.scrim, p.surface);
        EXPECT_LT(behind.lightnessF(), p.surface.lightnessF() * 0.75) << name;
    }
    EXPECT_NEAR(AppTheme::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(AppTheme::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

// The focus ring stands out (3:1, what a control's outline needs) from every
// surface a focusable control sits on, in both looks.
TEST(ThemePalette, FocusRingStandsOutOnEverySurface) {
    for (const auto& [name, p] : {std::pair{"light", ThemePalette::light()}, std::pair{"dark", ThemePalette::dark()}}) {
        struct Surface {
            const char* what;
            QColor colour;
        };
        for (const auto& s : {Surface{"page", p.background}, Surface{"dialog", p.surface},
                              Surface{"card", p.surfaceContainerLow}, Surface{"lowest", p.surfaceContainerLowest},
                              Surface{"highest", p.surfaceContainerHighest}, Surface{"bar", p.appBarBackground},
                              Surface{"navigation", p.navigationBar}, Surface{"header", p.primaryContainer}})
            EXPECT_GE(AppTheme::contrastRatio(p.focusRing, s.colour), 3.0) << name << ": " << s.what;
    }
}

// On the dark look a product's initial is drawn in its category colour lifted
// towards white, over a tile tinted with that colour: every swatch a category
// can take stays legible as large text (3:1), the darkest ones included.
TEST(ThemePalette, ProductInitialsStayLegibleOnTheDarkLook) {
    const ThemePalette dark = ThemePalette::dark();
    for (const QString& swatch : categorySwatches()) {
        const QColor colour(swatch);
        QColor tint = colour;
        tint.setAlphaF(0.18f);
        const QColor tile = AppTheme::composite(tint, dark.surface);
        EXPECT_GE(AppTheme::contrastRatio(AppTheme::tileInk(colour, true), tile), 3.0) << swatch.toStdString();
    }
    // The light look keeps the colour itself.
    EXPECT_EQ(AppTheme::tileInk(QColor(0x11, 0x18, 0x27), false), QColor(0x11, 0x18, 0x27));
}
