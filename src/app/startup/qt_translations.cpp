/*
 * Loads up to three of Qt's Arabic catalogues from Qt's translations folder, installs each one
 * found on the application, and reports whether the base catalogue was among them.
 */
#include "qt_translations.h"

#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace ledgra {

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "tallyra.startup")
}

bool installQtArabicTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool baseLoaded = false;
    for (const char* catalogue : {"qtbase_ar", "qtdeclarative_ar", "qtmultimedia_ar"}) {
        auto* translator = new QTranslator(&app);
        // Each translator is parented to the app, so a loaded one lives as long as the app; one
        // that failed to load is deleted at once.
        if (translator->load(QLatin1String(catalogue), folder)) {
            app.installTranslator(translator);
            // Only qtbase_ar decides the result; the other two may be missing without changing it.
            baseLoaded = baseLoaded || qstrcmp(catalogue, "qtbase_ar") == 0;
        } else {
            qCWarning(lcTranslations) << "Qt translation not found:" << catalogue << "in" << folder;
            delete translator;
        }
    }
    return baseLoaded;
}

}  // namespace ledgra
