/*
 * Turns a stored category look into what QML draws: a picture URL and a low-opacity tint.
 */
#include "category_look.h"

#include "core/media/picture_paths.h"

namespace ledgra::category_look {

QUrl imageUrlOf(const std::optional<QString>& path) {
    return picture_paths::existingFileUrl(path);
}

QColor tintOf(const QColor& color) {
    QColor tint = color;
    tint.setAlphaF(0.16f);
    return tint;
}

}  // namespace ledgra::category_look
