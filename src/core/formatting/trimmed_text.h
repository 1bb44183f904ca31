#pragma once

#include <QString>
#include <optional>

namespace ledgra {

// A typed optional text as it is stored: trimmed, and none when blank.
inline std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

}  // namespace ledgra
