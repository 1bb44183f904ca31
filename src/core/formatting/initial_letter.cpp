/*
 * Gives a name's placeholder letter, taking two UTF-16 units when the first is a high surrogate.
 */
#include "initial_letter.h"

namespace ledgra {

QString initialLetterOf(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("#");
    return trimmed.left(trimmed.at(0).isHighSurrogate() ? 2 : 1);
}

}  // namespace ledgra
