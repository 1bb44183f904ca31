#pragma once

#include <QString>

namespace ledgra {

// "products.name_ar contains the text bound at `placeholder`" (LIKE, wildcards
// as typed), served by the trigram index when the text has three characters
// in a row that are not wildcards. The index only narrows the rows: the LIKE
// on the name itself still decides, so the matches are exactly those of the
// plain LIKE. `idColumn` names the products' id in the surrounding query.
QString productNameContainsSql(const QString& query, const QString& placeholder,
                               const QString& idColumn = QStringLiteral("id"),
                               const QString& nameColumn = QStringLiteral("name_ar"));

// Whether that search is served by the trigram index; otherwise it reads every name.
bool productNameSearchUsesIndex(const QString& query);

}  // namespace ledgra
