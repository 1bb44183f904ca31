#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace ledgra::scanning {

// Where the scanning frame stands on a page of `width` × `height`: wider on a
// landscape page (up to 520), centred across and at 43 % of the height.
QRectF frameRect(double width, double height);
// The frame's corner radius and the length of its corner brackets.
double frameCornerRadius(const QRectF& frame);
double bracketLength(const QRectF& frame);

// The code one detection gives: the first text not blank once trimmed, trimmed.
std::optional<QString> firstCode(const QStringList& codes);

enum class TorchState { unavailable, off, on };
// The torch button's tooltip (and accessible name) for each state.
QString torchTip(TorchState state);

}  // namespace ledgra::scanning
