#include "startup/qt_translations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Qt's own dialogs (file chooser, print dialog, standard buttons) speak Arabic
// once the installed catalogues are loaded; a missing package would leave them
// in English without this failing anywhere else.
TEST(QtTranslations, StandardButtonTextsComeInArabic) {
    ASSERT_TRUE(ledgra::installQtArabicTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("ألغِ"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("افتح"));
}
