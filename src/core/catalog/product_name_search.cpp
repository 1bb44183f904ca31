#include "product_name_search.h"

#include "core/database/schema.h"

namespace ledgra {

// The trigram index serves a LIKE pattern holding three characters in a row
// that are not wildcards; anything shorter is a scan either way.
bool productNameSearchUsesIndex(const QString& query) {
    int run = 0;
    for (char32_t ch : query.toUcs4()) {
        run = (ch == U'%' || ch == U'_') ? 0 : run + 1;
        if (run >= 3) return true;
    }
    return false;
}

QString productNameContainsSql(const QString& query, const QString& placeholder, const QString& idColumn,
                               const QString& nameColumn) {
    const QString like = QStringLiteral("%1 LIKE '%' || %2 || '%'").arg(nameColumn, placeholder);
    if (!productNameSearchUsesIndex(query)) return like;
    return QStringLiteral("(%1 IN (SELECT rowid FROM %2 WHERE name_ar LIKE '%' || %3 || '%') AND %4)")
        .arg(idColumn, db::kProductNameSearch, placeholder, like);
}

}  // namespace ledgra
