/*
 * Maps the paper size codes to page geometry in points and gives their list, fallback and display
 * label.
 */
#include "paper_format.h"

namespace ledgra {

PaperFormat PaperFormat::forCode(const QString& code) {
    // "56mm" is a 57 mm roll, as the printers are sold.
    if (code == QStringLiteral("56mm")) return {code, 57 * kPointsPerMm, 0, 5 * kPointsPerMm, true, 0};
    if (code == QStringLiteral("80mm")) return {code, 80 * kPointsPerMm, 0, 5 * kPointsPerMm, true, 0};
    if (code == QStringLiteral("A5"))
        return {code, 148 * kPointsPerMm, 210 * kPointsPerMm, 20 * kPointsPerMm, false, 24};
    if (code == QStringLiteral("A4"))
        return {code, 210 * kPointsPerMm, 297 * kPointsPerMm, 20 * kPointsPerMm, false, 24};
    // An unknown code keeps its own code but gets the 80 mm width with the sheet layout: not roll,
    // with a 24-point layout margin.
    return {code, 80 * kPointsPerMm, 0, 5 * kPointsPerMm, false, 24};
}

const QStringList& PaperFormat::codes() {
    static const QStringList all{QStringLiteral("80mm"), QStringLiteral("56mm"), QStringLiteral("A5"),
                                 QStringLiteral("A4")};
    return all;
}

// Unknown codes, including empty ones, fall back to "80mm", the first code offered.
QString PaperFormat::known(const QString& code) {
    return codes().contains(code) ? code : QStringLiteral("80mm");
}

QString PaperFormat::label(const QString& code) {
    if (code == QStringLiteral("56mm")) return QStringLiteral("56 مم");
    if (code == QStringLiteral("80mm")) return QStringLiteral("80 مم");
    return code;
}

}  // namespace ledgra
