#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ledgra::csv {

// One record of a CSV text.
struct CsvRecord {
    enum class Fault {
        none,
        unclosedQuote,   // a quoted field does not close (in its line, or before the end of the text)
        textAfterQuote,  // a quoted field's closing mark is followed by something other than a comma or a line end
    };
    int line = 0;      // line of the text where the record starts, the first line being 0
    int lastLine = 0;  // line where it ends: later than `line` when a quoted field holds line breaks
    QStringList fields;
    // A faulty record holds the fields that precede the faulty one.
    Fault fault = Fault::none;

    bool spansLines() const { return lastLine > line; }
};

// Reads records as RFC 4180 writes them (and as csv_export writes them):
// fields separated by commas; a field that begins with a quotation mark runs
// to the closing mark, which must be followed by a comma, a line end or the
// end of the text, and may hold commas, line breaks and doubled marks. Lines
// end with LF, CRLF or a lone CR (older spreadsheets). A quotation mark inside
// an unquoted field is plain text (5" screen): it opens nothing, so it cannot
// join lines. A line break at the very end gives no extra record; a blank line
// elsewhere is one record with one empty field.
//
// A faulty quote never takes other lines with it: when a quoted field that
// crossed line breaks turns out unclosed at the end of the text, or closed
// with text after it, the record is reported at the line where it started,
// and the lines after that one are read again, each on its own. The caller
// may ask for the same when a record that spans lines does not fit
// (rereadAfterFirstLine). Lines read again hold no line-spanning field, so
// no character is read more than twice: the reader is linear in the text.
class CsvReader {
public:
    explicit CsvReader(QStringView text) : m_text(text) {}

    // The next record, or false at the end of the text.
    bool next(CsvRecord& record);
    // After a record that spans lines: reads the lines after its first one
    // again, each as a record of its own (the first line is the caller's to
    // report). Does nothing after a record of one line.
    void rereadAfterFirstLine();
    // Characters consumed so far (for progress).
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 0;
    // Up to here a quoted field may not cross a line end: these lines are read again.
    qsizetype m_singleLineUntil = 0;
    // Where the last record's second line starts (-1: it had one line), and its number.
    qsizetype m_secondLineAt = -1;
    int m_secondLine = 0;
};

}  // namespace ledgra::csv
