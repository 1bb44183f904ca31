/*
 * Turns column descriptions into SQL text. It converts snake_case column names to camelCase field
 * keys and counts code points for length limits. It also builds each column's definition, which
 * TableInfo::createSql joins into one CREATE TABLE statement, keeping only the columns that exist
 * at the requested schema version.
 */
#include "table_schema.h"

namespace ledgra::db {

// Each underscore is dropped and makes the next character upper case, so "name_ar" gives "nameAr".
// A trailing underscore just disappears, and two underscores in a row act like one.
QString camelCaseOf(const QString& snake) {
    QString out;
    out.reserve(snake.size());
    bool upper = false;
    for (QChar ch : snake) {
        if (ch == u'_') {
            upper = true;
            continue;
        }
        out += upper ? ch.toUpper() : ch;
        upper = false;
    }
    return out;
}

qsizetype characterCount(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a high surrogate followed by a low surrogate is skipped over as one character; a
        // lone surrogate of either kind still counts once.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

QString ColumnInfo::definitionSql() const {
    QString sql = u'"' + name + u'"';
    switch (kind) {
        case ColumnKind::Integer:
        case ColumnKind::Boolean:
        case ColumnKind::DateTime: sql += QStringLiteral(" INTEGER"); break;
        case ColumnKind::Real: sql += QStringLiteral(" REAL"); break;
        case ColumnKind::Text: sql += QStringLiteral(" TEXT"); break;
    }
    if (!nullable) sql += QStringLiteral(" NOT NULL");
    if (options.autoId) sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (options.primaryKey) sql += QStringLiteral(" PRIMARY KEY");
    if (options.defaultSql) {
        // ALTER TABLE ADD COLUMN accepts only literal defaults unparenthesised.
        const QString def = QString::fromLatin1(options.defaultSql);
        // A default with a parenthesis is wrapped, so kNowDefault becomes DEFAULT (CAST(...)),
        // while "0" or "'available'" is written bare.
        sql += def.contains(u'(') ? QStringLiteral(" DEFAULT (%1)").arg(def) : QStringLiteral(" DEFAULT ") + def;
    }
    if (kind == ColumnKind::Boolean) sql += QStringLiteral(" CHECK (\"%1\" IN (0, 1))").arg(name);
    if (options.references) sql += QStringLiteral(" REFERENCES %1").arg(QString::fromLatin1(options.references));
    return sql;
}

QString TableInfo::createSql(int version) const {
    QStringList defs;
    for (const auto& c : columns)
        if (c.options.sinceVersion <= version) defs << c.definitionSql();
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(name, defs.join(QStringLiteral(", ")));
}

}  // namespace ledgra::db
