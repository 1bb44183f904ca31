#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

namespace ledgra::category_look {

// A stored picture path as a URL when its file is there; empty otherwise (the
// icon is drawn instead).
QUrl imageUrlOf(const std::optional<QString>& path);
// The pale background the icon stands on: the colour at low opacity.
QColor tintOf(const QColor& color);

}  // namespace ledgra::category_look
