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
