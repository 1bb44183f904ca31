#pragma once

#include <QCoreApplication>

namespace ledgra {

// Qt's own Arabic texts (standard dialog buttons, the file chooser, the system
// print dialog), from the translations Debian installs beside Qt. Returns
// whether the base catalogue loaded; a missing one is logged, and those few
// texts then stay in English.
bool installQtArabicTranslations(QCoreApplication& app);

}  // namespace ledgra
