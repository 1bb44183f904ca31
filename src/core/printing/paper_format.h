#pragma once

#include <QStringList>

namespace ledgra {

// Page geometry of a paper size code ("56mm", "80mm", "A5", "A4"; anything
// else prints on the 80 mm width with the sheet layout). Lengths in points.
struct PaperFormat {
    QString code;
    double width = 0;
    double height = 0;     // 0 on roll paper: the page is as tall as its content
    double jobMargin = 0;  // margin the print job asks for
    bool roll = false;
    double layoutMargin = 0;  // page margin of the receipt layout

    static PaperFormat forCode(const QString& code);
    static QString label(const QString& code);  // "80 مم", "A4"
    // The four codes the screens offer, in their order: 80 mm first.
    static const QStringList& codes();
    // `code` when it is one of the four, else "80mm".
    static QString known(const QString& code);
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace ledgra
