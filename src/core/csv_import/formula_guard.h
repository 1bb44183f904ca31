#pragma once

#include <QString>
#include <QStringView>

namespace ledgra::csv {

// Spreadsheet programs take a cell that begins with = + - or @ (or a tab or a
// carriage return before one) as a formula, so a name typed into the shop
// could run as one when an export is opened. The export writes such text
// cells after a single quotation mark, which those programs show as plain
// text; numbers are written as they are (a stock of -5 stays a number). The
// import takes that one mark off again, so an export reads back exactly.
inline bool startsLikeFormula(QStringView text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r': return true;
        default: return false;
    }
}

// Whether the export puts a mark before the text: a formula-like start, also
// after marks of its own ('=x is written ''=x), so that taking one mark off
// gives every text back exactly.
inline bool needsFormulaGuard(QStringView text) {
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == u'\'') ++marks;
    return startsLikeFormula(text.sliced(marks));
}

// The text as the export writes it in a text cell.
inline QString guardFormula(const QString& text) {
    return needsFormulaGuard(text) ? u'\'' + text : text;
}

// A cell as the import reads it: the mark the export adds, and only that one, taken off.
inline QString unguardFormula(const QString& cell) {
    return cell.startsWith(u'\'') && needsFormulaGuard(QStringView(cell).sliced(1)) ? cell.sliced(1) : cell;
}

}  // namespace ledgra::csv
