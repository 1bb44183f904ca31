/*
 * Registers five embedded font files from the resources, logging each one that fails, then sets
 * the application-wide default font with an Arabic family first and a Latin one as fallback.
 */
#include "app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "tallyra.fonts", QtInfoMsg)

namespace ledgra {

void loadAppFonts() {
    for (const char* file : {":/assets/fonts/NotoNaskhArabic-Regular.ttf", ":/assets/fonts/NotoNaskhArabic-Bold.ttf",
                             ":/assets/fonts/NotoSans-Regular.ttf", ":/assets/fonts/NotoSans-Bold.ttf",
                             ":/assets/fonts/MaterialIcons-Regular.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qCWarning(lcFonts) << "could not load font" << file;
    }
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    // Latin text and digits fall back to Noto Sans.
    font.setFamilies({QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans")});
    // Eleven points becomes the size of every text that does not set its own, since this font is
    // the application default.
    font.setPointSize(11);
    QGuiApplication::setFont(font);
}

}  // namespace ledgra
