#include "csv_reader.h"

namespace ledgra::csv {

bool CsvReader::next(CsvRecord& record) {
    const qsizetype n = m_text.size();
    if (m_pos >= n) return false;
    record.line = m_line;
    record.fields.clear();
    record.unterminatedQuote = false;

    const qsizetype start = m_pos;
    const int startLine = m_line;
    QString field;
    qsizetype i = m_pos;
    bool atFieldStart = true;
    while (i < n) {
        const QChar c = m_text[i];
        if (atFieldStart && c == u'"') {
            // A quoted field: up to the closing mark, "" standing for one mark.
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = m_text[i];
                if (q == u'"') {
                    if (i + 1 < n && m_text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (q == u'\n') ++m_line;
                field += q;
                ++i;
            }
            if (!closed) {
                // Resume on the line after the record's first line.
                record.unterminatedQuote = true;
                const qsizetype lineEnd = m_text.indexOf(u'\n', start);
                m_pos = lineEnd < 0 ? n : lineEnd + 1;
                m_line = startLine + 1;
                return true;
            }
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (c == u',') {
            record.fields << field;
            field.clear();
            atFieldStart = true;
            ++i;
            continue;
        }
        if (c == u'\n' || (c == u'\r' && i + 1 < n && m_text[i + 1] == u'\n')) {
            i += c == u'\r' ? 2 : 1;
            ++m_line;
            record.fields << field;
            m_pos = i;
            return true;
        }
        field += c;
        ++i;
    }
    record.fields << field;
    m_pos = n;
    return true;
}

}  // namespace ledgra::csv
