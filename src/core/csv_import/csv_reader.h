#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ledgra::csv {

// One record of a CSV text.
struct CsvRecord {
    int line = 0;  // line of the text where the record starts, the first line being 0
    QStringList fields;
    // An opening quotation mark was never closed. Its fields are what precedes
    // it; the next record starts on the line after this one's first line, so
    // one stray mark costs one record, not the rest of the file.
    bool unterminatedQuote = false;
};

// Reads records as RFC 4180 writes them (and as csv_export writes them):
// fields separated by commas; a field that begins with a quotation mark runs
// to the closing mark and may hold commas, line breaks and doubled marks; lines
// end with LF or CRLF. A quotation mark inside an unquoted field is plain text,
// so a file that uses none reads as plain comma-split lines. A line break at
// the very end gives no extra record; a blank line elsewhere is one record with
// one empty field.
class CsvReader {
public:
    explicit CsvReader(QStringView text) : m_text(text) {}

    // The next record, or false at the end of the text.
    bool next(CsvRecord& record);
    // Characters consumed so far (for progress).
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 0;
};

}  // namespace ledgra::csv
