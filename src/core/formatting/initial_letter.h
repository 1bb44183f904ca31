#pragma once

#include <QString>

namespace ledgra {

// The first character of the trimmed name (a whole character, even outside
// the basic plane), or "#" for a blank name: the letter shown in place of a picture.
QString initialLetterOf(const QString& name);

}  // namespace ledgra
