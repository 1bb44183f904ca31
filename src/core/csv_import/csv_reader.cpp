#include "csv_reader.h"

#include <algorithm>

namespace ledgra::csv {

namespace {
// Length of the line end at `i`: 2 for CRLF, 1 for LF or a lone CR, 0 for none.
qsizetype lineEndAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c == u'\n') return 1;
    if (c == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return 0;
}

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}
}  // namespace

bool CsvReader::next(CsvRecord& record) {
    const qsizetype n = m_text.size();
    if (m_pos >= n) return false;
    record.line = m_line;
    record.lastLine = m_line;
    record.fields.clear();
    record.fault = CsvRecord::Fault::none;
    m_secondLineAt = -1;

    // Ends the record at `i` (a line end, or the end of the text) and leaves the reader after it.
    auto endAt = [&](qsizetype i) {
        record.lastLine = m_line;
        if (i < n) {
            m_pos = i + lineEndAt(m_text, i);
            ++m_line;
        } else {
            m_pos = n;
        }
    };

    QString field;
    qsizetype i = m_pos;
    while (true) {
        if (i < n && m_text[i] == u'"') {
            // A quoted field: up to the closing mark, "" standing for one mark.
            ++i;
            bool closed = false;
            while (i < n) {
                qsizetype run = i;
                while (run < n && m_text[run] != u'"' && !isLineEnd(m_text[run])) ++run;
                field += m_text.sliced(i, run - i);
                i = run;
                if (i == n) break;
                if (m_text[i] == u'"') {
                    if (i + 1 < n && m_text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (i < m_singleLineUntil) {
                    // A line read again on its own: its quote does not close in it.
                    record.fault = CsvRecord::Fault::unclosedQuote;
                    endAt(i);
                    return true;
                }
                const qsizetype end = lineEndAt(m_text, i);
                field += m_text.sliced(i, end);
                i += end;
                ++m_line;
                if (m_secondLineAt < 0) {
                    m_secondLineAt = i;
                    m_secondLine = m_line;
                }
            }
            if (!closed) {
                record.fault = CsvRecord::Fault::unclosedQuote;
                // A line end closing the text starts no line of its own.
                record.lastLine = m_line > record.line && isLineEnd(m_text[n - 1]) ? m_line - 1 : m_line;
                m_pos = n;
                rereadAfterFirstLine();
                return true;
            }
            if (i < n && m_text[i] != u',' && !isLineEnd(m_text[i])) {
                // Only a comma or a line end may follow the closing mark; the rest of the line goes with the fault.
                record.fault = CsvRecord::Fault::textAfterQuote;
                while (i < n && !isLineEnd(m_text[i])) ++i;
                endAt(i);
                rereadAfterFirstLine();
                return true;
            }
        } else {
            qsizetype run = i;
            while (run < n && m_text[run] != u',' && !isLineEnd(m_text[run])) ++run;
            field += m_text.sliced(i, run - i);
            i = run;
        }
        record.fields << field;
        field.clear();
        if (i < n && m_text[i] == u',') {
            ++i;
            continue;
        }
        endAt(i);
        return true;
    }
}

void CsvReader::rereadAfterFirstLine() {
    if (m_secondLineAt < 0) return;
    m_singleLineUntil = std::max(m_singleLineUntil, m_pos);
    m_pos = m_secondLineAt;
    m_line = m_secondLine;
    m_secondLineAt = -1;
}

}  // namespace ledgra::csv
