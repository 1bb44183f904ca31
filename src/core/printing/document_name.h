#pragma once

#include <QString>

namespace ledgra {

// A print job's or file's name made from the shop's own texts (shop name,
// invoice prefix): the print dialog offers it as a file name, so path
// separators, characters file systems refuse and control characters become
// "-", leading dots and blanks go, and blanks are collapsed. Arabic letters,
// digits and inner blanks stay; the result is never empty.
QString safeDocumentName(const QString& name);

}  // namespace ledgra
