#include "document_name.h"

#include <QList>

namespace ledgra {

namespace {
// Long enough for any title, short enough for every file system (255 bytes;
// an Arabic letter takes two in UTF-8).
constexpr int kMaxCharacters = 100;

bool refused(char32_t c) {
    if (c < 0x80 && QStringLiteral("/\\:*?\"<>|").contains(QChar(c))) return true;
    // Control and format characters are invisible, and direction marks would
    // make the name read otherwise than it holds.
    const auto category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate;
}
}  // namespace

QString safeDocumentName(const QString& name) {
    QString out;
    out.reserve(name.size());
    int kept = 0;
    for (const uint c : name.toUcs4()) {
        if (kept == kMaxCharacters) break;
        if (QChar::isSpace(c))  // tabs and line breaks too
            out += u' ';
        else if (refused(c))
            out += u'-';
        else
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        ++kept;
    }
    out = out.simplified();
    qsizetype start = 0;
    while (start < out.size() && (out[start] == u'.' || out[start] == u' ')) ++start;
    out = out.mid(start);
    return out.isEmpty() ? QStringLiteral("مستند") : out;
}

}  // namespace ledgra
