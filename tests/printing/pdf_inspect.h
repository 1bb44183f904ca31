#pragma once

// Reads back what a printed document says: its text (pdftotext) and its
// codes (pdftoppm + zxing-cpp, one format per call).
#include "core/printing/receipt_document.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace ledgra::test {

// Writes the document as PDF into the build's sample folder (to look at) and returns its path.
QString writeSamplePdf(const PrintDocument& doc, const QString& name);
// Plain letters (presentation forms folded, direction marks removed).
QString pdfText(const QString& pdfPath);
// The same, only what lies inside `region` (points from the page's top left) of one page (from 1).
QString pdfTextIn(const QString& pdfPath, const QRectF& region, int page = 1);
// Box of the first word equal to `word` (a left-to-right word: Arabic comes out letter by letter).
QRectF pdfWordBox(const QString& pdfPath, const QString& word);
QImage pdfPageImage(const QString& pdfPath, int dpi = 300, int page = 1);
QString decodeCode(const QImage& image, const QString& format);  // "Code128" or "QRCode"; empty when none
QSizeF pdfPageSizePoints(const QString& pdfPath);
int pdfPageCount(const QString& pdfPath);
// PDF files in `dir` that were not in `before`, waiting up to `timeoutMs` for `count` of them.
QStringList waitForNewPdfs(const QString& dir, const QStringList& before, int count, int timeoutMs = 20000);
QStringList pdfFiles(const QString& dir);
// Documents kept in the CUPS spool (PreserveJobFiles): exactly the bytes the
// application submitted. New ones since `before`, as PDF files.
QStringList spooledDocuments();

}  // namespace ledgra::test
