/*
 * Pure layout and text rules for the scanning page: the frame's rectangle from the page size,
 * corner sizes derived from that rectangle, the first usable code of a detection, and the torch
 * tooltip.
 */
#include "core/scanning/scan_rules.h"

#include <algorithm>

namespace ledgra::scanning {

QRectF frameRect(double width, double height) {
    if (width <= 0 || height <= 0) return {};
    double w = 0;
    double h = 0;
    if (width > height) {
        w = std::min(0.36 * width, 520.0);
        h = std::min(0.58 * w, 0.42 * height);
    } else {
        w = std::min(0.78 * width, 360.0);
        h = std::min(0.58 * w, 0.34 * height);
    }
    // Example: a 1000 × 600 page gives w = min(360, 520) = 360 and h = min(208.8, 252) = 208.8, so
    // the frame's top is 258 − 104.4 = 153.6.
    return {width / 2 - w / 2, 0.43 * height - h / 2, w, h};
}

double frameCornerRadius(const QRectF& frame) { return std::min(0.06 * frame.width(), 24.0); }

double bracketLength(const QRectF& frame) { return 0.18 * std::min(frame.width(), frame.height()); }

std::optional<QString> firstCode(const QStringList& codes) {
    for (const QString& code : codes) {
        const QString trimmed = code.trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return std::nullopt;
}

QString torchTip(TorchState state) {
    switch (state) {
    case TorchState::unavailable: return QStringLiteral("الفلاش غير متاح");
    case TorchState::on: return QStringLiteral("إغلاق الفلاش");
    case TorchState::off: break;
    }
    return QStringLiteral("تشغيل الفلاش");
}

}  // namespace ledgra::scanning
