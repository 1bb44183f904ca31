/*
 * Wraps the compile-time version macro in a QString.
 */
#include "app_version.h"

namespace ledgra {

QString appVersion() {
    return QStringLiteral(TALLYRA_VERSION);
}

}  // namespace ledgra
