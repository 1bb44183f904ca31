#include "core/printing/document_name.h"

#include <gtest/gtest.h>

using namespace ledgra;

// Names made from the shop's texts become safe file and job names: nothing
// that leaves the folder, hides, or reads otherwise than it holds.
TEST(DocumentName, KeepsArabicAndBlanksAndDropsWhatAFileNameMustNotHold) {
    const struct {
        QString in;
        QString out;
    } cases[]{
        {"فاتورة TLR-000001", "فاتورة TLR-000001"},
        {"مطعم النيل / فرع 2", "مطعم النيل - فرع 2"},
        {"../../etc/passwd", "-..-etc-passwd"},
        {"..مخفي", "مخفي"},
        {" . .مطعم", "مطعم"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
        {"سطر\nثان\tو\rثالث", "سطر ثان و ثالث"},
        {QString("بيت") + QChar(0x202E) + "txt.exe", "بيت-txt.exe"},  // a direction override
        {QString("a") + QChar(0) + "b", "a-b"},
        {"   ", "مستند"},
        {"...", "مستند"},
        {"", "مستند"},
        {"  مطعم    النيل  ", "مطعم النيل"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeDocumentName(c.in), c.out) << c.in.toStdString();
}

TEST(DocumentName, IsCutAtAHundredCharactersWithoutSplittingOne) {
    const QString longName = QString("ش").repeated(150);
    EXPECT_EQ(safeDocumentName(longName), QString("ش").repeated(100));
    // A character outside the basic plane is two UTF-16 units and stays whole.
    const QString emoji = QString::fromUcs4(U"\U0001F355");
    const QString name = QString("ب").repeated(99) + emoji + emoji;
    EXPECT_EQ(safeDocumentName(name), QString("ب").repeated(99) + emoji);
}
