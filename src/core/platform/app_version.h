#pragma once

#include <QString>

namespace ledgra {

// The application's version, set once in the top CMakeLists.txt (project()).
QString appVersion();

}  // namespace ledgra
