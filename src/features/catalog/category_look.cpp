#include "category_look.h"

#include <QFileInfo>

namespace ledgra::category_look {

QUrl imageUrlOf(const std::optional<QString>& path) {
    if (!path || path->trimmed().isEmpty() || !QFileInfo(*path).isFile()) return {};
    return QUrl::fromLocalFile(*path);
}

QColor tintOf(const QColor& color) {
    QColor tint = color;
    tint.setAlphaF(0.16f);
    return tint;
}

}  // namespace ledgra::category_look
